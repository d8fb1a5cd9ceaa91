// UTF-8 to UTF-16 and back, as the system's wide-character calls want it and give it.
#include "platform/win32/wide.h"

#include <windows.h>

namespace zelvane {

// Each direction calls the system twice: first without a buffer to learn the length, then to fill
// a string of that length. Empty text returns early because these calls fail on a zero length.
std::wstring Widen(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int wide_size = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wide_size);
    return wide;
}

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    // The explicit length excludes the terminator, so none is counted or written into the result.
    const int size = static_cast<int>(text.size());
    const int narrow_size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(narrow_size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), narrow_size, nullptr,
                        nullptr);
    return narrow;
}

}  // namespace zelvane
