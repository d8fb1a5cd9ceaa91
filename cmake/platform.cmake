# Chooses the platform backend: one folder per platform under platform/.
if(WIN32)
    set(ZELVANE_PLATFORM win32)
else()
    set(ZELVANE_PLATFORM posix)
endif()
message(STATUS "Zelvane platform backend: ${ZELVANE_PLATFORM}")

# 32-bit GCC on Windows defaults to x87 arithmetic, whose extended precision would change the
# heat update's rounding; SSE2 keeps every build's fire bit-identical. (MSVC uses SSE2 already.)
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-msse2 -mfpmath=sse)
endif()
