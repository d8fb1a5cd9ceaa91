# window_metrics: the running program against xflame on an X display (see window_metrics.cpp).
# It watches windows with the end-to-end harness, so it is built with the tests.
if(TARGET zelvane_e2e_support)
    add_executable(window_metrics ${CMAKE_CURRENT_LIST_DIR}/window_metrics.cpp)
    target_link_libraries(window_metrics PRIVATE zelvane_e2e_config zelvane_e2e_support
                          benchmark::benchmark)
endif()

# wayland_metrics: the same figures on a headless sway (see wayland_metrics.cpp).
if(TARGET zelvane_wayland_e2e_support)
    add_executable(wayland_metrics ${CMAKE_CURRENT_LIST_DIR}/wayland_metrics.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/e2e/e2e_config.cpp)
    target_link_libraries(wayland_metrics PRIVATE zelvane_e2e_config zelvane_wayland_e2e_support
                          benchmark::benchmark)
endif()

# saver_wayland_metrics: zelvane-saver's first frame and its end on a headless sway.
if(TARGET zelvane_wayland_e2e_support AND TARGET zelvane-saver)
    add_executable(saver_wayland_metrics ${CMAKE_CURRENT_LIST_DIR}/saver_wayland_metrics.cpp)
    target_link_libraries(saver_wayland_metrics PRIVATE zelvane_wayland_e2e_support
                          benchmark::benchmark)
endif()

# hack_metrics: the XScreenSaver hack against xflame on a 1920 x 1080 root (see hack_metrics.cpp).
if(TARGET zelvane_e2e_support AND TARGET zelvane-hack)
    add_executable(hack_metrics ${CMAKE_CURRENT_LIST_DIR}/hack_metrics.cpp)
    target_link_libraries(hack_metrics PRIVATE zelvane_e2e_config zelvane_e2e_support
                          benchmark::benchmark)
endif()

# idle_saver_metrics: zelvane-saver against xflame on a 1920 x 1080 screen (see
# idle_saver_metrics.cpp).
if(TARGET zelvane_e2e_support AND TARGET zelvane-saver)
    add_executable(idle_saver_metrics ${CMAKE_CURRENT_LIST_DIR}/idle_saver_metrics.cpp)
    target_compile_definitions(idle_saver_metrics PRIVATE
                               ZELVANE_E2E_SAVER="$<TARGET_FILE:zelvane-saver>")
    target_link_libraries(idle_saver_metrics PRIVATE zelvane_e2e_support benchmark::benchmark)
    add_dependencies(idle_saver_metrics zelvane-saver)
endif()
