#pragma once
// Small services shared by the scene builders: the program's mesh constructor, the name counter
// of generated objects, and the report of a build that failed. A failed build is reported and
// the part stays without an object; the rebuild that asked for it goes on.
#include "platform/common/TalvError.h"

#include <cstdint>
#include <functional>
#include <string>

class ColPunkt;
class O2cArea;
class O2cAreaConstructor;

namespace SzenenDienste {

// The program's mesh constructor, as the start-up handed it to the scene state. Throws TalvError
// when none is set; the scene never makes a constructor of its own while building.
O2cAreaConstructor& Konstruktor();

// The program's one mesh constructor is owned here, where the meshes are built: the start-up
// makes it and hands it to the scene state, the end sequence frees it after the windows are
// gone. Making it again replaces the one before.
void KonstruktorAnlegen();
void KonstruktorFreigeben();

// Turns a builder's faces into one object of its player (O2cArea::CreateObject) and returns the
// id. Every scene builder creates its objects through here, so that a test can stand in for a
// library that refuses (id 0 or -1) or fails (throws).
std::int32_t ObjektErzeugen(O2cArea& builder, const std::string& name, std::int32_t art);
using Erzeuger = std::function<std::int32_t(O2cArea& builder, const std::string& name, std::int32_t art)>;
// Installs a stand-in (empty: the library itself); returns the one installed before.
Erzeuger SetzeErzeuger(Erzeuger erzeuger);

// The texture file of a conservatory material: TexturPfad, the file name of the last of the first
// anzahl rows of the texture table whose name is material, and ".BMP"; "" when no row has that
// name. A count beyond the table searches what is there.
std::string TexturDatei(const std::string& material, std::int32_t anzahl);

// Raises DynHolzCounter by one and returns the new value. At the largest 32-bit value the counter
// starts again at 0 and a TalvError (overflow) is raised for the build that hit it, so the next
// build gets a name again and nothing overflows.
std::int32_t ZaehlerErhoehen();

// The decimal digits of a counter value, no leading zeros or blanks.
std::string Name(std::int32_t zaehler);

// Shows "Error Nr. <n> : <description> from: <source> in: <prozedur>()" once: the same text is
// not shown again until NeuerDurchlauf, so a rebuild in which every part fails the same way
// shows one message, not hundreds.
void FehlerMelden(const TalvError& fehler, const std::string& prozedur);
// Shows a user message (already translated) with the same once-only rule.
void HinweisMelden(const std::string& text, const std::string& titel);
// Forgets the messages shown, so that the next failure is reported again (the rebuild of the
// conservatory calls it when it begins).
void NeuerDurchlauf();

// Raises an overflow error when a computed value is not a finite number or does not fit the
// single precision in which the mesh library takes it (an overflow or an invalid operation in
// the geometry), so that no broken mesh reaches the player.
void PruefeZahl(double wert, const char* quelle);
// The same for every position and texture coordinate of a point list.
void PruefePunkte(const ColPunkt& punkte, const char* quelle);

} // namespace SzenenDienste
