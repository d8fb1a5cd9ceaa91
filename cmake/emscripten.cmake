# The web build with Debian's Emscripten. Its emcc runs its JavaScript tools with `node` and looks
# for their modules (acorn and friends) in /usr/share/nodejs, where Debian's node finds them by
# itself; a node from elsewhere does not, so every call of emcc gets NODE_PATH, at configure time
# through the environment and at build time through the compile and link launchers.
set(ZELVANE_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Emscripten's installation")
set(ZELVANE_NODE_MODULES "/usr/share/nodejs" CACHE PATH "Node modules that emcc's tools load")

set(ENV{NODE_PATH} "${ZELVANE_NODE_MODULES}")
set(CMAKE_C_COMPILER_LAUNCHER env "NODE_PATH=${ZELVANE_NODE_MODULES}")
set(CMAKE_CXX_COMPILER_LAUNCHER env "NODE_PATH=${ZELVANE_NODE_MODULES}")
set(CMAKE_C_LINKER_LAUNCHER env "NODE_PATH=${ZELVANE_NODE_MODULES}")
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=${ZELVANE_NODE_MODULES}")

# Tests run under Node. Node 18 and later fetch the .wasm with their own fetch, which takes no file
# paths; without it Emscripten's loader reads the file from disk.
find_program(ZELVANE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZELVANE_NODE};--no-experimental-fetch"
    CACHE STRING "Runs the web build's test programs")

include("${ZELVANE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
