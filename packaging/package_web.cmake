# The web build's zip, made by CPack from the page's files in a built tree:
#   cmake -D ZELVANE_WEB_DIR=<built tree> -D ZELVANE_PACKAGE_DIR=<output dir> \
#         -P packaging/package_web.cmake
# The zip holds at its top what a static server needs and nothing of the build: index.html,
# zelvane.js, zelvane.wasm and the favicon.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/version.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/metadata.cmake)

foreach(variable ZELVANE_WEB_DIR ZELVANE_PACKAGE_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "package_web.cmake: set ${variable}")
    endif()
endforeach()
get_filename_component(web_dir ${ZELVANE_WEB_DIR} ABSOLUTE)
get_filename_component(package_dir ${ZELVANE_PACKAGE_DIR} ABSOLUTE)

set(page_files)
foreach(name index.html zelvane.js zelvane.wasm)
    if(NOT EXISTS ${web_dir}/${name})
        message(FATAL_ERROR "package_web.cmake: no ${name} in ${web_dir}")
    endif()
    list(APPEND page_files ${web_dir}/${name})
endforeach()
file(GLOB favicon LIST_DIRECTORIES false ${web_dir}/favicon.*)
list(LENGTH favicon favicons)
if(NOT favicons EQUAL 1)
    message(FATAL_ERROR "package_web.cmake: want one favicon.* in ${web_dir}, found ${favicons}")
endif()
list(APPEND page_files ${favicon})

# CPack packs a whole directory, so the page's files are gathered into one of their own.
set(work ${package_dir}/_web)
file(REMOVE_RECURSE ${work})
file(COPY ${page_files} DESTINATION ${work}/site)
set(package_name zelvane-${ZELVANE_VERSION_STRING}-web)
file(WRITE ${work}/CPackConfig.cmake "
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR \"${CPACK_PACKAGE_VENDOR}\")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY \"${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\")
set(CPACK_PACKAGE_DESCRIPTION \"${CPACK_PACKAGE_DESCRIPTION}\")
set(CPACK_PACKAGE_FILE_NAME ${package_name})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_INSTALLED_DIRECTORIES \"${work}/site;.\")
set(CPACK_INSTALL_CMAKE_PROJECTS \"\")
set(CPACK_PACKAGE_DIRECTORY \"${work}\")
")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${work}/CPackConfig.cmake
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "package_web.cmake: cpack failed (${result})")
endif()
file(COPY ${work}/${package_name}.zip DESTINATION ${package_dir})
file(REMOVE_RECURSE ${work})
