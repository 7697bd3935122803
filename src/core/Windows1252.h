#pragma once
// The single-byte Windows code page 1252 of the template files and of settings files from older
// installations, converted to and from the UTF-8 text the program keeps. Our own table: the
// code page differs from Latin-1 only in 0x80 … 0x9F.
#include <string>
#include <string_view>

namespace Windows1252 {

// One Unicode code point per byte. The five bytes the code page leaves free (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, as Windows reads them, so they
// survive a round trip.
std::string NachUtf8(std::string_view bytes);

// One byte per character. A character the code page cannot hold, and a byte that is no valid
// UTF-8, becomes "?"; *ersetzt (when given) is set to true then and left alone otherwise.
std::string AusUtf8(std::string_view text, bool* ersetzt = nullptr);

} // namespace Windows1252
