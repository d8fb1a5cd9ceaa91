# The web build's zip, from the page's files in a built tree:
#   cmake -D ZELVANE_WEB_DIR=<built tree> -D ZELVANE_PACKAGE_DIR=<output dir> \
#         -P packaging/package_web.cmake
# The zip holds at its top what a static server needs and nothing of the build: the two pages
# (index.html and the screen saver's saver.html), the one program they load (zelvane.js,
# zelvane.wasm), the favicon, and every other file the service worker keeps for the pages
# offline (the list in service-worker.js); with a README on how to serve them, and the LICENSE.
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

# The service worker's list: what the pages need offline is what they need at all.
if(NOT EXISTS ${web_dir}/service-worker.js)
    message(FATAL_ERROR "package_web.cmake: no service-worker.js in ${web_dir}")
endif()
file(READ ${web_dir}/service-worker.js worker)
if(NOT worker MATCHES "const kFiles = \\[([^]]*)\\];")
    message(FATAL_ERROR "package_web.cmake: service-worker.js lists no files (const kFiles)")
endif()
string(REGEX MATCHALL "'[^']+'" kept "${CMAKE_MATCH_1}")
list(APPEND page_files service-worker.js)
foreach(quoted ${kept})
    string(REPLACE "'" "" name ${quoted})
    if(name STREQUAL "./")
        continue()
    endif()
    if(NOT EXISTS ${web_dir}/${name})
        message(FATAL_ERROR "package_web.cmake: service-worker.js keeps ${name}, not in ${web_dir}")
    endif()
    list(APPEND page_files ${name})
endforeach()
list(REMOVE_DUPLICATES page_files)

# The files sit at the top of the zip, copied with the README and the licence into a folder of
# their own.
set(stage ${package_dir}/web-stage)
file(REMOVE_RECURSE ${stage})
foreach(name ${page_files})
    get_filename_component(folder ${name} DIRECTORY)
    file(COPY ${web_dir}/${name} DESTINATION ${stage}/${folder})
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/README-web.txt.in ${stage}/README.txt @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../LICENSE ${stage}/LICENSE COPYONLY)
list(APPEND page_files README.txt LICENSE)
set(zip ${package_dir}/zelvane-${ZELVANE_VERSION_STRING}-web.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${page_files}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE result)
file(REMOVE_RECURSE ${stage})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "package_web.cmake: cannot write ${zip} (${result})")
endif()
