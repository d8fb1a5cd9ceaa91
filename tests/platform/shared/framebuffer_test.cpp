// The framebuffer over a presenter that hands each frame to the screen in a buffer of its own, as
// a Wayland compositor's: each frame drawn reaches Update once, and the next is drawn where Update
// says; a context that cannot be made is a failure with nothing left behind.
#include "platform/shared/framebuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"
#include "tests/render/gdi_fixtures.h"

namespace zelvane {
namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 2;

// Two buffers in turn; notes the first pixel of each frame it is handed.
class TwoBuffers : public Presenter {
public:
    FramePixels Create() override {
        ++creates;
        return FramePixels{Drawn().data(), kWidth, kHeight, kWidth * 4};
    }
    void* Update() override {
        shown.push_back(Drawn()[0] & 0xFFFFFFu);
        back_ = 1 - back_;
        return Drawn().data();
    }
    std::array<std::uint32_t, kWidth * kHeight>& Drawn() { return buffers_[back_]; }
    std::array<std::uint32_t, kWidth * kHeight>& Other() { return buffers_[1 - back_]; }

    int creates = 0;
    std::vector<std::uint32_t> shown;

private:
    std::array<std::array<std::uint32_t, kWidth * kHeight>, 2> buffers_{};
    std::size_t back_ = 0;
};

void DrawFrame(HDC framebuffer, std::uint32_t rgb) {
    test::PixelTarget frame(kWidth, kHeight);
    frame.Fill(rgb);
    ASSERT_TRUE(BitBlt(framebuffer, 0, 0, kWidth, kHeight, frame.Hdc(), 0, 0, SRCCOPY));
}

TEST(Framebuffer, EachFrameIsPresentedOnceAndTheNextDrawnWhereThePresenterSays) {
    TwoBuffers presenter;
    {
        Framebuffer framebuffer(presenter);
        EXPECT_EQ(presenter.creates, 1);
        EXPECT_EQ(framebuffer.Width(), kWidth);
        EXPECT_EQ(framebuffer.Height(), kHeight);
        DrawFrame(framebuffer.Hdc(), 0x102030);
        DrawFrame(framebuffer.Hdc(), 0x405060);
        DrawFrame(framebuffer.Hdc(), 0x708090);
        EXPECT_EQ(presenter.shown, (std::vector<std::uint32_t>{0x102030, 0x405060, 0x708090}));
        // The last frame went into the buffer now shown; the one to draw in holds the second.
        EXPECT_EQ(presenter.Other()[kWidth * kHeight - 1] & 0xFFFFFFu, 0x708090u);
        EXPECT_EQ(presenter.Drawn()[0] & 0xFFFFFFu, 0x405060u);
        // The presenter put a picture up by itself and has the next frame drawn in the other
        // buffer: the drawing follows it there (and Update, which takes turns, is handed the
        // untouched one).
        presenter.Other().fill(0);
        framebuffer.Retarget(presenter.Other().data());
        DrawFrame(framebuffer.Hdc(), 0xA0B0C0);
        EXPECT_EQ(presenter.Drawn()[0] & 0xFFFFFFu, 0xA0B0C0u) << "drawn where it was before";
        EXPECT_EQ(presenter.Other()[0] & 0xFFFFFFu, 0x405060u);
    }
}

TEST(Framebuffer, AContextThatCannotBeMadeIsAFailureThatLeavesNothing) {
    TwoBuffers presenter;
    const std::int32_t live = memory_gdi::LiveObjects();
    memory_gdi::FailCreationAfter(0);
    EXPECT_THROW(Framebuffer{presenter}, PlatformError);
    EXPECT_EQ(memory_gdi::LiveObjects(), live);
    {
        Framebuffer framebuffer(presenter);
        EXPECT_EQ(memory_gdi::LiveObjects(), live + 1);
    }
    EXPECT_EQ(memory_gdi::LiveObjects(), live) << "the context outlived its framebuffer";
}

}  // namespace
}  // namespace zelvane
