# The program's version, set here and nowhere else. The build, the Windows version record, the
# desktop entry and the packages' names and metadata all take it from these two numbers. Users
# see it as the major number, a point and two digits of minor: 1.00.
set(ZELVANE_VERSION_MAJOR 1)
set(ZELVANE_VERSION_MINOR 0)

set(ZELVANE_VERSION ${ZELVANE_VERSION_MAJOR}.${ZELVANE_VERSION_MINOR})
if(ZELVANE_VERSION_MINOR LESS 10)
    set(ZELVANE_VERSION_STRING ${ZELVANE_VERSION_MAJOR}.0${ZELVANE_VERSION_MINOR})
else()
    set(ZELVANE_VERSION_STRING ${ZELVANE_VERSION_MAJOR}.${ZELVANE_VERSION_MINOR})
endif()
