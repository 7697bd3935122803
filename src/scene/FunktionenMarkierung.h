#pragma once
// Two flat polygon objects of the 3D view made from one outline: the coloured marking that
// highlights a segment, a facade element or a roof field, and the textured floor plate of a
// segment. Both bind the program's mesh constructor to the player they are given.
#include <cstdint>
#include <string>

class ColPunkt;
class O2CPlayer;

namespace Funktionen {

// Red marking (farbe 0) or one of farbe (red + 256·green + 65536·blue), untextured, moved by
// zVerschiebung along Z when that is not 0. Returns the new object's id, or 0 when none was
// made (a refused creation or a failure, which is reported once).
std::int32_t MarkierungDynamisch2(O2CPlayer& player, const ColPunkt& umriss, std::int32_t farbe,
                                  double zVerschiebung);

// The floor plate over the outline with the texture of the conservatory's floor material (two
// texture units per metre). Returns the id, or 0 when the material has no texture, the creation
// was refused or the build failed (reported once). The outline is recorded for the export.
std::int32_t FussbodenDynamisch(O2CPlayer& player, const ColPunkt& umriss);

// The texture file of the conservatory's floor material: the last row of the floor texture
// table whose name equals it exactly; "" when none does.
std::string FussbodenTextur();

} // namespace Funktionen
