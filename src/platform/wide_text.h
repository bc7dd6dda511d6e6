#pragma once

#include <string>
#include <string_view>

namespace vlm {

// Windows only: text between the program's UTF-8 and the UTF-16 of the system's wide calls.
std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

} // namespace vlm
