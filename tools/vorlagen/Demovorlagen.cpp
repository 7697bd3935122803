#include "Demovorlagen.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Inilesen.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "model/Knotenwahl.h"
#include "model/SegmentModelle.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/db/Connection.h"
#include "platform/common/TalvError.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "programm/Programmaufbau.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "scene/SzenenZustand.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/VorlagenDatei.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>

namespace T = TALVDeklarationen;

namespace Demovorlagen {

namespace {

// Every bar, glass, post and eaves switch on, as a customer would order it.
void vollAusgestattet(CSegment& s)
{
    s.MitGlas = s.MitZwischenStuetzen = s.MitGratsparren = s.MitTraufe = s.MitWandanschluss = 1;
    s.MitRandsparrenLinks = s.MitRandsparrenRechts = s.MitFussboden = 1;
    s.EndstuetzeL = s.EndstuetzeR = true;
}

void alleAusstatten(CWintergarten& wg)
{
    for (const auto& s : wg.Segmente) vollAusgestattet(*s);
}

// The hipped pieces keep the lean-to's depth and slope down to their own outer depth.
void walmstueck(CSegment& s, double tiefe)
{
    const bool rechtsAmEnde = s.wo == "rechts";
    s.Tiefe = tiefe;
    s.TiefeRechts = rechtsAmEnde ? 2.5 : tiefe, s.TiefeLinks = rechtsAmEnde ? tiefe : 2.5;
    s.BreiteDerSchraegeLinks = s.BreiteDerSchraegeRechts = 1;
    s.TeilungBreiteLinks = s.TeilungBreite = s.TeilungBreiteRechts = 2;
    s.TeilungTiefeLinks = s.TeilungTiefe = s.TeilungTiefeRechts = 2;
    s.TiefeDerSchraege = tiefe / 3;
}

void anlehn(CWintergarten& wg)
{
    for (int i = 0; i < 3; ++i) wg.SegmentHinzufuegen("links", "1. Grundmodell");
    alleAusstatten(wg);
    for (const auto& s : wg.Segmente) s->TeilungBreite = 3, s->TeilungTiefe = 2;
    wg.Aktualisieren();
    // One ventilation flap in the middle lean-to's roof, in the row next to the house wall.
    wg.Segmente.Item(2)->LueftungsklappeEinbauen(2, 2);
}

void walm(CWintergarten& wg)
{
    wg.SegmentHinzufuegen("links", "1. Grundmodell");
    wg.SegmentHinzufuegen("links", "1. Grundmodell");
    wg.SegmentHinzufuegen("links", "Modell 3a");
    wg.SegmentHinzufuegen("rechts", "Modell 8 halb");
    alleAusstatten(wg);
    const double tiefe = wg.Segmente.Item(1)->Tiefe;
    for (const auto& s : wg.Segmente) {
        s->Dachueberstand = 0.15, s->DachueberstandRe = 0.15, s->DachueberstandLi = 0;
        if (s->Bezeichnung == "1. Grundmodell") s->TeilungBreite = 3, s->TeilungTiefe = 2;
        else walmstueck(*s, tiefe);
    }
}

void ecke(CWintergarten& wg)
{
    wg.SegmentHinzufuegen("links", "1. Grundmodell");
    wg.SegmentHinzufuegen("links", "Modell 11");
    wg.SegmentHinzufuegen("links", "1. Grundmodell");
    alleAusstatten(wg);
    for (const auto& s : wg.Segmente) {
        s->Dachueberstand = 0.15;
        if (s->Bezeichnung != "Modell 11") {
            s->TeilungBreite = 3, s->TeilungTiefe = 2;
            continue;
        }
        s->BreiteHintenRechts = s->BreiteHintenLinks = 1.5, s->TiefeLinks = s->TiefeRechts = 3;
        s->DachueberstandRe = 0.15, s->DachueberstandLi = 0;
        s->TeilungBreiteLinks = s->TeilungBreiteRechts = 4, s->TeilungTiefeLinks = s->TeilungTiefeRechts = 2;
    }
}

void innenecke(CWintergarten& wg)
{
    wg.SegmentHinzufuegen("links", "1. Grundmodell");
    wg.SegmentHinzufuegen("links", "Innenecke");
    // The corner's walls are set before the next lean-to is added, which then runs along its wall.
    auto& kehle = *wg.Segmente.Item(2);
    kehle.BreiteHintenLinks = kehle.BreiteHintenRechts = 4.5, kehle.TiefeLinks = kehle.TiefeRechts = 3;
    kehle.TeilungBreiteLinks = kehle.TeilungBreiteRechts = 3;
    kehle.TeilungTiefeLinks = kehle.TeilungTiefeRechts = 2;
    wg.Aktualisieren();
    wg.SegmentHinzufuegen("links", "1. Grundmodell");
    wg.SegmentHinzufuegen("links", "Modell 2a vari.");
    wg.SegmentHinzufuegen("rechts", "Modell 7");
    alleAusstatten(wg);
    for (const auto& s : wg.Segmente) {
        if (s->Bezeichnung == "Innenecke") continue;
        s->TeilungBreite = 3, s->TeilungTiefe = 2;
        if (s->Bezeichnung == "1. Grundmodell") continue;
        s->BreiteVorne = s->Breite * 0.6;
        s->TiefeDerSchraege = s->Tiefe / 2, s->BreiteDerSchraege = s->Breite / 2;
        s->BreiteMitte = s->Breite * 0.9, s->TiefeVorne = s->Tiefe / 2;
    }
}

// The offer's conservatory: two lean-tos whose front facades each hold two window openings.
void musterangebotBauen(CWintergarten& wg)
{
    for (int i = 0; i < 2; ++i) wg.SegmentHinzufuegen("links", "1. Grundmodell");
    alleAusstatten(wg);
    for (const auto& s : wg.Segmente) s->TeilungBreite = 3, s->TeilungTiefe = 2;
}

// Builds the type named typ into element, marked as the user marks it, as a double click in the
// type list does; the reason when it could not be done.
std::string fensterEinsetzen(Positionsbearbeitung& pb, Typwahl& wahl, CFassade& fassade,
                             const std::shared_ptr<CFassadenelement>& element, const std::string& typ)
{
    const auto& typen = pb.Katalog.Typen;
    const auto it = std::find_if(typen.begin(), typen.end(), [&](const auto& t) { return t.BezeichnungZ1 == typ; });
    if (it == typen.end()) return "Fenstertyp " + typ + " fehlt im Demokatalog. ";
    wahl.platz = int(it - typen.begin()) + 1;
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = element;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, fassade);
    pb.ListViewTypenDblClick();
    return element->ID_Position > 0 ? "" : "Fenstertyp " + typ + " nicht eingesetzt. ";
}

// Four window positions of the demo series in the two front facades, each priced with the
// packages of its type, and a fictional customer.
std::string musterangebotFuellen(CWintergarten& wg)
{
    auto& pb = Positionsbearbeitung::Aktuell();
    const auto wahl = std::make_shared<Typwahl>();
    pb.OberflaecheSetzen(wahl);
    pb.GridPositionen.SetRows(1);
    pb.GridZubehoer.SetRows(1);
    pb.Katalog = Typenkatalog();
    pb.Katalog.HerstellerFuellen();
    pb.Katalog.ProfilreiheWaehlen("Nordholz IV 68");
    const char* const typen[2][2] = {{"Dreh-Kipp links", "Festverglasung"}, {"Terrassentür", "Zweiflügelig Dreh-Kipp"}};
    std::string fehler;
    for (int s = 1; s <= 2 && fehler.empty(); ++s) {
        const auto fassade = wg.Segmente.Item(s)->GetErsteFassade(false);
        if (!fassade) {
            fehler = "Segment " + std::to_string(s) + " hat keine Vorderfassade. ";
            break;
        }
        while (fassade->Fassadenelemente.Count() < 2) FassadenFunktionen::ElementHinzufuegen(*fassade);
        for (int e = 1; e <= 2 && fehler.empty(); ++e)
            fehler = fensterEinsetzen(pb, *wahl, *fassade, fassade->Fassadenelemente.Item(e), typen[s - 1][e - 1]);
    }
    fehler += wahl->meldungen;
    pb.OberflaecheSetzen(nullptr);
    pb.Katalog = Typenkatalog();
    wg.Kun_Anrede = "Herr", wg.Kun_Vorname = "Jonas", wg.Kun_Name = "Beispielmann";
    wg.Kun_Strasse = "Lindenweg 12", wg.Kun_Ort = "34567 Musterstadt", wg.Kun_Land = "Deutschland";
    wg.Kun_Nr = "K-1001";
    wg.Angebotsnummer = "A-2026-001", wg.Angebotsdatum = "01.12.2026";
    return fehler;
}

// One window of the demo series in the first element of each segment's front facade, the four
// types of the demo offer in turn, and a customer.
std::string jeSegmentEinFenster(CWintergarten& wg)
{
    auto& pb = Positionsbearbeitung::Aktuell();
    const auto wahl = std::make_shared<Typwahl>();
    pb.OberflaecheSetzen(wahl);
    pb.Katalog = Typenkatalog();
    pb.Katalog.HerstellerFuellen();
    pb.Katalog.ProfilreiheWaehlen("Nordholz IV 68");
    const char* const typen[] = {"Dreh-Kipp links", "Festverglasung", "Terrassentür", "Zweiflügelig Dreh-Kipp"};
    std::string fehler;
    for (std::int32_t s = 1; s <= wg.Segmente.Count() && fehler.empty(); ++s) {
        const auto fassade = wg.Segmente.Item(s)->GetErsteFassade(false);
        if (!fassade) {
            fehler = "Segment " + std::to_string(s) + " hat keine Vorderfassade. ";
            break;
        }
        if (fassade->Fassadenelemente.Count() == 0) FassadenFunktionen::ElementHinzufuegen(*fassade);
        fehler = fensterEinsetzen(pb, *wahl, *fassade, fassade->Fassadenelemente.Item(1), typen[(s - 1) % 4]);
    }
    fehler += wahl->meldungen;
    pb.OberflaecheSetzen(nullptr);
    pb.Katalog = Typenkatalog();
    wg.Kun_Anrede = "Frau", wg.Kun_Vorname = "Lena", wg.Kun_Name = "Langhaus";
    wg.Kun_Strasse = "Am Hang 7", wg.Kun_Ort = "23456 Weitfeld", wg.Kun_Land = "Deutschland";
    wg.Kun_Nr = "K-2001", wg.Angebotsnummer = "A-2026-" + std::to_string(wg.Segmente.Count());
    wg.Angebotsdatum = "13.12.2026";
    return fehler;
}

// --- free parts on picked and cloned points -----------------------------------------------------

// The point of the segment that is lowest, then nearest the house wall (largest Y), then leftmost.
std::int32_t linkeWandecke(const CSegment& s)
{
    std::int32_t beste = 0;
    for (std::int32_t p = 1; p <= s.getPunktCount(); ++p) {
        if (beste == 0) {
            beste = p;
            continue;
        }
        const auto &a = s.Punkt(p), &b = s.Punkt(beste);
        if (std::tie(a.Z, b.Y, a.X) < std::tie(b.Z, a.Y, b.X)) beste = p;
    }
    return beste;
}

// The floor corner of the segment farthest from the house wall on the side sign (−1 left, +1 right).
std::int32_t vordereEcke(const CSegment& s, double seite)
{
    std::int32_t beste = 0;
    for (std::int32_t p = 1; p <= s.getPunktCount(); ++p) {
        const auto& a = s.Punkt(p);
        if (a.Z > 1e-6) continue;
        if (beste == 0) {
            beste = p;
            continue;
        }
        const auto& b = s.Punkt(beste);
        if (std::make_pair(-a.Y, seite * a.X) > std::make_pair(-b.Y, seite * b.X)) beste = p;
    }
    return beste;
}

// Point p of segment s picked, as a click on its node sphere picks it.
void waehlen(Knotenwahl& k, CWintergarten& wg, std::int32_t s, std::int32_t p)
{
    const auto segment = wg.Segmente.Item(s);
    const auto& q = segment->Punkt(p);
    const std::int32_t n = k.AnzahlGewaehlt();
    k.AusgewaehlteKnoten.resize(std::size_t(n) + 1);
    k.AusgewaehlteKnoten[std::size_t(n)] = Knotenpunkt{0, p, s, segment, true, q.X, q.Y, q.Z};
}

void fertig(const Knotenwahl::Ergebnis& e, const char* was)
{
    if (!e.ok) throw TalvError(TalvErrorNr::Allgemein, std::string(was) + ": " + e.Meldung, "Demovorlagen");
}

// A lean-to of two segments with, beside it along the house wall, a free facade on three points
// cloned from its left wall corner, a tinted glass canopy and a gutter over that facade, and a
// balcony plate over the whole plan.
void freieTeile(CWintergarten& wg)
{
    for (int i = 0; i < 2; ++i) wg.SegmentHinzufuegen("links", "1. Grundmodell");
    alleAusstatten(wg);
    for (const auto& s : wg.Segmente) s->TeilungBreite = 2, s->TeilungTiefe = 2;
    wg.Aktualisieren();
    O2CPlayer& player = *Szene().Preview1;
    // The chain's ends before the free segments join its right end.
    const auto links = wg.LinksAussen.lock();
    const auto rechts = wg.RechtsAussen.lock();
    const std::int32_t s = links->GetIndex();
    const std::int32_t ecke = linkeWandecke(*links);
    Knotenwahl k;
    // Clone points 1.5 m to the left along the wall, at the floor and 2 m up, and 2 m above the corner.
    const std::int32_t erster = links->getPunktCount() + 1;
    for (const auto& versatz : std::vector<std::array<std::string, 3>>{
             {"-1500", "0", "0"}, {"-1500", "0", "2000"}, {"0", "0", "2000"}, {"-750", "-1200", "2000"}}) {
        k.AusgewaehlteKnoten.assign(1, Knotenpunkt{});
        waehlen(k, wg, s, ecke);
        fertig(k.KlonStarten(), "Punkt klonen");
        fertig(k.KlonOK(wg, player, versatz), "Punkt klonen");
        k.KnotenEntmarkieren(player);
    }
    // The free facade: the two floor points, then up the far side and back over the corner.
    k.AusgewaehlteKnoten.assign(1, Knotenpunkt{});
    for (std::int32_t p : {ecke, erster, erster + 1, erster + 2}) waehlen(k, wg, s, p);
    fertig(k.FreieFassadeFertig(wg), "Freie Fassade");
    // The tinted pane over the facade's top and the canopy point in front, the first texture.
    k.AusgewaehlteKnoten.assign(1, Knotenpunkt{});
    for (std::int32_t p : {erster + 1, erster + 2, erster + 3}) waehlen(k, wg, s, p);
    fertig(k.FreiesBauteilFertig(wg, player, "FreiesBauteil_Glas", "3", 2, "0.45"), "Glasfläche");
    // The gutter along the facade's top, left to right.
    for (std::int32_t p : {erster + 1, erster + 2}) waehlen(k, wg, s, p);
    fertig(k.FreiesBauteilFertig(wg, player, "FreiesBauteil_Regenrinne", ">1", 0, ""), "Regenrinne");
    // The plate over the plan of the two lean-tos: the four floor corners of the chain.
    k.AusgewaehlteKnoten.assign(1, Knotenpunkt{});
    waehlen(k, wg, s, ecke);
    waehlen(k, wg, s, vordereEcke(*links, -1));
    waehlen(k, wg, rechts->GetIndex(), vordereEcke(*rechts, 1));
    std::int32_t hinten = 0;
    for (std::int32_t p = 1; p <= rechts->getPunktCount(); ++p) {
        const auto& a = rechts->Punkt(p);
        if (a.Z <= 1e-6 && (hinten == 0 || std::make_pair(a.Y, a.X) > std::make_pair(rechts->Punkt(hinten).Y, rechts->Punkt(hinten).X)))
            hinten = p;
    }
    waehlen(k, wg, rechts->GetIndex(), hinten);
    fertig(k.BalkonplatteFertig(wg, {"3300", "200", "100"}), "Balkonplatte");
}

// The program's defaults for the bars the hipped and valley pieces add.
void profileErgaenzen(CWintergarten& wg)
{
    if (wg.GratSparren_b <= 0) wg.GratSparren_b = 0.08, wg.GratSparren_h = 0.18;
    if (wg.KehlSparren_b <= 0) wg.KehlSparren_b = 0.1, wg.KehlSparren_h = 0.18;
}

} // namespace

