# The web build's zip, from the page's files in a built tree:
#   cmake -D ZELVANE_WEB_DIR=<built tree> -D ZELVANE_PACKAGE_DIR=<output dir> \
#         -P packaging/package_web.cmake
# The zip holds at its top what a static server needs and nothing of the build: the two pages
# (index.html and the screen saver's saver.html), the one program they load (zelvane.js,
# zelvane.wasm), the favicon and the licence.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/version.cmake)

foreach(variable ZELVANE_WEB_DIR ZELVANE_PACKAGE_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "package_web.cmake: set ${variable}")
    endif()
endforeach()
get_filename_component(web_dir ${ZELVANE_WEB_DIR} ABSOLUTE)
get_filename_component(package_dir ${ZELVANE_PACKAGE_DIR} ABSOLUTE)

set(page_files index.html saver.html zelvane.js zelvane.wasm)
foreach(name ${page_files})
    if(NOT EXISTS ${web_dir}/${name})
        message(FATAL_ERROR "package_web.cmake: no ${name} in ${web_dir}")
    endif()
endforeach()
file(GLOB favicon LIST_DIRECTORIES false RELATIVE ${web_dir} ${web_dir}/favicon.*)
list(LENGTH favicon favicons)
if(NOT favicons EQUAL 1)
    message(FATAL_ERROR "package_web.cmake: want one favicon.* in ${web_dir}, found ${favicons}")
endif()
list(APPEND page_files ${favicon})

# The licence beside the pages, from the top of the sources.
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../LICENSE ${web_dir}/LICENSE ONLY_IF_DIFFERENT)
list(APPEND page_files LICENSE)

# Named relative to the built tree, the files sit at the top of the zip.
set(zip ${package_dir}/zelvane-${ZELVANE_VERSION_STRING}-web.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${page_files}
                WORKING_DIRECTORY ${web_dir} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "package_web.cmake: cannot write ${zip} (${result})")
endif()
