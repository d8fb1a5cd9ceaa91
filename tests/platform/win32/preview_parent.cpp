// A preview's parent that goes as a crashing or killed settings program goes: it makes a window,
// starts the saver's preview in it, writes the saver's process id to a file once the preview
// shows, and exits without destroying its window.
//   zelvane_preview_parent <Zelvane.scr> <file for the process id>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/platform/win32/preview_parent_window.h"

namespace {

// Messages flow while the preview comes: its window is created in the parent's.
bool WaitForPreview(HWND parent) {
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (GetTickCount64() < deadline) {
        HWND child = FindWindowExW(parent, nullptr, L"Zelvane Screen Saver", nullptr);
        if (child != nullptr && IsWindowVisible(child)) {
            return true;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelvane_preview_parent <Zelvane.scr> <file>\n");
        return 2;
    }
    HWND parent = zelvane::test::MakePreviewParent();
    if (parent == nullptr) {
        std::fprintf(stderr, "cannot make the parent window: error %lu\n", GetLastError());
        return 1;
    }
    const std::string path = argv[1];
    std::wstring line = L"\"" + std::wstring(path.begin(), path.end()) + L"\" /p " +
                        std::to_wstring(reinterpret_cast<std::uintptr_t>(parent));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION saver{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &saver)) {
        std::fprintf(stderr, "cannot start the saver: error %lu\n", GetLastError());
        return 1;
    }
    if (!WaitForPreview(parent)) {
        std::fprintf(stderr, "no preview in the parent within 20 s\n");
        return 1;
    }
    FILE* file = std::fopen(argv[2], "w");
    if (file == nullptr || std::fprintf(file, "%lu\n", saver.dwProcessId) < 0 ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write the saver's process id to %s\n", argv[2]);
        return 1;
    }
    ExitProcess(0);
}
