// The screen saver's side of its window: one topmost window without border over every monitor
// (full screen), or a child covering another window's client area (the settings' preview). It
// gives the zelvane::Window its native window and turns the messages that end a screen saver
// into Unload.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/runtime.h"
#include "platform/win32/host_window.h"

namespace zelvane {

class SaverHost : public HostWindow {
public:
    // How far the pointer may drift from where it first was before the saver ends: a mouse on a
    // desk jitters by a pixel or two.
    static constexpr int kPointerSlack = 4;

    // Full screen when `parent` is null, else a child of `parent` (which must be a window) over
    // its whole client area. The window is shown at once; Activate follows from the message
    // loop.
    SaverHost(Window& window, HWND parent);
    // A full-screen window that has ended is left to go with the process: Wine, on an X server
    // without a window manager, waits two seconds for the unmapping of a window the size of the
    // screen to be acknowledged, and nothing would acknowledge it. Any other window is
    // destroyed here.
    ~SaverHost() override;

    // Until an ending message arrives, or the window has gone.
    bool IsOpen() const { return hwnd_ != nullptr && !ending_; }

private:
    std::optional<LRESULT> HandleOwn(UINT message, WPARAM wparam, LPARAM lparam) override;
    void NotePointer();
    // Whether the message ends a full-screen saver: a key, a button, a real move, a deactivation.
    bool EndsFullScreen(UINT message, WPARAM wparam, LPARAM lparam);

    // A preview ends when its parent's window or its parent's process has gone.
    void WatchParent(HWND parent);
    void StopWatchingParent();
    bool ParentGone() const;
    static void CALLBACK OnParentWatch(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

    void End();
    void OnClose() override { End(); }
    void OnDestroy() override;

    bool full_screen_;
    bool ending_ = false;
    bool cursor_hidden_ = false;
    std::optional<POINT> first_pointer_;
    HWND parent_ = nullptr;
    HANDLE parent_process_ = nullptr;
    UINT_PTR parent_watch_ = 0;
    static SaverHost* watching_;
};

}  // namespace zelvane
