// Takes a real picture of the running program for the documentation: starts it on the current
// X display, lets a few frames go by, writes the window's client area as a PPM file, and
// closes the window.  Usage: zelvane_screenshot OUTPUT.ppm
#include <cstdio>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

int main(int argc, char** argv) {
    using namespace zelvane::e2e;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ppm\n", argv[0]);
        return 2;
    }
    XWatch watch;
    Program program(ProgramCommand());
    std::optional<Window> window = watch.WaitForWindow(kCaption, Timeout());
    if (!window || !watch.WaitForFrames(*window, 5, Timeout())) {
        std::fprintf(stderr, "no picture from %s\n", ProgramCommand().c_str());
        return 1;
    }
    std::optional<Picture> picture = watch.Capture(*window);
    watch.RequestClose(*window);
    program.WaitForExit(Timeout());
    if (!picture || !WritePpm(*picture, argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
