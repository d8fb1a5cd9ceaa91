# The icon's sizes for the pages (the manifest's icons and the touch icon): the icon generator of
# tools/, which this cross build cannot run as it builds it, is built for this machine as a project
# of its own, and writes the icon theme's sizes into its tree; the pages copy them from there.
include(ExternalProject)
# The sizes and their folder, for zelvane_web_page wherever it is called.
set(zelvane_host_tools ${CMAKE_BINARY_DIR}/host-tools CACHE INTERNAL "")
set(zelvane_web_icon_sizes 64 128 256 CACHE INTERNAL "")
set(zelvane_host_icons)
foreach(size ${zelvane_web_icon_sizes})
    list(APPEND zelvane_host_icons ${zelvane_host_tools}/icons/hicolor/${size}x${size}/apps/zelvane.png)
endforeach()
ExternalProject_Add(zelvane_host_icon_generator
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/host
    BINARY_DIR ${zelvane_host_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    BUILD_COMMAND ${CMAKE_COMMAND} --build . --target zelvane_theme_icons
    BUILD_BYPRODUCTS ${zelvane_host_icons}
    INSTALL_COMMAND ""
    # Its own build decides whether the icons are out of date (a changed flame picture).
    BUILD_ALWAYS TRUE)
