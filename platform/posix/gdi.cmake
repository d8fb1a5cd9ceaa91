# The native graphics layer: the Windows graphics and kernel calls that the renderer uses,
# over plain memory, with the extras of native_gdi.h for the window and for tests.
add_library(zelvane_platform_gdi STATIC
    gdi_state.cpp
    gdi_context.cpp
    gdi_section.cpp
    gdi_blit.cpp
    kernel.cpp)
target_include_directories(zelvane_platform_gdi PUBLIC ${PROJECT_SOURCE_DIR})
