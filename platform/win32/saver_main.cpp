// The screen saver's entry: read the switch Windows started it with, then show the settings, the
// full-screen fire or the preview, or say what it accepts. Errors nobody caught become a report
// and a non-zero status, as in the program's entry.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/saver/cell_size.h"
#include "app/saver/saver_command.h"
#include "app/saver/saver_window.h"
#include "platform/shared/exception_text.h"
#include "platform/shared/platform_error.h"
#include "platform/win32/fault_report.h"
#include "platform/win32/fine_timer.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/saver_dialog.h"
#include "platform/win32/saver_host.h"
#include "platform/win32/saver_settings.h"
#include "platform/win32/wide.h"

namespace zelvane {
namespace {

// The status of a command line the saver cannot read, as Windows' own tools end on bad usage.
constexpr int kUsageStatus = 2;

// The usage as the box shows it: the box's font is proportional, so no columns padded with
// spaces, and lines short enough that the box never wraps them.
constexpr const wchar_t* kUsageBox =
    L"Zelvane Screen Saver accepts one of these switches:\n"
    L"\n"
    L"/s: the fire on the whole screen\n"
    L"/p HWND: a preview inside window HWND\n"
    L"/c or /c:HWND: the settings (as with no switch)\n"
    L"/a HWND: change the password (nothing to do)\n"
    L"\n"
    L"A switch may begin with / or -, in either case.\n"
    L"HWND is a decimal number, after a space or a colon.";

void ShowUsage() {
    std::fprintf(stderr, "%s\n", kSaverUsage);
    std::fflush(stderr);
    MessageBoxW(nullptr, kUsageBox, L"Zelvane Screen Saver",
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// The handle as Windows wrote it: a number that a window handle cannot hold is no window.
HWND PreviewParent(std::uint64_t number) {
    const auto handle = static_cast<std::uintptr_t>(number);
    HWND parent = reinterpret_cast<HWND>(handle);
    if (handle != number || parent == nullptr || !IsWindow(parent)) {
        throw PlatformError("cannot show the preview: " + std::to_string(number) +
                            " is not a window");
    }
    return parent;
}

// The saver's window, full screen (no parent) or as a preview; messages flow until it is gone.
void RunSaverWindow(HWND parent, std::int16_t cell_size) {
    const FineTimer timer;
    const std::unique_ptr<Window> form = CreateSaverWindow(cell_size);
    SaverHost host(*form, parent);
    MSG message;
    while (host.IsOpen() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        RethrowHeldFault();
    }
}

int RunSaver(const char* line) {
    const SaverCommand command = ReadSaverCommand(line == nullptr ? "" : line);
    switch (command.mode) {
        case SaverMode::kBad:
            ShowUsage();
            return kUsageStatus;
        case SaverMode::kPasswordChange:
            return 0;
        case SaverMode::kSettings: {
            HWND owner = command.window
                             ? reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*command.window))
                             : GetForegroundWindow();
            RunSettingsDialog(IsWindow(owner) ? owner : nullptr);
            return 0;
        }
        case SaverMode::kFullScreen:
            RunSaverWindow(nullptr, ReadCellSize());
            return 0;
        case SaverMode::kPreview: {
            HWND parent = PreviewParent(*command.window);
            // The little picture of the screen: the user's cells scaled down as the screen is.
            RECT area;
            GetClientRect(parent, &area);
            RunSaverWindow(parent, PreviewCellSize(ReadCellSize(), area.bottom - area.top,
                                                   GetSystemMetrics(SM_CYSCREEN)));
            return 0;
        }
    }
    return 0;
}

}  // namespace
}  // namespace zelvane

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR line, int) {
    try {
        return zelvane::RunSaver(line);
    } catch (...) {
        zelvane::ReportFault(zelvane::CurrentExceptionText());
    }
    return 1;
}
