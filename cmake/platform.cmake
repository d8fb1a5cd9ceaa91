# Chooses the platform backends, one folder each under platform/: the runtime (ZELVANE_PLATFORM,
# what platform/backend.h lists) and the graphics layer it draws through (ZELVANE_GDI). On Windows
# both are the system's own; elsewhere the runtime is the Linux desktop's, or the page's in a
# browser, and the graphics layer the project's own over plain memory. A new backend is built
# with -DZELVANE_PLATFORM=<its folder> (and -DZELVANE_GDI=win32 when it draws with the system's).
if(NOT DEFINED ZELVANE_PLATFORM)
    if(WIN32)
        set(ZELVANE_PLATFORM win32)
    elseif(EMSCRIPTEN)
        set(ZELVANE_PLATFORM web)
    else()
        set(ZELVANE_PLATFORM linux)
    endif()
endif()
if(NOT DEFINED ZELVANE_GDI)
    if(ZELVANE_PLATFORM STREQUAL "win32")
        set(ZELVANE_GDI win32)
    else()
        set(ZELVANE_GDI memory_gdi)
    endif()
endif()
message(STATUS "Zelvane platform backend: ${ZELVANE_PLATFORM}, graphics: ${ZELVANE_GDI}")

# 32-bit GCC on Windows defaults to x87 arithmetic, whose extended precision would change the
# heat update's rounding; SSE2 keeps every build's fire bit-identical. (MSVC uses SSE2 already.)
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-msse2 -mfpmath=sse)
endif()

# WebAssembly SIMD, so that the heat rule's loops vectorise as they do on the desktop; and C++
# exceptions, which Emscripten leaves off by default, for RuntimeError. They are Emscripten's own
# exceptions, not WebAssembly's: the frame sleep unwinds the stack through Asyncify, which cannot
# carry WebAssembly exception handling in this Emscripten. Bulk memory makes memcpy and memset
# single instructions (memory.copy, memory.fill) in place of loops over words: the screen saver's
# stretch copies each of a cell's repeated rows, most of its canvas, and the word loop took twice
# as long as all the rest of its frame. Every browser with SIMD has bulk memory.
if(EMSCRIPTEN)
    add_compile_options(-msimd128 -mbulk-memory -fexceptions)
    add_link_options(-mbulk-memory -fexceptions)
endif()
