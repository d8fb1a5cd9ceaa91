/*
 * Judges a run of frame periods by its median and its shortest value, returning each broken rule
 * as text that quotes the whole run.
 */
#include "tests/e2e/frame_period.h"

#include <algorithm>

namespace zelvane::e2e {

std::vector<std::string> FramePeriodFaults(const std::vector<double>& periods) {
    std::string all;
    for (const double period : periods) {
        all += ' ';
        all += std::to_string(static_cast<int>(period));
    }
    // This also guards the reads below, since an empty list has no front().
    if (periods.size() != kJudgedPeriods) {
        return {std::to_string(periods.size()) + " periods, not " + std::to_string(kJudgedPeriods) +
                ":" + all};
    }
    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    // Index 5 of ten, the sixth shortest, so five short periods still pass.
    const double median = sorted[kJudgedPeriods / 2];
    const double shortest = sorted.front();
    std::vector<std::string> faults;
    // The limits in both messages are typed out and must follow kFramePeriodMs.
    if (!(median >= 0.7 * kFramePeriodMs)) {
        faults.push_back("the median period " + std::to_string(static_cast<int>(median)) +
                         " ms is under 70 ms; periods (ms):" + all);
    }
    // Fails only if all ten exceed 200 ms.
    if (!(shortest <= 2.0 * kFramePeriodMs)) {
        faults.push_back("the shortest period " + std::to_string(static_cast<int>(shortest)) +
                         " ms is over 200 ms; periods (ms):" + all);
    }
    return faults;
}

}  // namespace zelvane::e2e
