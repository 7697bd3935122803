/*
 * Decides, without a widget, whether a key typed into a number box passes.
 */
#include "core/Api_Fkt.h"

#include <string>

namespace Api_Fkt {
namespace {
constexpr std::int16_t kRueckschritt = 8;
} // namespace

std::int16_t ZahlenTasteFiltern(std::int16_t KeyAscii, std::string_view text, bool ganzerTextMarkiert)
{
    if (KeyAscii == TasteEnter) return 0;
    if (KeyAscii == kRueckschritt) return KeyAscii;
    // Either "," or "." counts as the one separator, so with "1,5" in the box a "." is refused.
    bool hatTrenner = text.find_first_of(",.") != std::string_view::npos;
    bool hatMinus = text.find('-') != std::string_view::npos;
    // Selected text is replaced by the key, so with "-1,5" fully selected, "-" and "," are
    // accepted again.
    if (ganzerTextMarkiert) hatTrenner = hatMinus = false;

    const bool ziffer = KeyAscii >= '0' && KeyAscii <= '9';
    const bool trenner = KeyAscii == ',' || KeyAscii == '.';
    const bool minus = KeyAscii == '-';
    if (!ziffer && !trenner && !minus) return 0;
    if (trenner && hatTrenner) return 0;
    if (minus && hatMinus) return 0; // where the minus stands is not checked
    return KeyAscii;
}

} // namespace Api_Fkt
