// The judge of the Wayland suite, on logs as libwayland writes them: what counts as a drawn
// buffer, and what comes after the compositor's close.
#include "tests/e2e/wayland/protocol_log.h"

#include <gtest/gtest.h>

namespace zelvane::e2e {
namespace {

constexpr const char* kStart =
    "[4033075.444]  -> xdg_surface@38.ack_configure(59)\n"
    "[4033075.618]  -> xdg_toplevel@39.set_min_size(401, 112)\n"
    "[4033075.624]  -> xdg_toplevel@39.set_max_size(401, 112)\n"
    "[4033075.700]  -> wl_shm_pool@40.create_buffer(new id wl_buffer@41, 0, 802, 224, 3208, 1)\n"
    "[4033075.801]  -> wl_surface@28.set_buffer_scale(2)\n"
    "[4033075.802]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n"
    "[4033075.803]  -> wl_surface@28.commit()\n"
    "[4033090.100] wl_callback@44.done(1234)\n"
    "[4033091.000]  -> wl_surface@28.attach(wl_buffer@42, 0, 0)\n";

struct Case {
    const char* name;
    const char* after_start;
    int attached;
    bool closed;
    int attached_after_close;
};

const Case kCases[] = {
    {"running", "", 2, false, 0},
    // SDL takes the picture away with a null attach as it destroys the window: no drawing.
    {"closed quietly",
     "[4033191.000] xdg_toplevel@39.close()\n"
     "[4033291.100]  -> wl_surface@28.attach(nil, 0, 0)\n"
     "[4033291.101]  -> wl_surface@28.commit()\n",
     2, true, 0},
    {"drew after the close",
     "[4033191.000] xdg_toplevel@39.close()\n"
     "[4033191.500]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n",
     3, true, 1},
    // A frame attached before the close was taken in counts as before it.
    {"drew just before the close",
     "[4033191.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n"
     "[4033191.100] xdg_toplevel@39.close()\n",
     3, true, 0},
};

TEST(ProtocolLog, CountsBuffersDrawnBeforeAndAfterTheClose) {
    for (const Case& c : kCases) {
        const ProtocolLog log(std::string(kStart) + c.after_start);
        EXPECT_EQ(log.BuffersAttached(), c.attached) << c.name;
        EXPECT_EQ(log.CloseReceived(), c.closed) << c.name;
        EXPECT_EQ(log.BuffersAttachedAfterClose(), c.attached_after_close) << c.name;
    }
}

// SDL's round trips while the window is made do not count; one between two frames does.
TEST(ProtocolLog, CountsRoundTripsOnceTheFirstFrameIsAttached) {
    const std::string before = "[4033075.100]  -> wl_display@1.sync(new id wl_callback@34)\n";
    const std::string between = "[4033191.000]  -> wl_display@1.sync(new id wl_callback@45)\n";
    EXPECT_EQ(ProtocolLog(before + kStart).RoundTripsWhileAnimating(), 0);
    EXPECT_EQ(ProtocolLog(before + kStart + between + between).RoundTripsWhileAnimating(), 2);
}

TEST(ProtocolLog, ReadsSizesScaleAndTimes) {
    const ProtocolLog log(kStart);
    ASSERT_EQ(log.BufferSizes().size(), 1u);
    EXPECT_EQ(log.BufferSizes()[0], std::make_pair(802, 224));
    EXPECT_EQ(log.BufferScale(), 2);
    EXPECT_EQ(log.MinimumSize(), std::make_pair(401, 112));
    EXPECT_EQ(log.MaximumSize(), std::make_pair(401, 112));
    EXPECT_EQ(log.ViewportRequests(), 0);
    // wl_buffer@42 is made where the log does not show.
    EXPECT_EQ(log.AttachedSizes(), (std::vector<std::pair<int, int>>{{802, 224}, {0, 0}}));
    ASSERT_EQ(log.AttachTimes().size(), 2u);
    EXPECT_NEAR(log.AttachTimes()[1] - log.AttachTimes()[0], 15.198, 1e-6);
}

// wl_buffer@41 destroyed, and a buffer of another size made under its id and attached.
constexpr const char* kRemade =
    "[4033092.000]  -> wl_buffer@41.destroy()\n"
    "[4033092.100]  -> wl_shm_pool@45.create_buffer(new id wl_buffer@41, 0, 401, 112, 1604, 1)\n"
    "[4033093.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n";

// kStart attached wl_buffer@41, then wl_buffer@42; an attach again is of a buffer held unless it
// was released or destroyed (its id then naming a new buffer) in between.
struct HeldCase {
    const char* name;
    const char* after_start;
    int attached_while_held;
};

const HeldCase kHeldCases[] = {
    {"released, then attached again",
     "[4033092.000] wl_buffer@41.release()\n"
     "[4033093.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n",
     0},
    {"attached again while held", "[4033093.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n",
     1},
    // Another buffer's release lets go of that one alone.
    {"the other buffer released",
     "[4033092.000] wl_buffer@42.release()\n"
     "[4033093.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n",
     1},
    {"released before its attach counts for nothing",
     "[4033092.000] wl_buffer@41.release()\n"
     "[4033093.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n"
     "[4033094.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n",
     1},
    {"destroyed, its id a new buffer", kRemade, 0},
    // wl_buffer@4 is no prefix of wl_buffer@41.
    {"a buffer whose id begins another's",
     "[4033092.000] wl_buffer@4.release()\n"
     "[4033093.000]  -> wl_surface@28.attach(wl_buffer@41, 0, 0)\n",
     1},
};

// A buffer made again under a destroyed one's id is attached at its own size.
TEST(ProtocolLog, AttachesABufferRemadeUnderAnOldIdAtItsNewSize) {
    const ProtocolLog log(std::string(kStart) + kRemade);
    ASSERT_EQ(log.AttachedSizes().size(), 3u);
    EXPECT_EQ(log.AttachedSizes()[0], std::make_pair(802, 224));
    EXPECT_EQ(log.AttachedSizes()[2], std::make_pair(401, 112));
}

TEST(ProtocolLog, CountsBuffersAttachedWhileTheCompositorHeldThem) {
    EXPECT_EQ(ProtocolLog(kStart).BuffersAttachedWhileHeld(), 0);
    for (const HeldCase& c : kHeldCases) {
        EXPECT_EQ(ProtocolLog(std::string(kStart) + c.after_start).BuffersAttachedWhileHeld(),
                  c.attached_while_held)
            << c.name;
    }
}

// What SDL does on a fractional scale with SDL_WINDOW_ALLOW_HIGHDPI; making the viewport is no
// scaling yet.
TEST(ProtocolLog, CountsViewportSourcesAndDestinations) {
    const std::string viewport =
        "[1790619.877]  -> wp_viewporter@16.get_viewport(new id wp_viewport@30, wl_surface@28)\n"
        "[1790619.883]  -> wp_viewport@30.set_source(0.00000000, 0.00000000, 602.00000000, "
        "168.00000000)\n"
        "[1790619.889]  -> wp_viewport@30.set_destination(401, 112)\n";
    EXPECT_EQ(ProtocolLog(viewport + kStart).ViewportRequests(), 2);
}

// Events, not requests, of the one interface and name; a key's press by its last argument.
TEST(CountEvents, CountsTheEventsDispatchedByNameAndLastArgument) {
    const std::string log =
        "[1790619.801] wl_pointer@17.motion(1234, 10.00000000, 20.00000000)\n"
        "[1790619.802]  -> wl_pointer@17.set_cursor(5, nil, 0, 0)\n"
        "[1790619.803] wl_pointer@17.motion_frame()\n"
        "[1790619.804] zwp_wl_pointer@3.motion(1)\n"
        "[1790619.805] wl_keyboard@18.key(7, 1235, 30, 1)\n"
        "[1790619.806] wl_keyboard@18.key(8, 1236, 30, 0)\n"
        "[1790619.807] wl_keyboard@18.key(9, 1237, 11, 1)\n"
        "wl_pointer@17.motion(1238, 1.0, 2.0)\n";
    EXPECT_EQ(CountEvents(log, "wl_pointer", "motion"), 1);
    EXPECT_EQ(CountEvents(log, "wl_pointer", "set_cursor"), 0);
    EXPECT_EQ(CountEvents(log, "wl_keyboard", "key"), 3);
    EXPECT_EQ(CountEvents(log, "wl_keyboard", "key", "1"), 2);
    EXPECT_EQ(CountEvents(log, "wl_keyboard", "key", "11, 1"), 1);
}

}  // namespace
}  // namespace zelvane::e2e
