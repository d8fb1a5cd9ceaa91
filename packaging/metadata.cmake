# What every package says about itself, in the build's CPack configuration. Needs
# cmake/version.cmake.
set(CPACK_PACKAGE_NAME zelvane)
set(CPACK_PACKAGE_VERSION ${ZELVANE_VERSION_STRING})
set(CPACK_PACKAGE_VENDOR "The Zelvane project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated fire in a window")
# One paragraph, in lines short enough for every package tool.
set(CPACK_PACKAGE_DESCRIPTION
    "Zelvane opens one window and fills it with an animated fire: flames rise from
the bottom edge, flicker, and fade to black before they reach the top, ten
frames a second, until the window is closed. Each cell of a field of heat is
the average of the three cells below it less a random cooling, shown through a
256-colour palette from black through red to yellow. The same fire, in square
cells, is also a hack for XScreenSaver.")
