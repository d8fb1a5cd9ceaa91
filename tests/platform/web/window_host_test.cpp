// The page's window host in a real browser, held to the host contract suite: the page's own
// close control is clicked, and the window is shown again as the runtime shows it.
#include "platform/web/window_host.h"

#include <emscripten/em_asm.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/web/page.h"
#include "tests/platform/host_contract.h"

namespace zelvane::host_contract {
namespace {

struct PageDriver {
    using Host = WindowHost;
    static void Start() {}
    static void Stop() {}
    static void Close() {
        EM_ASM({
            var close = document.querySelector('.program .close');
            if (close) {
                close.click();
            }
        });
    }
    // The page lays the window out again and says it is visible on the next animation frame.
    static void ShowAgain() {
        if (WindowOnScreen()) {
            zelvane_page_show_window();
        }
    }
    static bool WindowOnScreen() {
        return EM_ASM_INT({ return document.querySelector('.program') ? 1 : 0; }) != 0;
    }
    // 401 x 112 CSS pixels, in device pixels.
    static std::pair<int, int> ExpectedClientSize() {
        const double ratio = zelvane_page_pixel_ratio();
        return {static_cast<int>(std::floor(401 * ratio + 0.5)),
                static_cast<int>(std::floor(112 * ratio + 0.5))};
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Page, HostContract, PageDriver);

}  // namespace
}  // namespace zelvane::host_contract
