#pragma once
// The key filter of the number boxes run on a box: reads the box, and Enter moves on to the next
// control. Run for each key typed into a box.
#include <cstdint>

class QLineEdit;
class QWidget;

namespace Api_Fkt {

// Filters KeyAscii (a character code) typed into `box`; 0 drops the key. Enter (13) is always
// dropped and moves the focus to `next` when one is given; Backspace (8) passes. The last
// argument has no effect (callers pass true or false). `box` may be nullptr (an empty box).
void ZahlenEingabeFiltern(std::int16_t& KeyAscii, QLineEdit* box, QWidget* next, bool);

} // namespace Api_Fkt
