// Stand-ins for the builder's later steps until their modules are merged: the accessory walk,
// the 3D rendering and the dimension chains do nothing here.
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

void CFenster::Aktualisieren(O2CPlayer* preview, O2cAreaConstructor* o2cKonstruktor)
{
    (void)preview, (void)o2cKonstruktor;
}

namespace FeDiFunktionen {

void FensterZubehoerAufbauen(CFenster& fenster, platform::db::Recordset& zubehoer, std::int32_t positionsId)
{
    (void)fenster, (void)zubehoer, (void)positionsId;
}

void MasskettenZeichnen() {}

} // namespace FeDiFunktionen
