// The contract every saver host is held to (platform/backend.h, the saver host), one table of
// cases run against each home on its real display through that home's driver:
//   zelvane_saver_contract_tests [gtest options] hack <zelvane-hack>
//   zelvane_saver_contract_tests [gtest options] wine <loader> <Zelvane.scr>
//   zelvane_saver_contract_tests [gtest options] page <page_agent.mjs> <web build>
//   zelvane_saver_contract_tests [gtest options] idle-x11 <zelvane-saver>
//   zelvane_saver_contract_tests [gtest options] idle-wayland [<zelvane-saver>]
// (under_wine.sh and in_chromium.sh run the Windows saver and the page; tests/e2e/wayland/
// session.sh the Wayland one, whose saver it names in ZELVANE_E2E_SAVER_PROGRAM).
// A case a home cannot be put through is skipped with the reason, never passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/cell_picture.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/saver_contract/contract_timing.h"
#include "tests/e2e/saver_contract/saver_driver.h"
#include "tests/e2e/wait_until.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

std::unique_ptr<SaverDriver> driver;

// From the ending input to the saver gone, its process included.
constexpr milliseconds kEndWithin{200};
// How long what must not end the saver is watched, and how long the target is watched for a
// picture the saver has drawn after its end.
constexpr milliseconds kHold{400};
constexpr milliseconds kAfterEnd{300};

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The fire of the run at the target's present size: a picture of the target's size in whole
// cells of `cell` standing on the bottom edge (the part cells black), its bottom row lit, and
// changing from one picture to the next (a still one is the last run's, left on the screen).
// Pictures that break the cells are taken again: Wine's window memory is read by the X server
// while the saver may be drawing the next frame there, and a capture then and again shows two
// frames split at a row, where a wrong cell size or grid breaks every picture.
std::optional<Picture> WaitForRunningFire(int width, int height, int cell,
                                          std::optional<Picture>& picture_seen) {
    std::optional<Picture> earlier;
    std::optional<Picture> field;
    std::string last = "no picture";
    const bool seen = WaitUntil(
        [&] {
            const std::optional<Picture> picture = driver->Grab();
            if (!picture) {
                return false;
            }
            if (picture->width != width || picture->height != height) {
                last = "a picture of " + SizeText(picture->width, picture->height);
                return false;
            }
            if (!BottomLit(*picture, cell)) {
                last = "a picture whose bottom row of cells is not lit";
                return false;
            }
            const bool moving = earlier && !SamePixels(*earlier, *picture);
            earlier = picture;
            field = CellField(*picture, cell);
            if (!field) {
                last = "a picture not in whole cells of " + std::to_string(cell) +
                       " standing on the bottom edge: " + FirstBrokenCell(*picture, cell);
                return false;
            }
            last = "a picture that did not change";
            picture_seen = picture;
            return moving;
        },
        StartTimeout(), [](Clock::time_point) { std::this_thread::sleep_for(milliseconds(50)); });
    if (!seen) {
        ADD_FAILURE() << "no fire of " << SizeText(width, height) << " in cells of " << cell
                      << " within " << StartTimeout() / milliseconds(1) << " ms; the last was "
                      << last;
        return std::nullopt;
    }
    return field;
}

// The screen's last row is the hottest row's, lit across every whole cell but the last column's,
// which the heat rule keeps cold.
int UnlitBottomPixels(const Picture& picture, int cell) {
    int unlit = 0;
    for (int x = 0; x < (picture.width / cell - 1) * cell; ++x) {
        unlit += IsBlack(picture.At(x, picture.height - 1)) ? 1 : 0;
    }
    return unlit;
}

void ExpectFireOnTheBottomEdge(int width, int height, int cell) {
    std::optional<Picture> picture;
    const std::optional<Picture> field = WaitForRunningFire(width, height, cell, picture);
    ASSERT_TRUE(field);
    EXPECT_EQ(UnlitBottomPixels(*picture, cell), 0) << "black pixels on the bottom edge";
    EXPECT_EQ(field->width, width / cell);
    EXPECT_EQ(field->height, height / cell);
    ExpectRisingFire(*field);
}

// Where two pictures of one size differ, for a failure's message.
std::string ChangedArea(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return SizeText(a.width, a.height) + " became " + SizeText(b.width, b.height);
    }
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!(a.At(x, y) == b.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return "pixels changed from (" + std::to_string(left) + ", " + std::to_string(top) + ") to (" +
           std::to_string(right) + ", " + std::to_string(bottom) + ")";
}

struct Stopped {
    ~Stopped() { driver->Stop(); }
};

// The saver covers each target the home offers: the whole target in whole cells, the fire
// standing on the bottom edge, the part cell black at the top.
void CoversItsTarget() {
    for (const SaverTarget& target : driver->Targets()) {
        SCOPED_TRACE(target.name + ", " + SizeText(target.width, target.height) + ", cells of " +
                     std::to_string(target.cell));
        Stopped stopped;
        ASSERT_TRUE(driver->Start(target));
        ExpectFireOnTheBottomEdge(target.width, target.height, target.cell);
    }
}

