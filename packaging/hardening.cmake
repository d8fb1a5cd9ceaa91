# The hardening that Debian's build flags give a package (dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all), for every optimised Linux build: the programs the tests
# run are then the programs the Debian package holds. Stack protection of the functions that keep
# arrays on the stack, the C library's checked string and memory calls where sizes are known at
# compile time (which need the optimiser), format strings checked, and the relocations resolved
# at start and then made read-only. PIE is GCC's default on Debian already. With every relocation
# resolved at start, a call into a shared library goes straight through its GOT entry (-fno-plt)
# instead of through a 16-byte stub: the same call, about 1 KB less code in the window program.
if(WIN32 OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
endif()
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -fno-plt
                    $<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
