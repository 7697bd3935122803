#pragma once
// The layout of a regular facade from points of its own segment: its outline, its elements with
// their walls and windows, and the boundary posts.
#include <cstdint>

class CSegment;
class CFassade;

namespace Fassadenlayout {

// p1 bottom right, p2 bottom left, p3 above p2, p4 the next top point to the right, p5 and p6
// two further top points (0 = none). With p1 … p4 all 0 the stored outline stays and only the
// elements are laid out again. Reached through CSegment::FassadenAbmessungenAktualisieren.
void Anwenden(CSegment& segment, CFassade& Fassade, std::int32_t p1, std::int32_t p2, std::int32_t p3,
              std::int32_t p4, std::int32_t p5, std::int32_t p6);

} // namespace Fassadenlayout
