// The handlers of FormZelvane: the whole animation runs inside Activate, and Unload, called from
// the Fire's own event pumps, stops it.
#include "app/form_zelvane.h"

#include <cstdint>

#include "app/pixel_size.h"

namespace zelvane {
namespace {

// The client area in twips, the unit the window's size is given in: a twip is 1/1440 inch (a
// twentieth of a printer's point), so a pixel at 96 dots per inch is 15 twips: 401 x 112 pixels.
constexpr std::int32_t kClientWidthTwips = 6015;
constexpr std::int32_t kClientHeightTwips = 1680;

}  // namespace

FormZelvane::FormZelvane() : Window("Zelvane", kClientWidthTwips, kClientHeightTwips) {}

FormZelvane::~FormZelvane() = default;

// The steps keep the window's defined order: context, width, the Fire (made on first use, its
// palette with it), height; then the height converted before the width. Only the conversions'
// order shows: when both sizes are out of 16 bits, the error raised names the height. The reads
// are of sizes the runtime set before it called Activate, and making the Fire changes neither,
// so where the Fire is made among them does not change what Show is given.
void FormZelvane::Activate() {
    HDC hdc = Hdc();
    float width = ClientWidth();
    Fire& fire = GetFire();
    float height = ClientHeight();
    std::int16_t pixel_height = ToPixelCount(height, {"height", ClientHeightTwips(), Dpi()});
    std::int16_t pixel_width = ToPixelCount(width, {"width", ClientWidthTwips(), Dpi()});
    fire.Show(hdc, pixel_width, pixel_height);
}

// An unload before any activation still makes the Fire, only to halt it.
void FormZelvane::Unload() {
    GetFire().Halt();
}

Fire& FormZelvane::GetFire() {
    if (!fire_) {
        fire_ = std::make_unique<Fire>();
    }
    return *fire_;
}

}  // namespace zelvane