const std::vector<Vorlage>& Alle()
{
    static const std::vector<Vorlage> alle = {
        {"Anlehn-Wintergarten.wiv", anlehn},
        {"Walm-Wintergarten.wiv", walm},
        {"Ecke-Wintergarten.wiv", ecke},
        {"Innenecke-Wintergarten.wiv", innenecke},
        {"Musterangebot.wiv", musterangebotBauen, musterangebotFuellen},
        {"Freie-Teile-Wintergarten.wiv", freieTeile},
    };
    return alle;
}

Vorlage GrosseVorlage(const std::string& datei, int segmente)
{
    return {datei,
            [segmente](CWintergarten& wg) {
                // The demo offer's lean-tos, two at a time.
                for (int i = 0; i < segmente / 2; ++i) musterangebotBauen(wg);
            },
            jeSegmentEinFenster};
}

void ProgrammordnerSetzen(const std::string& programmordner)
{
    T::ProgrammPfad = programmordner.empty() || programmordner.back() == '/' ? programmordner : programmordner + "/";
    T::AppPfad = T::ProgrammPfad;
    // The chain places each new segment by the rule of the program's version.
    T::ProgrammVersion = Vorlagenformat::Version;
    T::IniDatei = T::ProgrammPfad + "Standards/talvenor.ini";
    T::ObjektPfad = T::ProgrammPfad + "Objekte/";
    T::TexturPfad = T::ProgrammPfad + "Texturen/";
    const std::string tabelle = T::ProgrammPfad + "Standards/Texturen.ini";
    const std::int32_t platz = std::int32_t(T::WintergartenTexturen.size()) - 1;
    auto anzahl = [&](const char* schluessel) {
        return std::clamp(std::atoi(Inilesen::IniLesen(tabelle, "Wintergarten-Texturen", schluessel).c_str()), 0, platz);
    };
    T::AnzahlTexturen = anzahl("Anzahl");
    T::AnzahlTexturenFB = anzahl("AnzahlFB");
    for (std::int32_t i = 1; i <= T::AnzahlTexturenFB; ++i)
        T::WintergartenTexturen[std::size_t(i)] = {Inilesen::IniLesen(tabelle, "Wintergarten-Texturen", std::to_string(i) + "Name"),
                                                   Inilesen::IniLesen(tabelle, "Wintergarten-Texturen", std::to_string(i) + "Datei")};
}

