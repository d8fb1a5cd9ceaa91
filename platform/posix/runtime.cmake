# The application runtime over SDL2: the event pump, the clock seed, the window host, the fault
# report, and the program's entry.
find_package(SDL2 REQUIRED)
find_package(X11 REQUIRED)

add_library(zelvane_platform_runtime STATIC
    pump.cpp
    ${PROJECT_SOURCE_DIR}/platform/pump_hook.cpp
    clock.cpp
    window_host.cpp
    native_window.cpp
    window_icon.cpp
    fault_report.cpp)
target_include_directories(zelvane_platform_runtime PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zelvane_platform_runtime PUBLIC SDL2::SDL2 zelvane_platform_gdi
                      PRIVATE X11::X11)

# An object library, so that main is linked in whatever order the executable lists its libraries.
add_library(zelvane_platform_entry OBJECT main.cpp)
target_link_libraries(zelvane_platform_entry PUBLIC zelvane_platform_runtime zelvane_sim)

# Desktop integration for `cmake --install`: the menu entry and the 32x32 icon.
install(FILES ${PROJECT_SOURCE_DIR}/assets/zelvane.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/zelvane.png DESTINATION share/icons/hicolor/32x32/apps)
