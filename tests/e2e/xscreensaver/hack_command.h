// The hack under test: $ZELVANE_E2E_HACK, or the build's own; and what it must leave behind
// once it has ended: no segment of shared memory (marked for removal, each goes once the
// server has let go of it as well, at once or when it sees the hack's connection close).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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

inline void ExpectNoSegmentLeft(const Program& hack) {
    EXPECT_TRUE(WaitUntil([&] { return SharedSegmentsMadeBy(hack.Pid()) == 0; }, Timeout()))
        << SharedSegmentsMadeBy(hack.Pid()) << " segments of shared memory left behind";
}

}  // namespace zelvane::e2e
