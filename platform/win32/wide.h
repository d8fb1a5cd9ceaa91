// Text for and from the system's wide-character calls: the program's strings are UTF-8.
#pragma once

#include <string>

namespace zelvane {

std::wstring Widen(const std::string& text);
std::string ToUtf8(const std::wstring& text);

}  // namespace zelvane
