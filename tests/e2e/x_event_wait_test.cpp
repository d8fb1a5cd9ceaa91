// The harness's wait for an X event, on the suite's display: an event is there whether it is
// still on the connection or Xlib has already read it into its queue (as any request with a reply
// does), and a wait with nothing to come ends at its deadline.
#include <gtest/gtest.h>
// After GoogleTest, whose templates Xlib's macros (None, Bool) would break.
#include <X11/Xatom.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/e2e/x_event_wait.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

enum class Where { kNowhere, kOnTheConnection, kInXlibsQueue };

struct Case {
    const char* name;
    Where where;
};

void PrintTo(const Case& a_case, std::ostream* out) {
    *out << a_case.name;
}

class XEventWait : public testing::TestWithParam<Case> {};

TEST_P(XEventWait, SeesAnEventWhereverItIs) {
    Connection watcher(XOpenDisplay(nullptr));
    Connection other(XOpenDisplay(nullptr));
    ASSERT_TRUE(watcher && other) << "cannot open the display";
    // A window no window manager takes: a change of its property is the one event to come.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    const Window window = XCreateWindow(watcher.get(), DefaultRootWindow(watcher.get()), 0, 0, 10,
                                        10, 0, CopyFromParent, InputOnly, CopyFromParent,
                                        CWOverrideRedirect | CWEventMask, &attributes);
    XSync(watcher.get(), False);
    ASSERT_EQ(XEventsQueued(watcher.get(), QueuedAfterFlush), 0);

    const Atom name = XInternAtom(other.get(), "ZELVANE_E2E_MARK", False);
    const unsigned char mark = 1;
    switch (GetParam().where) {
        case Where::kNowhere:
            break;
        case Where::kOnTheConnection:
            XChangeProperty(other.get(), window, name, XA_INTEGER, 8, PropModeReplace, &mark, 1);
            XSync(other.get(), False);
            break;
        case Where::kInXlibsQueue:
            XChangeProperty(watcher.get(), window, name, XA_INTEGER, 8, PropModeReplace, &mark, 1);
            XSync(watcher.get(), False);
            break;
    }

    const Clock::time_point deadline =
        Clock::now() +
        (GetParam().where == Where::kNowhere ? milliseconds(50) : milliseconds(3000));
    const bool there = WaitForXEvent(watcher.get(), deadline);
    EXPECT_EQ(there, GetParam().where != Where::kNowhere);
    if (!there) {
        EXPECT_GE(Clock::now(), deadline) << "ended before its deadline with no event";
    }
    XDestroyWindow(watcher.get(), window);
}

INSTANTIATE_TEST_SUITE_P(Event, XEventWait,
                         testing::Values(Case{"none", Where::kNowhere},
                                         Case{"on_the_connection", Where::kOnTheConnection},
                                         Case{"in_xlibs_queue", Where::kInXlibsQueue}),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zelvane::e2e
