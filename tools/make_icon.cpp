// Writes the program's icon files from assets/flame_icon.h:
//   zelvane_make_icon <icon.ico> <icon.png>   the Windows icon and the 32x32 PNG
//   zelvane_make_icon --theme <dir>           <dir>/<N>x<N>/apps/zelvane.png for each theme size
// The committed assets/zelvane.ico and assets/zelvane.png are the first form's output; a test
// keeps them so. The build writes the second form's into its tree for installing.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/icon_files.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const zelvane::tools::Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool WriteTheme(const std::filesystem::path& dir) {
    for (int size : zelvane::tools::kThemeIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = dir / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        if (error || !WriteFile(apps / "zelvane.png",
                                zelvane::tools::PngFile(zelvane::tools::FlameImageOfSize(size)))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <icon.ico> <icon.png> | --theme <dir>\n", argv[0]);
        return 2;
    }
    bool written = false;
    try {
        if (std::strcmp(argv[1], "--theme") == 0) {
            written = WriteTheme(argv[2]);
        } else {
            written = WriteFile(argv[1], zelvane::tools::IcoFile()) &&
                      WriteFile(argv[2], zelvane::tools::PngFile());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: cannot make the icon files: %s\n", argv[0], error.what());
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "%s: cannot write the icon files\n", argv[0]);
        return 1;
    }
    return 0;
}
