// The three handlers of FormZelvane, in the order the window's behaviour is defined: the whole
// animation runs inside Activate, and Unload, called from the Fire's own event pumps, stops it.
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

void FormZelvane::Load() {}

// The order is part of the window's behaviour: the Fire (and its palette) is made between
// reading the width and the height, and the height is converted before the width.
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
