// The page's frame delay (reduced_motion.js): a yield to the browser for the delay, or, on a page
// whose reader asks for reduced motion, until the reader starts the fire or the page has an event
// for the program.
#pragma once

#include <cstdint>

extern "C" {

void zelvane_page_frame_sleep(std::uint32_t milliseconds);

}  // extern "C"
