#pragma once
// Key filter of the number boxes: lets through digits, one decimal separator ("," or "."), one
// minus and Backspace. The filter run on a box (ZahlenEingabeFiltern, which also moves on to the
// next control with Enter) lives in ui/common/Api_FktDialoge.h.
#include <cstdint>
#include <string_view>

namespace Api_Fkt {

// The key that moves on to the next control; it never reaches the box.
constexpr std::int16_t TasteEnter = 13;

// The filter's decision without a widget: the key as it passes, or 0. `text` is the box's
// current text; with the whole text selected the key replaces it, so a separator or minus
// already in it does not count.
std::int16_t ZahlenTasteFiltern(std::int16_t KeyAscii, std::string_view text, bool ganzerTextMarkiert);

} // namespace Api_Fkt
