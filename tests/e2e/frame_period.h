// What every end-to-end suite asks of the times at which the running program presents its
// frames: a real sleep of 100 ms between them. A desktop may leave out a frame but never adds
// one (under Wine 8 on a server with shared memory the next frame can overwrite the last before
// the server reads it: a period of 200 ms), and a late frame makes the next period short: so the
// median of ten periods shows a sleep that returns at once, and the shortest a sleep that lasts
// too long. The one statement of the rule; the page's suite calls it through
// zelvane_frame_period_judge.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zelvane::e2e {

// The frame delay the program sleeps between frames, in milliseconds.
inline constexpr double kFramePeriodMs = 100;
// How many periods the rule reads: the last ten, from the last eleven frames.
inline constexpr std::size_t kJudgedPeriods = 10;

// Every rule the periods (in milliseconds, in the order they came) break, one line each, all of
// them named; empty when they keep the frame delay.
std::vector<std::string> FramePeriodFaults(const std::vector<double>& periods);

}  // namespace zelvane::e2e
