// The hack under test: $ZELVANE_E2E_HACK, or the build's own; and what it must leave behind
// once it has ended: no segment of shared memory (marked for removal, each goes once the
// server has let go of it as well, at once or when it sees the hack's connection close).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {

inline std::string HackCommand() {
    const char* command = std::getenv("ZELVANE_E2E_HACK");
    return command != nullptr ? command : ZELVANE_E2E_DEFAULT_HACK;
}

// For a hack that has ended.
inline void ExpectNoSegmentLeft(const Program& hack) {
    const auto wall = [](Clock::time_point moment) {
        return std::chrono::system_clock::to_time_t(
            std::chrono::system_clock::now() -
            std::chrono::duration_cast<std::chrono::system_clock::duration>(Clock::now() - moment));
    };
    const std::time_t from = wall(hack.Started()) - 1;
    const std::time_t to = wall(hack.Ended()) + 1;
    const auto left = [&] { return SharedSegmentsMadeBy(hack.Pid(), from, to); };
    EXPECT_TRUE(WaitUntil([&] { return left() == 0; }, Timeout()))
        << left() << " segments of shared memory left behind";
}

}  // namespace zelvane::e2e
