// The harness's own judgement of where a paused program stopped, on programs whose place is
// known: one waiting out a sleep, one busy reading and hashing.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/program.h"

namespace zelvane::e2e {
namespace {

TEST(PausedProgram, IsInSleepOnlyWhileWaitingOutATimedSleep) {
    const struct {
        const char* command;
        bool in_sleep;
    } cases[] = {{"sleep 30", true}, {"sha256sum /dev/zero", false}};
    for (const auto& c : cases) {
        Program program(c.command);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // past its start-up
        program.Pause();
        EXPECT_EQ(program.PausedInSleep(), c.in_sleep) << c.command;
    }
}

}  // namespace
}  // namespace zelvane::e2e