void DatenordnerSetzen()
{
    T::DatenPfad = T::ProgrammPfad + "Data/";
    T::PfadAuftragsdaten = T::DatenPfad + "Auftragsdaten.mdb";
    T::PfadUnterbau = T::DatenPfad + "talv-unterbau.mdb";
    T::PfadZubehoer = T::DatenPfad + "Zubehoer.mdb";
    T::PicPfad = T::ProgrammPfad + "Pic/";
    T::PicPositionenPfad = T::ProgrammPfad + "picPositionen/";
    T::Vorgangsart = "Angebote";
}

std::string Schreiben(const Vorlage& vorlage, const std::string& ziel)
{
    std::string meldungen;
    const auto alt = Meldung::SetzeHandler([&](const std::string& text, const std::string&, Meldung::Art) {
        meldungen += (meldungen.empty() ? "" : "\n") + text;
    });
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    player.SetViewSize(1000, 640); // about the main view's shape
    SzenenZustandZuruecksetzen();
    // The program as the main window builds it, without the window; its offer store, so that a
    // template's offer records which template it belongs to, as one the program saves.
    const Programmaufbau programm({Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
    VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());

    std::string fehler;
    std::vector<std::string> fehlerhaft;
    CWintergarten& wg = Programmaufbau::ModellErzeugen(fehlerhaft);
    for (const auto& schluessel : fehlerhaft) fehler += "Standardwert " + schluessel + " ungültig. ";
    profileErgaenzen(wg);
    vorlage.bauen(wg);
    wg.Aktualisieren();
    std::int32_t angebot = 0;
    if (vorlage.angebot && fehler.empty()) {
        try {
            // Counted, in the database made afresh from SQL: the template names the same offer
            // at every build, so a program folder that keeps its own database meets it.
            FeDiFunktionen::NeuerVorgang(FeDiFunktionen::Angebotsnummer::Gezaehlt);
            angebot = T::IDAngebot;
            fehler += vorlage.angebot(wg);
        } catch (const std::exception& e) {
            fehler += std::string("Angebot: ") + e.what() + " ";
        }
    }
    wg.LoescheMarkierung();
    // The template opens on the overview of the whole conservatory, not the start camera of
    // a single lean-to, seen from a little farther off so its dimension lines fit in too.
    Funktionen::KameraEinpassen(player, "");
    wg.BlickwinkelSpeichern();
    auto& k = wg.Szenenwerte;
    constexpr float zurueck = 1.3f;
    k.EyeX = k.Px + (k.EyeX - k.Px) * zurueck;
    k.EyeY = k.Py + (k.EyeY - k.Py) * zurueck;
    k.EyeZ = k.Pz + (k.EyeZ - k.Pz) * zurueck;
    wg.BlickwinkelLaden();
    if (fehler.empty() && meldungen.empty()) {
        fehler = Serialisierung::VorlageDateiSchreiben(ziel, wg, angebot);
        if (fehler.empty()) fehler = Serialisierung::VorschauSpeichern(ziel, player);
    }

    T::Wintergarten.reset();
    T::IDAngebot = 0;
    VorlagenAngebote::Setzen(nullptr);
    FeDiFunktionen::VerbindungsCacheLeeren();
    SegmentModelle::Zuruecksetzen();
    SzenenZustandZuruecksetzen();
    Meldung::SetzeHandler(alt);
    if (!meldungen.empty()) fehler += meldungen;
    return fehler;
}

} // namespace Demovorlagen
