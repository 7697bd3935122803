#pragma once
// Two small mesh generators for the dimension lines: a flat textured rectangle (the plate that
// shows a dimension number) and an eight-sided black tube with open ends (the bar and the end
// ticks). Each builds its mesh around its own origin through a mesh constructor that is already
// bound to player, then shows the object, moves it to (x, y, z) and turns it. Objects are named
// "Subobj" followed by the raised DynHolzCounter.
#include <cstdint>
#include <string>

class O2CPlayer;
class O2cAreaConstructor;

namespace O2cGenFuncs {

// A breite × hoehe rectangle lying at local z = −dicke/2, texture coordinates
// ((ou + w)·su … ou·su, ov·sv … (ov + h)·sv), u and v exchanged when achsenTauschen. Turned about
// Z, then X, then Y. Returns the id, or 0 when the creation was refused (then no player call).
std::int32_t ErzeugeTexturRechteck(O2CPlayer& player, O2cAreaConstructor& konstruktor, double x, double y,
                                   double z, double breite, double hoehe, double dicke, double drehungX,
                                   double drehungY, double drehungZ, const std::string& texturDatei,
                                   double skalierungU, double skalierungV, double versatzU, double versatzV,
                                   bool achsenTauschen);

// A tube of the given length along local X whose eight long edges lie radius from the axis, the
// first at (y, z) = (−radius, 0). Turned about Z, then Y, then X. Returns the id, or 0.
std::int32_t ErzeugeRohr(O2CPlayer& player, O2cAreaConstructor& konstruktor, double x, double y, double z,
                         double laenge, double radius, double drehungX, double drehungY, double drehungZ);

} // namespace O2cGenFuncs
