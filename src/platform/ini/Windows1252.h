#pragma once
// Settings files of older installations were written in the Windows code page 1252; the program
// keeps text as UTF-8. These turn such bytes into UTF-8.
#include <string>
#include <string_view>

namespace platform::ini {

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// Every byte taken as a Windows-1252 character; the five bytes that code page leaves unassigned
// become the control characters of the same number, as Windows does.
std::string windows1252ToUtf8(std::string_view bytes);

// Valid UTF-8 stays as it is, anything else is taken as Windows-1252.
std::string asUtf8(std::string_view bytes);

} // namespace platform::ini
