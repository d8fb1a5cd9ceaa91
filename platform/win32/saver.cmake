# The screen saver, Zelvane.scr: a second window program from the same sim/, render/ and the
# app's FormSaver, with an entry, host, settings and resources of its own. Its link options are
# the program's (zelvane_link_options above): no console, no DLL beside it, ASLR and DEP.
add_executable(zelvane_saver WIN32
    saver_main.cpp
    saver_host.cpp
    saver_settings.cpp
    saver_dialog.cpp
    saver.rc)
# advapi32: the setting's registry value.
target_link_libraries(zelvane_saver PRIVATE zelvane_app zelvane_render zelvane_platform_runtime
                                            zelvane_sim winmm advapi32)
target_include_directories(zelvane_saver PRIVATE ${PROJECT_BINARY_DIR}/generated)
set_property(SOURCE saver.rc APPEND PROPERTY OBJECT_DEPENDS
             ${PROJECT_SOURCE_DIR}/assets/zelvane.ico ${CMAKE_CURRENT_SOURCE_DIR}/zelvane.manifest
             ${PROJECT_BINARY_DIR}/generated/platform/win32/version.h)
set_target_properties(zelvane_saver PROPERTIES OUTPUT_NAME Zelvane SUFFIX .scr
                                               RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(MSVC)
    target_link_options(zelvane_saver PRIVATE /SUBSYSTEM:WINDOWS /DYNAMICBASE /NXCOMPAT)
else()
    target_link_options(zelvane_saver PRIVATE ${zelvane_link_options})
endif()
