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
    for (const auto& fassade : *this) {
        fassade->IdsVergessen();
        for (const auto& element : fassade->Fassadenelemente) element->Einzelteile = ColEinzelteil{};
    }
}

void ColFassade::Move(std::int32_t Quelle, std::int32_t Ziel)
{
    const auto quelle = Item(Quelle);
    const auto ziel = Item(Ziel);
    if (quelle == ziel) return;
    for (const auto& e : quelle->Fassadenelemente) {
        CFassadenelement& neu = *ziel->Fassadenelemente.Add();
        neu.Breite = e->Breite;
        neu.DachSeitenElement = e->DachSeitenElement;
        neu.doppelschraeg = e->doppelschraeg;
        neu.Hoehe = e->Hoehe;
        neu.hoehe_links = e->hoehe_links;
        neu.Glas_m2 = e->Glas_m2;
        neu.hoehe_rechts = e->hoehe_rechts;
        neu.Holz_lfdm = e->Holz_lfdm;
        neu.Holz_m3 = e->Holz_m3;
        neu.Holz_n = e->Holz_n;
        neu.ID_aco = e->ID_aco;
        neu.schraeg = e->schraeg;
        neu.Typ = e->Typ;
        neu.wx = e->wx;
        neu.wx2 = e->wx2;
        neu.wz = e->wz;
        neu.X = e->X;
        neu.Y = e->Y;
        neu.Z = e->Z;
    }
    quelle->Fassadenelemente = ColFassadenelement{};
}
