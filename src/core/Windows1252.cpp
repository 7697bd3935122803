#include "core/Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 … 0x9F; the free bytes map to the control character of their own
// number.
constexpr std::array<char32_t, 32> kObererBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80 … 87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88 … 8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90 … 97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98 … 9F
};

void utf8Anhaengen(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte for code point c, or -1 when the code page has none.
int byteFuer(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kObererBlock.size(); ++i)
        if (kObererBlock[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at pos; advances pos. Returns -1 for a broken sequence (pos then
// stands after its first byte).
std::int32_t naechsterCodepunkt(std::string_view text, std::size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(text[pos++]);
    if (b0 < 0x80) return b0;
    int folge = 0;
    std::int32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) folge = 1, c = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) folge = 2, c = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) folge = 3, c = b0 & 0x07;
    else return -1;
    const std::size_t anfang = pos;
    for (int i = 0; i < folge; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            pos = anfang;
            return -1;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    static constexpr std::int32_t kKleinste[] = {0, 0x80, 0x800, 0x10000};
    if (c < kKleinste[folge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    return c;
}

} // namespace

namespace Windows1252 {

std::string NachUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        utf8Anhaengen(out, b >= 0x80 && b < 0xA0 ? kObererBlock[b - 0x80] : static_cast<char32_t>(b));
    }
    return out;
}

std::string AusUtf8(std::string_view text, bool* ersetzt)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = naechsterCodepunkt(text, pos);
        const int b = c < 0 ? -1 : byteFuer(static_cast<char32_t>(c));
        if (b < 0) {
            out += '?';
            if (ersetzt) *ersetzt = true;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

} // namespace Windows1252
