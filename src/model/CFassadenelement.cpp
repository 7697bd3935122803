// Facade elements: their red marking, their wall base and the ids of their objects.
#include "model/CFassadenelement.h"

#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"
#include "model/ModellUmgebung.h"
#include "scene/FunktionenMarkierung.h"
#include "scene/SzenenDienste.h"

#include <algorithm>

// Only Preview1 gets the marking; without it no marking is made and 0 is returned, yet
// MarkierungVersteckt is still cleared, and a non-positive id from the marking call is also
// reported as 0.
std::int32_t CFassadenelement::MarkierungDarstellen()
{
    std::int32_t id = 0;
    if (O2CPlayer* player = Szene().Preview1) id = Funktionen::MarkierungDynamisch2(*player, Polypunkte, 0, 0);
    ModellUmgebung::Aktuell().MarkierungVersteckt = false;
    return id > 0 ? id : 0;
}

std::string CFassadenelement::MauerwerkTexturDatei(const std::string& material)
{
    using namespace TALVDeklarationen;
    // The bound is the smaller of the configured count and the table's last index, so a count
    // above the table size never reads past it; row 0 is skipped. Example: AnzahlMauerwerkTexturen
    // 12 with 10 rows gives letzte 9.
    const auto letzte = std::min<std::int32_t>(AnzahlMauerwerkTexturen, std::int32_t(MauerwerkTexturen.size()) - 1);
    std::string datei;
    // The loop does not stop at a match, so the last matching row wins.
    for (std::int32_t i = 1; i <= letzte; ++i)
        if (MauerwerkTexturen[std::size_t(i)][0] == material) datei = MauerwerkTexturen[std::size_t(i)][1] + ".BMP";
    return datei;
}

std::string CFassadenelement::MauerwerkTexturPfad() { return TALVDeklarationen::TexturPfad + "Mauerwerk/"; }

void CFassadenelement::MauerEinbauen(float Breite, float HoeheLinks, float HoeheRechts, bool linksinnen, bool rechtsinnen)
{
    static const std::string quelle = "CFassadenelement.MauerEinbauen";
    // A zero width or height returns before any field is written, so the earlier wall sizes stay.
    if (Breite == 0 || Hoehe == 0) return;
    const CWintergarten& wg = CFassade::WintergartenVon(Fassade);
    // The outline is required only when a wall material is set; without one, the sizes below are
    // still stored and no part is built.
    if (!wg.Material_Wand.empty() && Polypunkte.Count() < 2)
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Das Element hat keinen Umriss für den Mauersockel."), quelle);
    MauerDicke = Breite;
    MauerHoeheLinks = HoeheLinks;
    MauerHoeheRechts = HoeheRechts;
    if (wg.Material_Wand.empty()) return;

    O2CPlayer& player = SzenenObjekt::Hauptansicht(quelle);
    O2cAreaConstructor& konstruktor = SzenenDienste::Konstruktor();
    const std::string datei = MauerwerkTexturDatei(wg.Material_Wand);
    const std::string pfad = MauerwerkTexturPfad();
    const auto& p1 = *Polypunkte.Item(1); // bottom at the right end: the axis starts there
    const auto& p2 = *Polypunkte.Item(2);
    // The start of the axis is the element's right end, so "linksinnen" keeps the start short.
    const float verlaengerung = float(wg.Stuetzen_b / 2);
    // Each end not marked as inside is extended by half the post width; with Stuetzen_b 0.1 that
    // is 0.05 at that end.
    const float anfang = linksinnen ? 0.0f : verlaengerung;
    const float ende = rechtsinnen ? 0.0f : verlaengerung;
    // Two halves, one on each side of the axis.
    for (const std::int32_t seite : {2, 0}) {
        const std::int32_t id = Einzelteile.Erzeugen(
            p1.X, p1.Y, 0, p2.X, p2.Y, 0, MauerDicke / 2, MauerHoeheLinks, 0, 0, 0, seite, seite, 0, 0, datei, pfad, 1.0,
            konstruktor, player, Teilart::Mauer, 0, float(wg.MauerTexturSkalierung), anfang, ende, MauerHoeheRechts, 0, 0, 0);
        // A refused build was reported by the part; it keeps no id that could name another object.
        if (id <= 0) Einzelteile.Item(Einzelteile.Count())->ID = 0;
    }
}

void CFassadenelement::MauerAusbauen()
{
    // The loop runs backwards so that Remove(i) shifts only entries that were already visited.
    for (std::int32_t i = Einzelteile.Count(); i >= 1; --i) {
        const auto teil = Einzelteile.Item(i);
        if (teil->Art != Teilart::Mauer) continue;
        SzenenObjekt::Loeschen(nullptr, teil->ID);
        Einzelteile.Remove(i);
    }
}

void CFassadenelement::FensterObjekteLoeschen(O2CPlayer* player)
{
    for (std::int32_t id : O2Cids) SzenenObjekt::Loeschen(player, id);
    // Clearing after deleting makes a second call delete nothing.
    O2Cids.clear();
}

void CFassadenelement::FensterEntfernen(O2CPlayer* player)
{
    FensterObjekteLoeschen(player);
    SzenenObjekt::Loeschen(player, ID_aco);
    ID_Position = Typ = AnzFelder = 0;
    KostenBauteile.reset();
    FelderDesFensters.reset();
}

void CFassadenelement::IdsVergessen()
{
    ID_aco = 0;
    O2Cids.clear();
    // Only the ids are zeroed; the wall parts stay in Einzelteile.
    for (const auto& teil : Einzelteile) teil->ID = 0;
}
