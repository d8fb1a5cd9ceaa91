// Writes the program's icon files from assets/flame_icon.h:
//   zelvane_make_icon <icon.ico> <icon.png>
// The committed assets/zelvane.ico and assets/zelvane.png are its output; a test keeps them so.
#include <cstdio>
#include <fstream>

#include "tools/icon_files.h"

namespace {

bool WriteFile(const char* path, const zelvane::tools::Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <icon.ico> <icon.png>\n", argv[0]);
        return 2;
    }
    if (!WriteFile(argv[1], zelvane::tools::IcoFile()) ||
        !WriteFile(argv[2], zelvane::tools::PngFile())) {
        std::fprintf(stderr, "%s: cannot write the icon files\n", argv[0]);
        return 1;
    }
    return 0;
}
