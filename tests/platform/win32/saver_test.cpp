// The screen saver as Windows runs it, under Wine on the suites' X servers: Zelvane.scr started
// with each switch, its windows found and judged through the system's own calls, the pointer,
// keys and buttons sent through the system's input, and its exit status read back. The program
// path is the first argument (a Linux path, reached through Wine's Z: drive).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/cell_picture.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/picture.h"
#include "tests/platform/win32/preview_parent_window.h"
#include "tests/platform/win32/wine_start.h"
#include "tests/render/pixel_target.h"

namespace {

using zelvane::e2e::CellField;
using zelvane::e2e::DrawnCellSize;
using zelvane::e2e::ExpectRisingFire;
using zelvane::e2e::FireShare;
using zelvane::e2e::FirstBrokenCell;
using zelvane::e2e::IsBlack;
using zelvane::e2e::Picture;
using zelvane::e2e::Rgb;
using zelvane::e2e::SamePixels;
using zelvane::test::PixelTarget;
using zelvane::test::StartError;
using zelvane::test::StartProcess;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::wstring saver_path;
std::wstring parent_path;  // zelvane_preview_parent, empty when not given

constexpr const wchar_t* kSaverClass = L"Zelvane Screen Saver";
constexpr const wchar_t* kKey = L"Software\\Zelvane\\Screen Saver";
// Wine starts a program in a second or two, more on a loaded machine.
constexpr milliseconds kStartTimeout{20000};
// Every ending input must end the saver within this, fire loop and process exit included.
constexpr milliseconds kEndTimeout{200};

// Messages of the test's own windows (the preview's parent) flow while it waits.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

template <class Done>
bool WaitFor(Done done, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    return true;
}

class Saver {
public:
    explicit Saver(const std::wstring& arguments) {
        const DWORD error =
            StartProcess(L"\"" + saver_path + L"\" " + arguments, "the saver", process_);
        if (error != 0) {
            ADD_FAILURE() << "cannot start the saver: error " << error << StartError(error);
        }
    }
    ~Saver() {
        if (process_.hProcess != nullptr) {
            if (!Ended(milliseconds(0))) {
                TerminateProcess(process_.hProcess, 99);
                WaitForSingleObject(process_.hProcess, 5000);
            }
            CloseHandle(process_.hProcess);
        }
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    DWORD Id() const { return process_.dwProcessId; }
    // Never started, or ended: no window of it can come any more.
    bool Gone() const { return process_.hProcess == nullptr || Exited(); }
    bool Ended(milliseconds timeout) {
        return WaitFor([&] { return Exited(); }, timeout);
    }
    std::optional<DWORD> Status() {
        DWORD code = 0;
        if (!GetExitCodeProcess(process_.hProcess, &code) || code == STILL_ACTIVE) {
            return std::nullopt;
        }
        return code;
    }
    // The first visible top-level window of this process of the class (null: any), by caption;
    // null at once when the process is gone without one.
    HWND WaitForWindow(const wchar_t* window_class, const wchar_t* caption) {
        Search search{Id(), window_class, caption, nullptr};
        WaitFor(
            [&] {
                const bool gone = Gone();  // before the search: a window shown just before the end
                EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr || gone;
            },
            kStartTimeout);
        return search.found;
    }

private:
    bool Exited() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }

    struct Search {
        DWORD id;
        const wchar_t* window_class;
        const wchar_t* caption;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND hwnd, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t text[128] = {};
        wchar_t name[128] = {};
        GetWindowTextW(hwnd, text, 128);
        GetClassNameW(hwnd, name, 128);
        if (owner == search.id && IsWindowVisible(hwnd) &&
            (search.window_class == nullptr || std::wstring(name) == search.window_class) &&
            std::wstring(text) == search.caption) {
            search.found = hwnd;
            return FALSE;
        }
        return TRUE;
    }

