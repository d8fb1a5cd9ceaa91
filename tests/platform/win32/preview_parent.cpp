// A preview's parent that goes as a crashing or killed settings program goes: it makes a window,
// starts the saver's preview in it, writes the saver's process id to a file once the preview
// shows, and exits without destroying its window.
//   zelvane_preview_parent <Zelvane.scr> <file for the process id>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/platform/win32/preview_parent_window.h"
#include "tests/platform/win32/wine_start.h"

namespace {

// Messages flow while the preview comes: its window is created in the parent's. A saver that
// ends first will not show one: its status is said at once. Says what failed.
bool WaitForPreview(HWND parent, HANDLE saver) {
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (GetTickCount64() < deadline) {
        HWND child = FindWindowExW(parent, nullptr, L"Zelvane Screen Saver", nullptr);
        if (child != nullptr && IsWindowVisible(child)) {
            return true;
        }
        DWORD status = 0;
        if (WaitForSingleObject(saver, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(saver, &status)) {
            std::fprintf(stderr, "the saver ended (status %lu) before its preview showed\n",
                         static_cast<unsigned long>(status));
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    std::fprintf(stderr, "no preview in the parent within 20 s\n");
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
    PROCESS_INFORMATION saver{};
    const DWORD error =
        zelvane::test::StartProcess(L"\"" + std::wstring(path.begin(), path.end()) + L"\" /p " +
                                        std::to_wstring(reinterpret_cast<std::uintptr_t>(parent)),
                                    "the saver", saver);
    if (error != 0) {
        std::fprintf(stderr, "cannot start the saver: error %lu%s\n",
                     static_cast<unsigned long>(error), zelvane::test::StartError(error).c_str());
        return 1;
    }
    if (!WaitForPreview(parent, saver.hProcess)) {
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
