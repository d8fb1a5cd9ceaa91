# zelvane_fault_window: the program's twin whose Activate raises a run-time error (or, with
# ZELVANE_FAULT=foreign, an exception of no standard kind), for the test of the runtime's fault
# report. Portable: any backend's entry and runtime build it.
add_executable(zelvane_fault_window ${CMAKE_CURRENT_LIST_DIR}/fault_window.cpp
                                    ${PROJECT_SOURCE_DIR}/app/pixel_size.cpp)
target_include_directories(zelvane_fault_window PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(zelvane_fault_window PRIVATE zelvane_platform_entry zelvane_platform_runtime
                      zelvane_sim)
