// The cell size in the registry. What counts as a usable value is the portable rule's
// (CellSizeFromStore); this file only says what the registry held.
#include "platform/win32/saver_settings.h"

#include <windows.h>

#include <string>

#include "app/saver/cell_size.h"
#include "platform/shared/platform_error.h"
#include "platform/win32/wide.h"

namespace zelvane {
namespace {

// Reading and storing share only this key and value; nothing is cached, so each read asks the
// registry again. ReadStored reports what it found, and CellSizeFromStore turns that into a size.
// A failed store is thrown with SystemMessage's text.
constexpr const wchar_t* kKey = L"Software\\Zelvane\\Screen Saver";
constexpr const wchar_t* kValue = L"CellSize";

// Takes the status as an argument because registry calls return their error. The full stop goes
// too, since the code follows: "Access is denied." with status 5 becomes "Access is denied (code
// 5)".
std::string SystemMessage(LSTATUS status) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : L"";
    // FormatMessageW allocated the buffer, so it is freed here; after a failure the pointer is
    // still null, which LocalFree accepts.
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return ToUtf8(message) + " (code " + std::to_string(status) + ")";
}

StoredCellSize ReadStored() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return {};
    }
    DWORD type = REG_NONE;
    DWORD value = 0;
    // Goes in as the buffer's capacity and comes back as the number of bytes the value holds.
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegQueryValueExW(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A value too large for a DWORD is there, but no number.
    if (status == ERROR_MORE_DATA) {
        return {true, false, 0};
    }
    if (status != ERROR_SUCCESS) {
        return {};
    }
    // Success alone does not prove a number: the string "5" with its terminator also fills four
    // bytes, and only the type tells it apart.
    return {true, type == REG_DWORD && size == sizeof(value), value};
}

}  // namespace

std::int16_t ReadCellSize() {
    return CellSizeFromStore(ReadStored());
}

void StoreCellSize(std::int16_t cell_size) {
    HKEY key = nullptr;
    // Opens the key or creates it, so the first store needs no preparation. If this fails, the
    // write is skipped and its status reaches the throw below.
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        const auto value = static_cast<DWORD>(cell_size);
        status = RegSetValueExW(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                sizeof(value));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) {
        throw PlatformError("cannot store the flame size: " + SystemMessage(status));
    }
}

}  // namespace zelvane
