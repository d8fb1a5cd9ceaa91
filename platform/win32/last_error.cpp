// Start-up failures, in the system's words where it has any.
#include "platform/win32/last_error.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zelvane {
namespace {

// The system's text for `code` in UTF-8, without the line break it ends with; empty when it
// has none.
std::string SystemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        return {};
    }
    std::wstring wide(text, length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
        wide.pop_back();
    }
    return ToUtf8(wide);
}

}  // namespace

void ThrowLastError(const std::string& what) {
    const DWORD code = GetLastError();
    if (code == ERROR_SUCCESS) {
        throw PlatformError(what + ": the system gave no reason");
    }
    std::string text = SystemText(code);
    if (text.empty()) {
        text = "the system refused";
    }
    throw PlatformError(what + ": " + text + " (system error " + std::to_string(code) + ")");
}

}  // namespace zelvane