    PROCESS_INFORMATION process_{};
};

// The screen's pixels in a rectangle, copied into a 32-bit target with the system's BitBlt.
Picture CaptureScreen(RECT area) {
    const PixelTarget target(area.right - area.left, area.bottom - area.top);
    HDC screen = GetDC(nullptr);
    BitBlt(target.Hdc(), 0, 0, target.Width(), target.Height(), screen, area.left, area.top,
           SRCCOPY);
    GdiFlush();
    ReleaseDC(nullptr, screen);
    Picture picture{target.Width(), target.Height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    for (const std::uint32_t rgb : target.Pixels()) {
        picture.pixels.push_back(Rgb{static_cast<std::uint8_t>(rgb >> 16),
                                     static_cast<std::uint8_t>(rgb >> 8),
                                     static_cast<std::uint8_t>(rgb)});
    }
    return picture;
}

RECT VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// One frame of the screen. Wine keeps a window's pixels in memory it shares with the X server,
// which reads them when it comes to the request, while the saver may already be drawing the next
// frame there: on a loaded machine a capture now and then shows two frames, split at a row
// (seen: one row of a cell of the next frame, the cell's other rows of the last). Such a picture
// breaks the cell grid in that one row, where a wrong cell size or grid breaks it in every
// picture: the screen is taken again, a frame later, until one holds a grid (at most five).
Picture WholeFrame(RECT area) {
    Picture picture = CaptureScreen(area);
    for (int retake = 0; retake < 4 && DrawnCellSize(picture) == 1; ++retake) {
        WaitFor([] { return false; }, milliseconds(150));
        picture = CaptureScreen(area);
    }
    return picture;
}

// The fire of a full-screen saver, once its flames have risen: a few frames after it shows. A fire
// that stands still is not the saver's: the last run's last frame, left on the screen until a
// saver started on a loaded machine draws its first (seen: a run at cell size 3 judged at the 8
// of the test before). The saver's own fire changes with every frame.
Picture WaitForFire(RECT area) {
    Picture picture;
    Picture earlier;
    const int height = area.bottom - area.top;
    WaitFor(
        [&] {
            picture = CaptureScreen(area);
            const bool moving = !earlier.pixels.empty() && !SamePixels(picture, earlier);
            earlier = picture;
            return moving && FireShare(picture, height * 9 / 10, height) > 0.5;
        },
        milliseconds(10000));
    // A few more frames: the flames need about 73 of them to reach their full height, but ten
    // already give them a body above the bottom.
    WaitFor([] { return false; }, milliseconds(1000));
    return WholeFrame(area);
}

void StoreValue(DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"CellSize", 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void ForgetCellSize() {
    RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
}

std::optional<DWORD> StoredCellSize() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    DWORD type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const LSTATUS status =
        RegQueryValueExW(key, L"CellSize", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD) {
        return std::nullopt;
    }
    return value;
}

void SendKey(WORD key) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

void SendClick() {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// A full-screen saver at its fire, the pointer resting in the middle of the screen.
struct FullScreenRun {
    Saver saver{L"/s"};
    HWND window = nullptr;
    Picture fire;
    POINT rest{};

    FullScreenRun() {
        const RECT screen = VirtualScreen();
        rest = POINT{(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
        SetCursorPos(rest.x, rest.y);
        window = saver.WaitForWindow(kSaverClass, L"Zelvane");
        if (window != nullptr) {
            fire = WaitForFire(screen);
        }
    }
};

TEST(SaverFullScreen, CoversTheScreenWithTheFireBelowAndNoCursor) {
    ForgetCellSize();
    FullScreenRun run;
    ASSERT_NE(run.window, nullptr) << "no full-screen window";
    RECT rect;
    GetWindowRect(run.window, &rect);
    const RECT screen = VirtualScreen();
    EXPECT_EQ(rect.left, screen.left);
    EXPECT_EQ(rect.top, screen.top);
    EXPECT_EQ(rect.right, screen.right);
    EXPECT_EQ(rect.bottom, screen.bottom);
    EXPECT_TRUE(GetWindowLongW(run.window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongW(run.window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);

    const int height = run.fire.height;
    EXPECT_GT(FireShare(run.fire, height * 9 / 10, height), 0.5) << "no fire at the bottom";
    EXPECT_EQ(FireShare(run.fire, 0, height / 2), 0.0) << "fire in the upper half";
    EXPECT_EQ(DrawnCellSize(run.fire), 5) << "not at the default cell size";
    if (const std::optional<Picture> field = CellField(run.fire, 5)) {
        ExpectRisingFire(*field);
    }

    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    ASSERT_TRUE(GetCursorInfo(&cursor));
    EXPECT_EQ(cursor.hCursor, nullptr) << "a cursor over the saver";
    EXPECT_TRUE(run.saver.Status() == std::nullopt) << "ended before any input";
}

// On a screen whose height is no multiple of the cell (768 and 1024 rows at the default 5), the
// fire stands on the bottom edge, its hottest row the screen's last; the part cell is the top
// strip, black. The hottest row has cold cells among its hot ones (about a tenth of the row is
// not fire-coloured), so each of the bottom cell's rows must be mostly fire, as the bottom tenth
// must be above. The suite runs it on the usual screen and on 1366 x 768 and 1280 x 1024
// (saver_screens.sh).
TEST(SaverFullScreen, FireStandsOnTheBottomEdge) {
    ForgetCellSize();
    FullScreenRun run;
    ASSERT_NE(run.window, nullptr) << "no full-screen window";
    const Picture& fire = run.fire;
    const int strip = fire.height % 5;
    SCOPED_TRACE(std::to_string(fire.width) + " x " + std::to_string(fire.height));
    for (int y = fire.height - 1; y >= fire.height - 5; --y) {
        EXPECT_GT(FireShare(fire, y, y + 1), 0.5) << "row " << y << " is not fire";
    }
    int lit = 0;
    for (int y = 0; y < strip; ++y) {
        for (int x = 0; x < fire.width; ++x) {
            lit += IsBlack(fire.At(x, y)) ? 0 : 1;
        }
    }
    EXPECT_EQ(lit, 0) << "pixels not black in the top " << strip << " rows";
    EXPECT_EQ(DrawnCellSize(fire), 5) << FirstBrokenCell(fire, 5);
    const std::optional<Picture> field = CellField(fire, 5);
    ASSERT_TRUE(field) << FirstBrokenCell(fire, 5);
    EXPECT_EQ(field->height, fire.height / 5);
    ExpectRisingFire(*field);
}

// Pointer jitter of a pixel or two is no touch; each real touch ends the saver, status 0.
TEST(SaverFullScreen, EndsAtATouchButNotAtJitter) {
    ForgetCellSize();
    const struct {
        const char* what;
        void (*touch)(POINT rest);
    } touches[] = {
        {"a move of 50 pixels", [](POINT rest) { SetCursorPos(rest.x + 50, rest.y); }},
        {"a key", [](POINT) { SendKey(VK_SHIFT); }},
        {"a click", [](POINT) { SendClick(); }},
    };
    for (const auto& touch : touches) {
        SCOPED_TRACE(touch.what);
        FullScreenRun run;
        ASSERT_NE(run.window, nullptr) << "no full-screen window";
        for (const POINT jitter : {POINT{1, 0}, POINT{0, 2}, POINT{-2, -1}, POINT{0, 0}}) {
            SetCursorPos(run.rest.x + jitter.x, run.rest.y + jitter.y);
            WaitFor([] { return false; }, milliseconds(150));
        }
        ASSERT_FALSE(run.saver.Ended(milliseconds(300))) << "ended at a jitter of the pointer";
        const auto touched = Clock::now();
        touch.touch(run.rest);
        ASSERT_TRUE(run.saver.Ended(milliseconds(5000))) << "still running after " << touch.what;
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - touched);
        EXPECT_LE(took.count(), kEndTimeout.count()) << "ended " << took.count() << " ms after";
        EXPECT_EQ(run.saver.Status(), std::optional<DWORD>(0));
    }
}

// What the settings dialog stores, the next full-screen run draws at; a value the dialog would
// never store reads as the default.
TEST(SaverSettings, DialogStoresTheFlameSizeAndTheNextRunUsesIt) {
    ForgetCellSize();
    {
        Saver settings(L"/c");
        HWND dialog = settings.WaitForWindow(L"#32770", L"Zelvane Screen Saver");
        ASSERT_NE(dialog, nullptr) << "no settings dialog";
        HWND list = GetDlgItem(dialog, 101);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 8);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 4) << "not opened at the default";
        SendMessageW(list, CB_SETCURSEL, 2, 0);  // "3"
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(settings.Ended(milliseconds(5000)));
        EXPECT_EQ(settings.Status(), std::optional<DWORD>(0));
    }
    EXPECT_EQ(StoredCellSize(), std::optional<DWORD>(3));
    {
        FullScreenRun run;
        ASSERT_NE(run.window, nullptr);
        EXPECT_EQ(DrawnCellSize(run.fire), 3) << FirstBrokenCell(run.fire, 3);
    }
    {
        Saver settings(L"/c");
        HWND dialog = settings.WaitForWindow(L"#32770", L"Zelvane Screen Saver");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(SendDlgItemMessageW(dialog, 101, CB_GETCURSEL, 0, 0), 2);
        SendDlgItemMessageW(dialog, 101, CB_SETCURSEL, 7, 0);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        ASSERT_TRUE(settings.Ended(milliseconds(5000)));
        EXPECT_EQ(settings.Status(), std::optional<DWORD>(0));
    }
    EXPECT_EQ(StoredCellSize(), std::optional<DWORD>(3)) << "Cancel changed the setting";
    ForgetCellSize();
}

// A value of a type or size the dialog never stores reads as no number, whatever its bytes:
// the full screen runs at the default cell size.
TEST(SaverSettings, BadValueRunsAtTheDefault) {
    const wchar_t text[] = L"3";
    const DWORD too_large = 9;
    const BYTE four_bytes[4] = {3, 0, 0, 0};
    const BYTE eight_bytes[8] = {3, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        const char* what;
        DWORD type;
        const void* data;
        DWORD size;
    } values[] = {
        {"a string", REG_SZ, text, sizeof(text)},
        {"a DWORD too large", REG_DWORD, &too_large, sizeof(too_large)},
        {"4 bytes of binary", REG_BINARY, four_bytes, sizeof(four_bytes)},
        {"8 bytes of binary", REG_BINARY, eight_bytes, sizeof(eight_bytes)},
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value.what);
        StoreValue(value.type, value.data, value.size);
        FullScreenRun run;
        ASSERT_NE(run.window, nullptr);
        EXPECT_EQ(DrawnCellSize(run.fire), 5) << FirstBrokenCell(run.fire, 5);
    }
    ForgetCellSize();
}

// The settings' little monitor as the preview's parent.
struct PreviewParent {
    HWND hwnd = zelvane::test::MakePreviewParent();
    PreviewParent() = default;
    ~PreviewParent() {
        if (IsWindow(hwnd)) {
            DestroyWindow(hwnd);
        }
    }
    PreviewParent(const PreviewParent&) = delete;
    PreviewParent& operator=(const PreviewParent&) = delete;

    // The saver's child, once it covers the client area and is shown; null if none comes, at once
    // when `saver` is gone without one.
    HWND WaitForChild(const Saver& saver) const {
        HWND child = nullptr;
        bool shown = false;
        WaitFor(
            [&] {
                const bool gone = saver.Gone();
                child = FindWindowExW(hwnd, nullptr, kSaverClass, nullptr);
                shown = child != nullptr && IsWindowVisible(child);
                return shown || gone;
            },
            kStartTimeout);
        return shown ? child : nullptr;
    }
    RECT ScreenArea() const {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return RECT{origin.x, origin.y, origin.x + zelvane::test::kPreviewWidth,
                    origin.y + zelvane::test::kPreviewHeight};
    }
};

std::wstring PreviewLine(HWND parent) {
    return L"/p " + std::to_wstring(reinterpret_cast<std::uintptr_t>(parent));
}

TEST(SaverPreview, CoversItsParentAndEndsWithIt) {
    ForgetCellSize();
    PreviewParent parent;
    ASSERT_NE(parent.hwnd, nullptr);
    Saver saver(PreviewLine(parent.hwnd));
    HWND child = parent.WaitForChild(saver);
    ASSERT_NE(child, nullptr) << "no preview inside the parent";
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, zelvane::test::kPreviewWidth);
    EXPECT_EQ(client.bottom, zelvane::test::kPreviewHeight);
    EXPECT_FALSE(saver.Ended(milliseconds(1000))) << "the preview ended with its parent there";

    DestroyWindow(parent.hwnd);
    EXPECT_TRUE(saver.Ended(milliseconds(5000))) << "the preview outlived its parent";
    EXPECT_EQ(saver.Status(), std::optional<DWORD>(0));
}

// How soon a preview whose parent has gone must end: its watch looks ten times a second.
constexpr milliseconds kOrphanTimeout{1000};

// The parent's process (zelvane_preview_parent) exits without destroying its window, as a
// settings program that crashes or is killed does; the preview must not outlive it.
TEST(SaverPreview, EndsWhenItsParentsProcessExits) {
    ASSERT_FALSE(parent_path.empty()) << "no zelvane_preview_parent given";
    ForgetCellSize();
    wchar_t folder[MAX_PATH];
    wchar_t file[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    ASSERT_NE(GetTempFileNameW(folder, L"zel", 0, file), 0u);
    PROCESS_INFORMATION parent{};
    const DWORD error =
        StartProcess(L"\"" + parent_path + L"\" \"" + saver_path + L"\" \"" + file + L"\"",
                     "the parent", parent);
    ASSERT_EQ(error, 0u) << "cannot start the parent: error " << error << StartError(error);
    const bool parent_gone = WaitFor(
        [&] { return WaitForSingleObject(parent.hProcess, 0) == WAIT_OBJECT_0; }, kStartTimeout);
    DWORD parent_status = STILL_ACTIVE;
    GetExitCodeProcess(parent.hProcess, &parent_status);
    if (!parent_gone) {
        TerminateProcess(parent.hProcess, 99);
    }
    CloseHandle(parent.hProcess);
    std::string said;
    if (FILE* written = _wfopen(file, L"r")) {
        char text[32] = {};
        said = std::fgets(text, sizeof(text), written) != nullptr ? text : "";
        std::fclose(written);
    }
    DeleteFileW(file);
    ASSERT_TRUE(parent_gone) << "the parent did not exit";
    ASSERT_EQ(parent_status, 0u) << "the parent failed (its error output says why)";
    ASSERT_FALSE(said.empty()) << "the parent wrote no process id";
    const auto gone = Clock::now();
    HANDLE saver = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                               static_cast<DWORD>(std::stoul(said)));
    ASSERT_NE(saver, nullptr) << "the preview ended with its parent's start (process " << said
                              << ")";
    const bool ended = WaitForSingleObject(saver, 5000) == WAIT_OBJECT_0;
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - gone);
    DWORD status = STILL_ACTIVE;
    GetExitCodeProcess(saver, &status);
    if (!ended) {
        TerminateProcess(saver, 99);
    }
    CloseHandle(saver);
    ASSERT_TRUE(ended) << "the preview outlived its parent's process by 5 s";
    EXPECT_LE(took.count(), kOrphanTimeout.count()) << "ended " << took.count() << " ms after";
    EXPECT_EQ(status, 0u);
}

// Not run under Wine 8.0: the child appears, runs its fire (it pumps and presents) and ends with
// its parent, but its drawing never reaches any pixels. WINEDEBUG=+x11drv shows why: every
// device context of the child in the saver's process gets X drawable 0 (SET_DRAWABLE ... drawable
// 0; it seems Wine takes the child, which has no X window, for its own top), and each frame's
// BitBlt ends in a BadDrawable error that Wine ignores. The parent's X window is known in the
// saver's process (its __wine_x11_whole_window property reads the same there), but Wine does not
// fall back to it. So there is nothing to capture: the screen, GetDC(child) and GetDC(parent) in
// this process show the parent's white, PrintWindow(child) nothing; the same in a virtual
// desktop (explorer /desktop=...). Not checked on Windows itself.
TEST(SaverPreview, DISABLED_DrawsTheFireAtOnePixelCells) {
    ForgetCellSize();
    PreviewParent parent;
    ASSERT_NE(parent.hwnd, nullptr);
    Saver saver(PreviewLine(parent.hwnd));
    ASSERT_NE(parent.WaitForChild(saver), nullptr) << "no preview inside the parent";
    const Picture picture = WaitForFire(parent.ScreenArea());
    EXPECT_GT(FireShare(picture, 100, 112), 0.5) << "no fire at the bottom of the preview";
    EXPECT_EQ(FireShare(picture, 0, 20), 0.0) << "fire at the top of the preview";
    EXPECT_EQ(DrawnCellSize(picture), 1) << "the preview is not at one-pixel cells";
    ExpectRisingFire(picture);
}

// The box's text measured in the font message boxes use: every line whole (none wrapped to fit
// the box's width) and all of them inside the text's control (none cut off).
void ExpectTextFits(HWND box) {
    HWND label = GetDlgItem(box, 0xFFFF);
    ASSERT_NE(label, nullptr) << "no text in the box";
    wchar_t text[1024] = {};
    GetWindowTextW(label, text, 1024);
    RECT area;
    GetClientRect(label, &area);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, font);
    constexpr UINT kFlags = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX;
    RECT wrapped = area;
    DrawTextW(dc, text, -1, &wrapped, kFlags | DT_WORDBREAK);
    RECT whole = area;
    DrawTextW(dc, text, -1, &whole, kFlags);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    DeleteObject(font);
    EXPECT_EQ(wrapped.bottom, whole.bottom) << "a line wraps in a box " << area.right << " wide";
    EXPECT_LE(whole.right, area.right) << "the text is wider than the box";
    EXPECT_LE(whole.bottom, area.bottom) << "the text is cut off at the bottom";
}

