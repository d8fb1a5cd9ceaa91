# Prints the program's version as users see it (1.00), for the scripts that check it:
#   cmake -P cmake/print_version.cmake
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${ZELVANE_VERSION_STRING})
