/*
 * Turns settings text into UTF-8. asUtf8 first runs isValidUtf8 over the bytes and returns them
 * unchanged when they pass. Otherwise windows1252ToUtf8 maps each byte to one code point and
 * appendUtf8 encodes it: bytes 0x80 to 0x9F go through kHigh, every other byte keeps its own
 * value. Every code point produced fits in 16 bits, so appendUtf8 never needs more than three
 * bytes.
 */
#include "platform/ini/Windows1252.h"

#include <cstdint>

namespace platform::ini {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // Two-byte form for code points below 0x800, e.g. 0xE9 gives 0xC0|3 = 0xC3 and 0x80|0x29 =
        // 0xA9.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Length of the sequence that starts with lead and the smallest code point it may encode.
bool sequenceShape(unsigned char lead, int& length, std::uint32_t& minimum)
{
    // Lead bytes 0xC0 and 0xC1 are left out because they could only encode values below 0x80
    // (overlong), and leads from 0xF5 up would start values above U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; minimum = 0x80; return true; }
    if (lead >= 0xE0 && lead <= 0xEF) { length = 3; minimum = 0x800; return true; }
    if (lead >= 0xF0 && lead <= 0xF4) { length = 4; minimum = 0x10000; return true; }
    return false;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) { ++i; continue; }
        int length = 0;
        std::uint32_t minimum = 0;
        // A sequence cut off by the end of the input fails here, before any continuation byte is
        // read past the end.
        if (!sequenceShape(lead, length, minimum) || i + length > bytes.size()) return false;
        // Keeps the payload bits of the lead: 0x1F for length 2, 0x0F for 3, 0x07 for 4. For C3 A9
        // that gives 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Catches what the shape test cannot, e.g. E0 80 80 decodes to 0, below the minimum of
        // 0x800.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Only a capacity hint: ASCII stays one byte, and an eighth extra covers some multi-byte
    // characters.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        appendUtf8(out, b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : b);
    }
    return out;
}

std::string asUtf8(std::string_view bytes)
{
    // Pure ASCII, and any 1252 text that happens to form valid UTF-8, is returned as it is.
    return isValidUtf8(bytes) ? std::string(bytes) : windows1252ToUtf8(bytes);
}

} // namespace platform::ini
