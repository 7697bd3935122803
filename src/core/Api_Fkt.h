#pragma once
// Key filter of the number boxes: lets through digits, one decimal separator ("," or "."), one
// minus and Backspace; Enter moves on to the next control. Run for each key typed into a box.
#include <cstdint>
#include <string_view>

class QLineEdit;
class QWidget;

namespace Api_Fkt {

// Filters KeyAscii (a character code) typed into `box`; 0 drops the key. Enter (13) is always
// dropped and moves the focus to `next` when one is given; Backspace (8) passes. The last
// argument has no effect (callers pass true or false). `box` may be nullptr (an empty box).
void ZahlenEingabeFiltern(std::int16_t& KeyAscii, QLineEdit* box, QWidget* next, bool);

// The filter's decision without a widget: the key as it passes, or 0. `text` is the box's
// current text; with the whole text selected the key replaces it, so a separator or minus
// already in it does not count.
std::int16_t ZahlenTasteFiltern(std::int16_t KeyAscii, std::string_view text, bool ganzerTextMarkiert);

} // namespace Api_Fkt
