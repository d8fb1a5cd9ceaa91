# What every package says about itself, in the build's CPack configuration. Needs
# cmake/version.cmake.
set(CPACK_PACKAGE_NAME zelvane)
set(CPACK_PACKAGE_VERSION ${ZELVANE_VERSION_STRING})
set(CPACK_PACKAGE_VENDOR "The Zelvane project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated fire in a window")
set(ZELVANE_WINDOW_SUMMARY ${CPACK_PACKAGE_DESCRIPTION_SUMMARY})
# One paragraph, in lines short enough for every package tool.
set(CPACK_PACKAGE_DESCRIPTION
    "Zelvane opens one window and fills it with an animated fire: flames rise from
the bottom edge, flicker, and fade to black before they reach the top, ten
frames a second, until the window is closed. Each cell of a field of heat is
the average of the three cells below it less a random cooling, shown through a
256-colour palette from black through red to yellow. zelvane-saver covers
every screen with the same fire, in square cells, until the first touch: the
screen saver an idle manager starts (swayidle, hypridle, xautolock). As a hack
for XScreenSaver, the fire is in the package zelvane-xscreensaver.")
# The XScreenSaver hack's package.
set(ZELVANE_HACK_SUMMARY "animated fire screen saver for XScreenSaver")
set(ZELVANE_HACK_DESCRIPTION
    "Zelvane's fire as a hack for XScreenSaver: flames in square cells rise from
the bottom edge of the screen, flicker, and fade to black before they reach
the top. The settings choose the size of the cells. The hack draws through
Xlib alone; the helper zelvane-xscreensaver-add lists it in a user's
XScreenSaver settings.")

# Who answers for the packages, and where the project lives. The repository's own identity (the
# address its commits are made under, on its own reserved .example domain) until the project has
# a public home; a distributor sets theirs with -D.
set(ZELVANE_MAINTAINER "The Zelvane project <maintainers@users.noreply.c-seed-0b217323.example>"
    CACHE STRING "Who answers for the packages: a name and a mail address")
set(ZELVANE_HOMEPAGE "https://zelvane.c-seed-0b217323.example/" CACHE STRING
    "The project's home page, ending in a slash (the AppStream screenshot is found under it)")
# The window program's AppStream id, in reverse-DNS form from the home page's domain.
set(ZELVANE_APPSTREAM_ID example.c_seed_0b217323.zelvane)
