# window_metrics: the running program against xflame on an X display (see window_metrics.cpp).
# It watches windows with the end-to-end harness, so it is built with the tests.
if(TARGET zelvane_e2e_support)
    add_executable(window_metrics ${CMAKE_CURRENT_LIST_DIR}/window_metrics.cpp)
    target_link_libraries(window_metrics PRIVATE zelvane_e2e_support benchmark::benchmark)
    target_compile_definitions(window_metrics PRIVATE
        ZELVANE_METRICS_DEFAULT_PROGRAM="$<TARGET_FILE:zelvane>")
    add_dependencies(window_metrics zelvane)
endif()

# wayland_metrics: the same figures on a headless sway (see wayland_metrics.cpp).
if(TARGET zelvane_wayland_e2e_support)
    add_executable(wayland_metrics ${CMAKE_CURRENT_LIST_DIR}/wayland_metrics.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/e2e/e2e_config.cpp)
    target_link_libraries(wayland_metrics PRIVATE zelvane_wayland_e2e_support benchmark::benchmark)
    target_compile_definitions(wayland_metrics PRIVATE
        ZELVANE_E2E_DEFAULT_PROGRAM="$<TARGET_FILE:zelvane>"
        ZELVANE_E2E_DEFAULT_FAULT_PROGRAM="$<TARGET_FILE:zelvane_fault_window>")
    add_dependencies(wayland_metrics zelvane)
endif()

# hack_metrics: the XScreenSaver hack against xflame on a 1920 x 1080 root (see hack_metrics.cpp).
if(TARGET zelvane_e2e_support AND TARGET zelvane-hack)
    add_executable(hack_metrics ${CMAKE_CURRENT_LIST_DIR}/hack_metrics.cpp)
    target_link_libraries(hack_metrics PRIVATE zelvane_e2e_support benchmark::benchmark)
    target_compile_definitions(hack_metrics PRIVATE
        ZELVANE_METRICS_DEFAULT_HACK="$<TARGET_FILE:zelvane-hack>")
    add_dependencies(hack_metrics zelvane-hack)
endif()
