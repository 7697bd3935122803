// Stands in for the roof ventilation flaps while they are not linked: a roof field gets its glass
// when the segment has glass, and no flap. The flap routine's own definition replaces this one.
#include "core/Funktionen.h"
#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"

__attribute__((weak)) void CSegment::LueftungsklappeEinbauen(std::int32_t nr, std::int32_t einbauen)
{
    if (nr == 0 || einbauen >= 1 || MitGlas == 0 || !TALV || !Szene().O2cConst) return;
    Einzelteile.ErzeugeGlas(TALV->TexturDateinameGlasDach, TALVDeklarationen::TexturPfad, TALV->GlasTransparenzDach,
                            *Szene().O2cConst, SzenenObjekt::Hauptansicht("LueftungsklappeEinbauen"),
                            Teilart::GlasLueftungsklappe(nr), DachFeldPolys.Item(nr));
}
