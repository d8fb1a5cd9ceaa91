// The desktop suite's judge of a fire picture for suites that take their pictures elsewhere
// (the page's, in tests/web/): one definition of a fire for every platform.
//   zelvane_fire_judge PICTURE.ppm WIDTH HEIGHT
// Says nothing and ends with 0 for a fire of that size; else names each rule the picture
// breaks, one a line, and ends with 1 (2 when the picture cannot be read).
#include <cstdio>
#include <string>

#include "tests/e2e/fire_picture.h"

int main(int argc, char** argv) {
    using namespace zelvane::e2e;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE.ppm WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    std::optional<Picture> picture = file != nullptr ? ReadPpm(file) : std::nullopt;
    if (file != nullptr) {
        std::fclose(file);
    }
    if (!picture) {
        std::fprintf(stderr, "cannot read a picture from %s\n", argv[1]);
        return 2;
    }
    std::vector<std::string> faults;
    if (picture->width != std::stoi(argv[2]) || picture->height != std::stoi(argv[3])) {
        faults.push_back("the picture is " + std::to_string(picture->width) + " x " +
                         std::to_string(picture->height) + ", not " + argv[2] + " x " + argv[3]);
    }
    for (const std::string& fault : FireFaults(*picture)) {
        faults.push_back(fault);
    }
    for (const std::string& fault : faults) {
        std::printf("%s\n", fault.c_str());
    }
    return faults.empty() ? 0 : 1;
}
