// The desktop suite's rule for the frame periods, for suites that time their frames elsewhere
// (the page's, in tests/web/): one statement of the frame delay for every platform.
//   zelvane_frame_period_judge PERIOD_MS...
// Says nothing and ends with 0 when the periods (milliseconds, in the order they came) keep the
// delay; else names each rule they break, one a line, and ends with 1 (2 when a period is no
// number).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/frame_period.h"

int main(int argc, char** argv) {
    std::vector<double> periods;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const double period = std::strtod(argv[i], &end);
        if (end == argv[i] || *end != '\0') {
            std::fprintf(stderr, "%s: %s is no period in milliseconds\n", argv[0], argv[i]);
            return 2;
        }
        periods.push_back(period);
    }
    const std::vector<std::string> faults = zelvane::e2e::FramePeriodFaults(periods);
    for (const std::string& fault : faults) {
        std::printf("%s\n", fault.c_str());
    }
    return faults.empty() ? 0 : 1;
}
