#include "model/ColFassade.h"

#include "scene/SzenenZustand.h"

ColFassade::Zeiger ColFassade::Add(const std::string& sKey)
{
    auto fassade = ObjektSammlung<CFassade>::Add(sKey);
    fassade->Index = Count();
    return fassade;
}

void ColFassade::AlleLoeschen()
{
    // The facades and their elements stay: the segment's model reuses them. The wall parts leave
    // the elements' lists here; their objects go with the segment's rebuild.
    for (std::int32_t f = Count(); f >= 1; --f) {
        CFassade& fassade = *Item(f);
        for (const auto& element : fassade.Fassadenelemente) {
            element->FensterObjekteLoeschen(Szene().Preview1);
            element->IdsVergessen();
            element->Einzelteile = ColEinzelteil{};
        }
        fassade.TraufID = 0;
        fassade.TraufID2 = 0;
        fassade.FassadenelementBegrenzungenLoeschen(Szene().Preview1);
    }
}

void ColFassade::AlleVergessen()
{
    for (const auto& fassade : *this) fassade->IdsVergessen();
}