// The target resized: a new run at the new size, in cells of the same size.
void StartsAgainAtEachNewSize() {
    std::string why_not;
    const std::vector<std::pair<int, int>> sizes = driver->NewSizes(why_not);
    if (sizes.empty()) {
        GTEST_SKIP() << why_not;
    }
    const SaverTarget target = driver->Targets().front();
    Stopped stopped;
    ASSERT_TRUE(driver->Start(target));
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(target.name + " resized to " + SizeText(width, height));
        driver->Resize(width, height);
        ExpectFireOnTheBottomEdge(width, height, target.cell);
    }
}

// Every ending input ends the saver within 200 ms, status 0 and nothing said, after everything
// that must not end it has not; once it has ended, its target's picture stays as it is.
void EndsAtEachEndingInputAndDrawsNothingAfter() {
    const SaverTarget target = driver->Targets().front();
    std::vector<SaverTouch> holds;
    std::vector<SaverTouch> ends;
    for (const SaverTouch& touch : driver->Touches()) {
        (touch.ends ? ends : holds).push_back(touch);
    }
    ASSERT_FALSE(ends.empty()) << "the home names no ending input";
    for (const SaverTouch& end : ends) {
        SCOPED_TRACE(end.name);
        Stopped stopped;
        ASSERT_TRUE(driver->Start(target));
        for (const SaverTouch& hold : holds) {
            driver->Touch(hold);
            const bool ended = WaitUntil([] { return !driver->Running(); }, kHold);
            ASSERT_FALSE(ended) << "ended at " << hold.name;
        }
        driver->Touch(end);
        const std::optional<SaverEnding> ending = driver->WaitForEnd(StartTimeout());
        ASSERT_TRUE(ending) << "still running " << StartTimeout() / milliseconds(1)
                            << " ms after it";
        EXPECT_LE(ending->took, kEndWithin)
            << "ended " << ending->took / milliseconds(1) << " ms after it";
        EXPECT_EQ(ending->status.value_or(0), 0);
        EXPECT_EQ(ending->standard_error, "");
        EXPECT_EQ(ending->fault, "");
        const std::optional<Picture> last = driver->Grab();
        std::this_thread::sleep_for(kAfterEnd);
        const std::optional<Picture> later = driver->Grab();
        if (last && later) {
            EXPECT_TRUE(SamePixels(*last, *later))
                << "the target changed after the end: " << ChangedArea(*last, *later);
        }
    }
}

// A saver whose display goes under it ends with one line that says so, status 1.
void EndsInOneLineWhenItsDisplayIsLost() {
    std::string why_not;
    Stopped stopped;
    if (!driver->LoseDisplay(why_not)) {
        if (::testing::Test::HasFailure()) {
            return;
        }
        GTEST_SKIP() << why_not;
    }
    const std::optional<SaverEnding> ending = driver->WaitForEnd(StartTimeout());
    ASSERT_TRUE(ending) << "still running after its display went";
    EXPECT_EQ(ending->status, std::optional<int>(1));
    EXPECT_EQ(ending->standard_error, driver->LostDisplayLine());
    EXPECT_EQ(ending->fault, "");
}

struct ContractCase {
    const char* name;
    void (*run)();
};

const ContractCase kCases[] = {
    {"CoversItsTargetWithTheFireOnTheBottomEdge", &CoversItsTarget},
    {"StartsANewRunAtEachNewSize", &StartsAgainAtEachNewSize},
    {"EndsAtEachEndingInputWithin200msAndDrawsNothingAfter",
     &EndsAtEachEndingInputAndDrawsNothingAfter},
    {"EndsWithOneLineAndStatus1WhenItsDisplayIsLost", &EndsInOneLineWhenItsDisplayIsLost},
};

void PrintTo(const ContractCase& contract_case, std::ostream* out) {
    *out << contract_case.name;
}

class SaverContract : public testing::TestWithParam<ContractCase> {};

TEST_P(SaverContract, Holds) {
    SCOPED_TRACE(driver->Home());
    GetParam().run();
}

INSTANTIATE_TEST_SUITE_P(Saver, SaverContract, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ContractCase>& one) {
                             return std::string(one.param.name);
                         });

}  // namespace
}  // namespace zelvane::e2e

int main(int argc, char** argv) {
    using namespace zelvane::e2e;
    testing::InitGoogleTest(&argc, argv);
    const char* usage =
        "usage: zelvane_saver_contract_tests [gtest options] hack <zelvane-hack> | "
        "wine <loader> <Zelvane.scr> | page <page_agent.mjs> <web build> | "
        "idle-x11 <zelvane-saver> | idle-wayland [<zelvane-saver>]\n";
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string home = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    try {
        if (home == "hack") {
            driver = MakeHackDriver(arguments);
        } else if (home == "wine") {
            driver = MakeWineDriver(arguments);
        } else if (home == "page") {
            driver = MakePageDriver(arguments);
        } else if (home == "idle-wayland") {
            driver = MakeIdleWaylandDriver(arguments);
        } else if (home == "idle-x11") {
            driver = MakeIdleX11Driver(arguments);
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zelvane_saver_contract_tests: %s\n", error.what());
        return 1;
    }
    const int status = RUN_ALL_TESTS();
    driver.reset();
    return status;
}
