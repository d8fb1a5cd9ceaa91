/*
 * Turns the environment's text into a width and height, with unset and empty both falling back to
 * 401x112.
 */
#include "tests/e2e/client_size.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zelvane::e2e {

std::pair<int, int> ExpectedClientSize() {
    const char* value = std::getenv("ZELVANE_E2E_CLIENT_SIZE");
    const std::string text = value != nullptr && *value != '\0' ? value : "401x112";
    int width = 0;
    int height = 0;
    char rest = 0;
    // The %c catches trailing text: "401x112a" gives three conversions and throws.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 ||
        height <= 0) {
        throw std::invalid_argument("ZELVANE_E2E_CLIENT_SIZE is no WIDTHxHEIGHT: " + text);
    }
    return {width, height};
}

}  // namespace zelvane::e2e
