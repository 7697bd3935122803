#pragma once
// Conservatories for the construction export built by hand, without any segment model: a chain of
// named segments with exactly the values, parts and facade elements a test gives them. The
// two-segment conservatory is the one of the golden files that the outside check compares.
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/Positionswerte.h"
#include "scene/ColEinzelteil.h"

#include <memory>
#include <string>

namespace wkxtest {

// Appends a segment at the right end of the chain.
inline SegmentZeiger Anhaengen(CWintergarten& wg, const std::string& modell)
{
    auto s = wg.Segmente.Add();
    s->Bezeichnung = modell;
    s->wo = "rechts";
    s->TALV = &wg;
    if (const auto r = wg.RechtsAussen.lock()) {
        r->Rechtsdaneben = s;
        s->Linksdaneben = r;
    } else {
        wg.LinksAussen = s;
    }
    wg.RechtsAussen = s;
    return s;
}

// A part of the given kind along the axis from (x1, y1, z1) to (x2, y2, z2).
inline std::shared_ptr<CEinzelteil> Teil(ColEinzelteil& liste, const std::string& art, double x1, double y1,
                                         double z1, double x2, double y2, double z2)
{
    auto t = liste.Add();
    t->Art = art;
    t->x1 = x1, t->y1 = y1, t->z1 = z1, t->x2 = x2, t->y2 = y2, t->z2 = z2;
    return t;
}
// A part of that length along X.
inline std::shared_ptr<CEinzelteil> Teil(ColEinzelteil& liste, const std::string& art, double laenge, double y = 0)
{
    return Teil(liste, art, 0, y, 0, laenge, y, 0);
}

// A facade element holding position id; a rectangle unless the heights differ.
inline std::shared_ptr<CFassadenelement> Element(CFassade& fassade, std::int32_t id, double hoeheLinks,
                                                 double hoeheRechts)
{
    auto e = fassade.Fassadenelemente.Add();
    e->Fassade = &fassade;
    e->indx = fassade.Fassadenelemente.Count();
    e->ID_Position = id;
    e->hoehe_links = hoeheLinks, e->hoehe_rechts = hoeheRechts;
    e->Polypunkte.Add(1, 0, 0), e->Polypunkte.Add(0, 0, 0);
    e->Polypunkte.Add(0, 0, hoeheLinks), e->Polypunkte.Add(1, 0, hoeheRechts);
    return e;
}

// A floor outline of w × t metres (the first four main points).
inline void Boden(CSegment& s, double w, double t)
{
    s.AddPunkt(0, 0, 0), s.AddPunkt(w, 0, 0), s.AddPunkt(w, -t, 0), s.AddPunkt(0, -t, 0);
    s.AnzFussbodenPunkte = 4;
}

// The golden conservatory: "1. Grundmodell" and "Modell 2" turned by 30 degrees, with profiles
// whose names need Windows-1252, a window position, parts to merge and a floor.
inline std::shared_ptr<CWintergarten> ZweiSegmente()
{
    auto wg = std::make_shared<CWintergarten>();
    wg->Profilsystem = "Holz 68";
    wg->Profil_Sparren = "Sparren 60x140", wg->DachSparren_b = 0.06, wg->DachSparren_h = 0.14, wg->DachSparren_p = 21.5;
    wg->Profil_Randsparren = "Randsparren 80x140", wg->RandSparren_b = 0.08, wg->RandSparren_h = 0.14;
    wg->Profil_Gratsparren = "Gratsparren 80x160", wg->GratSparren_b = 0.08, wg->GratSparren_h = 0.16;
    wg->Profil_Kehlsparren = "Kehlsparren 80x160", wg->KehlSparren_b = 0.08, wg->KehlSparren_h = 0.16;
    wg->Profil_Pfosten = "Pfosten 80x68", wg->Fassaden_Pfosten_b = 0.08, wg->Fassaden_Pfosten_h = 0.068;
    wg->Profil_Fensterrahmen = "Fensterrahmen 60x68", wg->Fassaden_Rahmen_b = 0.06, wg->Fassaden_Rahmen_d = 0.068;
    wg->Profil_Fluegelrahmen = "Flügelrahmen 72x68", wg->Fassaden_Fluegelrahmen_b = 0.072;
    wg->Fassaden_Fluegelrahmen_d = 0.068, wg->Ueberschlag = 0.012, wg->Falztiefe = 0.0185;
    wg->Profil_Wandanschluss = "Wandanschluss 60x140", wg->Wandanschluss_b = 0.06, wg->Wandanschluss_h = 0.14;
    wg->Profil_DachRiegel = "Dachriegel 50x100", wg->DachRiegel_b = 0.1, wg->DachRiegel_h = 0.05;
    wg->Profil_Traufe = "Traufe 100x140", wg->Traufe_b = 0.1, wg->Traufe_h = 0.14, wg->Traufe_p = 49;
    wg->Profil_Stuetze = "Stütze 100x100", wg->Stuetzen_b = 0.1, wg->Stuetzen_d = 0.1, wg->Stuetzen_p = 38.5;
    wg->Profil_Sprosse = "Sprosse 22x18", wg->Fassaden_Sprossen_b = 0.018, wg->Fassaden_Sprossen_h = 0.022;
    wg->Profil_Riegel = "Riegel 80x68", wg->Fassaden_Riegel_b = 0.068, wg->Fassaden_Riegel_h = 0.08;

    auto a = Anhaengen(*wg, "1. Grundmodell");
    a->Breite = 3.2, a->Tiefe = 2.5005, a->Fronthoehe = 2.2, a->Wandhoehe = 3, a->Dachueberstand = 0.15;
    a->TeilungBreite = 3, a->TeilungTiefe = 2, a->EndstuetzeL = true;
    a->MitTraufe = a->MitGlas = a->MitRegenrinne = a->MitWandanschluss = a->MitFussboden = 1;
    a->AnschlussLWz = 180, a->AnschlussRWz = 90;
    a->Lueftungsklappen.Add(0), a->Lueftungsklappen.Add(2);
    Boden(*a, 3.2, 2.5);
    Teil(a->Einzelteile, Teilart::Sparren, 3.0);
    Teil(a->Einzelteile, Teilart::Sparren, 3.005, 1);
    Teil(a->Einzelteile, Teilart::Abdeckung(Teilart::Sparren), 3.0);
    Teil(a->Einzelteile, Teilart::Traufe, 3.2);
    Teil(a->Einzelteile, Teilart::Stuetze, 0, 0, 0, 0, 0, 2.2);
    Teil(a->Einzelteile, Teilart::Glas, 1.0)->glasflaeche = 2.345f;
    Teil(a->Einzelteile, Teilart::Lueftungsklappe(2), 1.0);
    auto fassade = a->Fassaden.Add();
    Element(*fassade, 7, 2.2, 2.2);
    Element(*fassade, 0, 2.2, 2.2);

    auto b = Anhaengen(*wg, "Modell 2");
    b->Breite = 2.5, b->Tiefe = 2.5005, b->TiefeDerSchraege = 0.8, b->Fronthoehe = 2.2, b->Wandhoehe = 3;
    b->TeilungBreite = 2, b->TeilungTiefe = 2, b->EndstuetzeR = true, b->MitGlas = 1;
    b->AnschlussLWz = 300, b->AnschlussRWz = 0, b->VersatzNachVorneVonLinksAus = 0.25;
    Boden(*b, 2.5, 1.0);
    Teil(b->Einzelteile, Teilart::Sparren, 3.02);
    // The post shared with the first segment is listed once.
    Teil(b->Einzelteile, Teilart::Stuetze, 0, 0, 0, 0, 0.005, 2.2);
    return wg;
}

// The offer row of the golden conservatory's position.
inline Positionswerte::Zeilen ZweiSegmentePositionen()
{
    Positionswerte::Zeilen z;
    z[7] = {"Fenster 1-flg.\nDreh-Kipp", 1230, 1480.5, 845.126, true};
    return z;
}

} // namespace wkxtest
