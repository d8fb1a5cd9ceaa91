// The page's window host in a real browser, held to the host contract suite: the page's own
// close control is clicked, and the window is shown again as the runtime shows it.
#include "platform/web/window_host.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/web/page.h"
#include "tests/platform/host_contract.h"

// The program runs in a worker, and the page is another thread: the driver asks the page
// (run_host_tests.mjs answers) and waits for its answer, which comes after whatever the page did
// meanwhile has reached the worker (a close's event). Its body is JavaScript, which clang-format
// would take for C++.
// clang-format off
EM_ASYNC_JS(int, zelvane_test_ask_page, (const char* question), {
    var asked = UTF8ToString(question);
    return await new Promise(function(resolve) {
        addEventListener('message', function answer(event) {
            if (event.data.type === 'host-test-answer') {
                removeEventListener('message', answer);
                resolve(event.data.value);
            }
        });
        postMessage({type: 'host-test', question: asked});
    });
});
// clang-format on

namespace zelvane::host_contract {
namespace {

struct PageDriver {
    using Host = WindowHost;
    static void Start() {}
    static void Stop() {}
    static void Close() { zelvane_test_ask_page("click close"); }
    // The page lays the window out again and says it is visible on the next animation frame.
    static void ShowAgain() {
        if (WindowOnScreen()) {
            zelvane_page_show_window();
        }
    }
    static bool WindowOnScreen() { return zelvane_test_ask_page("window on the page") != 0; }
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
