// The screen saver's window, in a file of its own: a program that never asks for it (the window
// program) links neither it nor the fire in cells, on every linker.
#include "app/saver/saver_window.h"

#include "app/saver/form_saver.h"

namespace zelvane {

std::unique_ptr<Window> CreateSaverWindow(std::int16_t cell_size) {
    return std::make_unique<FormSaver>(cell_size);
}

}  // namespace zelvane
