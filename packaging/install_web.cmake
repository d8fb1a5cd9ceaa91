# The web zip's files, installed from the built tree zelvane_web_dir (component web_zip,
# packaging/CMakeLists.txt): at the top, what a static server needs and nothing of the build:
# the two pages (index.html and the screen saver's saver.html), the one program they load
# (zelvane.js, zelvane.wasm), the favicon, and every other file the service worker keeps for the
# pages offline (the list in service-worker.js). Read at install time, when the files are built.
set(page_files index.html saver.html zelvane.js zelvane.wasm)
foreach(name ${page_files})
    if(NOT EXISTS ${zelvane_web_dir}/${name})
        message(FATAL_ERROR "web zip: no ${name} in ${zelvane_web_dir}")
    endif()
endforeach()
file(GLOB favicon LIST_DIRECTORIES false RELATIVE ${zelvane_web_dir} ${zelvane_web_dir}/favicon.*)
list(LENGTH favicon favicons)
if(NOT favicons EQUAL 1)
    message(FATAL_ERROR "web zip: want one favicon.* in ${zelvane_web_dir}, found ${favicons}")
endif()
list(APPEND page_files ${favicon})

# The service worker's list: what the pages need offline is what they need at all.
if(NOT EXISTS ${zelvane_web_dir}/service-worker.js)
    message(FATAL_ERROR "web zip: no service-worker.js in ${zelvane_web_dir}")
endif()
file(READ ${zelvane_web_dir}/service-worker.js worker)
if(NOT worker MATCHES "const kFiles = \\[([^]]*)\\];")
    message(FATAL_ERROR "web zip: service-worker.js lists no files (const kFiles)")
endif()
string(REGEX MATCHALL "'[^']+'" kept "${CMAKE_MATCH_1}")
list(APPEND page_files service-worker.js)
foreach(quoted ${kept})
    string(REPLACE "'" "" name ${quoted})
    if(name STREQUAL "./")
        continue()
    endif()
    if(NOT EXISTS ${zelvane_web_dir}/${name})
        message(FATAL_ERROR "web zip: service-worker.js keeps ${name}, not in ${zelvane_web_dir}")
    endif()
    list(APPEND page_files ${name})
endforeach()
list(REMOVE_DUPLICATES page_files)

foreach(name ${page_files})
    get_filename_component(folder ${name} DIRECTORY)
    file(INSTALL ${zelvane_web_dir}/${name} DESTINATION "${CMAKE_INSTALL_PREFIX}/${folder}")
endforeach()