// A message box that says what went wrong, then a non-zero status once it is dismissed.
void ExpectBoxAndStatus(const std::wstring& arguments, const wchar_t* caption,
                        const std::wstring& text_part, DWORD status) {
    SCOPED_TRACE(std::string(arguments.begin(), arguments.end()));
    Saver saver(arguments);
    HWND box = saver.WaitForWindow(L"#32770", caption);
    ASSERT_NE(box, nullptr) << "no message box";
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    EXPECT_NE(std::wstring(text).find(text_part), std::wstring::npos);
    ExpectTextFits(box);
    EXPECT_FALSE(saver.Ended(milliseconds(0))) << "ended before the box was dismissed";
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(saver.Ended(milliseconds(5000)));
    EXPECT_EQ(saver.Status(), std::optional<DWORD>(status));
}

TEST(SaverCommandLine, BadLineShowsWhatTheSaverAcceptsAndEndsWithStatus2) {
    for (const wchar_t* line : {L"/x", L"/p abc", L"/s 12"}) {
        ExpectBoxAndStatus(line, L"Zelvane Screen Saver", L"/p HWND", 2);
    }
}

TEST(SaverCommandLine, PreviewOfNoWindowSaysSo) {
    ExpectBoxAndStatus(L"/p 987654", L"Zelvane", L"987654 is not a window", 1);
}

TEST(SaverCommandLine, PasswordChangeDoesNothing) {
    Saver saver(L"/a 1234");
    ASSERT_TRUE(saver.Ended(milliseconds(10000)));
    EXPECT_EQ(saver.Status(), std::optional<DWORD>(0));
}

}  // namespace

// A Linux path reached through Wine's Z: drive.
std::wstring WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
        for (char& c : path) {
            c = c == '/' ? '\\' : c;
        }
    }
    return std::wstring(path.begin(), path.end());
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: zelvane_saver_tests <Zelvane.scr> [<zelvane_preview_parent>]\n");
        return 2;
    }
    saver_path = WindowsPath(argv[1]);
    if (argc > 2) {
        parent_path = WindowsPath(argv[2]);
    }
    return RUN_ALL_TESTS();
}
