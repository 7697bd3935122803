// A saved template opens again: every bounded number at its bounds is saved and read back as it
// was, one just outside them is refused by the writer (the old file stays) and by the reader; and
// a walk of edits through the program's own entry functions and rebuilds on the demo templates
// saves after every step a file that opens again with the same values.
#include "VorlagenTestumgebung.h"

#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/Knotenwahl.h"
#include "model/Modellgrenzen.h"
#include "model/SegmentParameter.h"
#include "model/Segmentwahl.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"
#include "templates/Vorlagenwerte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

namespace {

namespace MG = Modellgrenzen;
namespace SP = SegmentParameter;

class Vorlagengrenzen : public VorlagenTest, protected KopflosesProgramm {
protected:
    testsupport::TempDir ordner;
    std::string pfad;
    void SetUp() override
    {
        VorlagenTest::SetUp();
        Einrichten();
        pfad = (ordner / "Grenzen.wiv").string();
    }
};

// --- every bounded member at its bounds and just outside -----------------------------------------

// One bounded number of the rich conservatory: the record as messages name it, the member, how
// it is read and written, and its bounds.
struct Glied {
    std::string satz, name;
    std::function<double(const CWintergarten&)> lesen;
    std::function<void(CWintergarten&, double)> setzen;
    MG::Grenze grenze;
};

// The members of a table list, in the record that satz picks out of the conservatory.
template <class R>
void hinzu(std::vector<Glied>& glieder, const std::string& name, const std::vector<MG::Glied<R>>& liste,
           std::function<R&(CWintergarten&)> satz)
{
    for (const auto& g : liste)
        glieder.push_back({name, g.name, [=](const CWintergarten& w) { return g.wert(satz(const_cast<CWintergarten&>(w))); },
                           [=](CWintergarten& w, double v) { g.setzen(satz(w), v); }, g.grenze});
}

CSegment& segment(CWintergarten& w, std::int32_t i) { return *w.Segmente.Item(i); }
CFassade& fassade(CWintergarten& w) { return *segment(w, 1).Fassaden.Item(1); }

std::vector<Glied> alleGlieder()
{
    std::vector<Glied> g;
    hinzu<CWintergarten>(g, "Wintergarten", Vorlagenwerte::WintergartenGlieder(), [](CWintergarten& w) -> CWintergarten& { return w; });
    hinzu<WintergartenSzenenwerte>(g, "Ansicht", MG::AnsichtGlieder(), [](CWintergarten& w) -> auto& { return w.Szenenwerte; });
    const std::string s1 = "Segment 1 (\"1. Grundmodell\")";
    hinzu<CFassade>(g, s1 + ", Fassade 1", MG::FassadenGlieder(), [](CWintergarten& w) -> auto& { return fassade(w); });
    hinzu<CFassadenelement>(g, s1 + ", Fassade 1, Element 2", MG::ElementGlieder(),
                            [](CWintergarten& w) -> auto& { return *fassade(w).Fassadenelemente.Item(2); });
    hinzu<CBalkonplatte>(g, "Balkonplatte 2", MG::BalkonGlieder(), [](CWintergarten& w) -> auto& { return *w.Balkone.Item(2); });
    hinzu<CObjData>(g, "Einrichtungsobjekt 1 (\"" + ReicherWintergarten()->ObjData.Item(1)->name + "\")", MG::ObjektGlieder(),
                    [](CWintergarten& w) -> auto& { return *w.ObjData.Item(1); });
    // The place of the second node of the free facade: its entries 6 to 8.
    for (std::size_t achse = 0; achse < 3; ++achse) {
        const auto eintrag = [achse](CWintergarten& w) -> KnotenWert& {
            return segment(w, 9).Fassaden.Item(1)->Knoten[CFassade::KnotenEintraege + 5 + achse];
        };
        g.push_back({"Segment 9 (\"FreieFassade\"), Fassade 1, Knoten 2", MG::KnotenGlieder()[achse].name,
                     [=](const CWintergarten& w) { return CFassade::KnotenZahl(eintrag(const_cast<CWintergarten&>(w))); },
                     [=](CWintergarten& w, double v) { eintrag(w) = v; }, MG::KnotenGlieder()[achse].grenze});
    }
    // The segment's numbers beside the panel's rows, which the placement derives.
    const std::pair<double CSegment::*, const char*> weitere[] = {
        {&CSegment::AbweichendeGlasTransparenz, "AbweichendeGlasTransparenz"}, {&CSegment::AnschlussLWz, "AnschlussLWz"},
        {&CSegment::AnschlussLX, "AnschlussLX"}, {&CSegment::AnschlussLY, "AnschlussLY"},
        {&CSegment::AnschlussRWz, "AnschlussRWz"}, {&CSegment::AnschlussRX, "AnschlussRX"},
        {&CSegment::AnschlussRY, "AnschlussRY"}, {&CSegment::Zusatzwinkel, "Zusatzwinkel"},
        {&CSegment::VersatzNachVorne, "VersatzNachVorne"}, {&CSegment::VersatzNachVorneVonLinksAus, "VersatzNachVorneVonLinksAus"},
        {&CSegment::UrsprungsX, "UrsprungsX"}, {&CSegment::UrsprungsY, "UrsprungsY"},
        {&CSegment::UrsprungsWZ, "UrsprungsWZ"}, {&CSegment::wz, "wz"}};
    for (const auto& [m, name] : weitere)
        g.push_back({s1, name, [m = m](const CWintergarten& w) { return segment(const_cast<CWintergarten&>(w), 1).*m; },
                     [m = m](CWintergarten& w, double v) { segment(w, 1).*m = v; },
                     {-SP::Hoechstbetrag, SP::Hoechstbetrag, ""}});
    return g;
}

TEST_F(Vorlagengrenzen, JedesBegrenzteGliedAnUndJenseitsSeinerGrenzen)
{
    const auto rein = ReicherWintergarten();
    const std::string alt = Serialisierung::VorlageBytes(*rein, 1);
    for (const Glied& g : alleGlieder()) {
        // Beyond the room a value typed in millimetres has (a millionth of the bound).
        const double schritt = [](double b) { return 4e-6 * std::max(1.0, std::fabs(b)); }(g.grenze.oben);
        const double unterSchritt = 4e-6 * std::max(1.0, std::fabs(g.grenze.unten));
        for (const auto& [wert, gueltig] : {std::pair{g.grenze.unten, true}, {g.grenze.oben, true},
                                            {g.grenze.unten - unterSchritt, false}, {g.grenze.oben + schritt, false},
                                            {std::nan(""), false}}) {
            SCOPED_TRACE(g.satz + ": " + g.name + " = " + std::to_string(wert));
            auto wg = ReicherWintergarten();
            g.setzen(*wg, wert);
            testsupport::writeFile(pfad, alt);
            const std::string fehler = Serialisierung::VorlageDateiSchreiben(pfad, *wg, 1);
            // The sash's overlap and rebate depth are settings a template does not store: the
            // model still keeps them in range.
            const bool gespeichert = Serialisierung::VorlageBytes(*wg, 1) != alt;
            if (gueltig) {
                ASSERT_EQ(fehler, "");
                const auto gelesen = Serialisierung::VorlageLesen(testsupport::readFile(pfad));
                if (gespeichert) { EXPECT_EQ(g.lesen(*gelesen), g.lesen(*wg)); }
                continue;
            }
            EXPECT_NE(fehler.find(g.satz + ": " + g.name + " = "), std::string::npos) << fehler;
            EXPECT_EQ(testsupport::readFile(pfad), alt);
            if (gespeichert) { EXPECT_THROW(Serialisierung::VorlageLesen(Serialisierung::VorlageBytes(*wg, 1)), TalvError); }
            if (HasFailure()) return;
        }
    }
}

// No stored number goes unchecked: NaN in any of them (listed from the file layout) is refused.
TEST_F(Vorlagengrenzen, KeineGespeicherteZahlOhnePruefung)
{
    const double nan = std::nan("");
    std::vector<std::pair<std::string, std::function<void(CWintergarten&)>>> faelle;
#define NAN_WG(m) faelle.push_back({#m, [=](CWintergarten& w) { w.m = nan; }});
#define NAN_SZ(m) faelle.push_back({#m, [=](CWintergarten& w) { w.Szenenwerte.m = static_cast<decltype(w.Szenenwerte.m)>(nan); }});
#define NAN_SEG(m) faelle.push_back({#m, [=](CWintergarten& w) { segment(w, 1).m = nan; }});
#define NAN_EL(m) faelle.push_back({#m, [=](CWintergarten& w) { auto& e = *fassade(w).Fassadenelemente.Item(1); e.m = static_cast<decltype(e.m)>(nan); }});
#define NAN_OBJ(m) faelle.push_back({#m, [=](CWintergarten& w) { w.ObjData.Item(1)->m = nan; }});
    WG_ZAHLEN(NAN_WG) WG_SZENE_ZAHLEN(NAN_SZ) WG_KAMERA(NAN_SZ) SEG_ZAHLEN(NAN_SEG) EL_ZAHLEN(NAN_EL) EL_EINFACH(NAN_EL)
    OBJ_ZAHLEN(NAN_OBJ)
#undef NAN_WG
#undef NAN_SZ
#undef NAN_SEG
#undef NAN_EL
#undef NAN_OBJ
    faelle.push_back({"Breite", [=](CWintergarten& w) { fassade(w).Breite = nan; }});
    for (double CBalkonplatte::*m : {&CBalkonplatte::Dicke, &CBalkonplatte::dU, &CBalkonplatte::Hoehe})
        faelle.push_back({"Balkonplatte", [=](CWintergarten& w) { (*w.Balkone.Item(1)).*m = nan; }});
    for (std::size_t achse = 0; achse < 3; ++achse)
        faelle.push_back({"Knoten", [=](CWintergarten& w) {
                              segment(w, 9).Fassaden.Item(1)->Knoten[5 + achse] = nan;
                          }});
    for (const auto& [name, setzen] : faelle) {
        auto wg = ReicherWintergarten();
        setzen(*wg);
        EXPECT_NE(Vorlagenwerte::Wertefehler(*wg).find(" = NaN"), std::string::npos) << name;
    }
}

// The Save command refuses such a model with a message naming file, record and member; the old
// file stays as it was.
TEST_F(Vorlagengrenzen, SpeichernNenntSatzUndGliedUndLaesstDieDateiStehen)
{
    const auto wg = ReicherWintergarten();
    CWintergarten::ModellEinsetzen(wg);
    testsupport::writeFile(pfad, "alt");
    wg->Balkone.Item(1)->Hoehe = 100.001;
    EXPECT_FALSE(Serialisierung::VorlageSpeichern(pfad));
    EXPECT_EQ(testsupport::readFile(pfad), "alt");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("\"Grenzen.wiv\""), std::string::npos) << meldungen[0].text;
    EXPECT_NE(meldungen[0].text.find("Balkonplatte 1: Hoehe = 100"), std::string::npos) << meldungen[0].text;
}

// --- the placement keeps what it derives in range -------------------------------------------------

// A demo template whose first segment holds an angle, origin or offset at the edge of its range
// is opened and rebuilt; what the rebuild leaves is saved, and the file opens again. An angle
// within one turn stays as it is.
TEST_F(Vorlagengrenzen, PlatzierungAnDenGrenzenBleibtSpeicherbar)
{
    const auto datei = testsupport::programmOrdner("Vorlagen") / "Ecke-Wintergarten.wiv";
    const std::string gut = testsupport::readFile(datei);
    const auto vorher = Serialisierung::VorlageLesen(gut);
    for (double CSegment::*m : {&CSegment::Zusatzwinkel, &CSegment::UrsprungsWZ, &CSegment::UrsprungsX,
                                &CSegment::UrsprungsY, &CSegment::VersatzNachVorne})
        for (const double wert : {SP::Hoechstbetrag, -SP::Hoechstbetrag}) {
            auto wg = Serialisierung::VorlageLesen(gut);
            (*wg->Segmente.Item(1)).*m = wert;
            CWintergarten::ModellEinsetzen(wg);
            wg->Aktualisieren();
            Szene().Preview1->ClearScene();
            ASSERT_EQ(Serialisierung::VorlageDateiSchreiben(pfad, *wg, wg->ID_Angebot), "") << wert;
            ErwarteGleichGespeichert(*wg, *Serialisierung::VorlageLesen(testsupport::readFile(pfad)));
            for (const auto& s : wg->Segmente)
                for (const double w : {s->AnschlussLWz, s->AnschlussRWz, s->wz, s->UrsprungsWZ})
                    EXPECT_LT(std::fabs(w), 360) << s->Bezeichnung;
            if (HasFailure()) return;
        }
    // Rebuilt as it is, the template's angles keep their values.
    auto wg = Serialisierung::VorlageLesen(gut);
    CWintergarten::ModellEinsetzen(wg);
    wg->Aktualisieren();
    for (std::int32_t i = 1; i <= wg->Segmente.Count(); ++i)
        for (double CSegment::*m : {&CSegment::AnschlussLWz, &CSegment::AnschlussRWz, &CSegment::wz, &CSegment::UrsprungsWZ})
            EXPECT_EQ((*wg->Segmente.Item(i)).*m, (*vorher->Segmente.Item(i)).*m) << i;
}

// The corner models derive one overhang from the other in proportion to the wings: a deep wing
// beside a shallow one is refused as a build, and the segment keeps overhangs the panel takes.
TEST_F(Vorlagengrenzen, AbgeleiteteUeberstaendeBleibenImBereich)
{
    auto wg = Serialisierung::VorlageLesen(
        testsupport::readFile(testsupport::programmOrdner("Vorlagen") / "Innenecke-Wintergarten.wiv"));
    CWintergarten::ModellEinsetzen(wg);
    for (const char* modell : {"Modell 11", "Modell 5 halb"})
        ASSERT_TRUE(Segmentwahl::Hinzufuegen(*wg, {"rechts", modell}));
    int ecken = 0;
    for (const auto& s : wg->Segmente) {
        if (s->Bezeichnung != "Innenecke" && s->Bezeichnung != "Modell 11" && s->Bezeichnung != "Modell 5 halb") continue;
        SCOPED_TRACE(s->Bezeichnung);
        ++ecken;
        // A right overhang decides; the left wing as deep as its box takes, the right one shallow.
        for (const auto& [nummer, oben] : {std::pair{41, false}, {22, false}, {28, true}, {25, true}}) {
            const SP::Grenzen g = SP::GrenzenVon(nummer, *s);
            SP::Anwenden(nummer, nummer == 41 ? 1000 : oben ? g.oben : g.unten, *s);
        }
        wg->Aktualisieren();
        EXPECT_EQ(SP::Wertefehler(*s), "");
        EXPECT_EQ(Serialisierung::VorlageDateiSchreiben(pfad, *wg, wg->ID_Angebot), "");
    }
    EXPECT_GE(ecken, 3);
}

// --- a segment added beside a neighbour at the edge of its ranges ---------------------------------

// The models the choice dialog offers on a side ("links", "rechts"), as the shipped file lists
// them.
const std::vector<std::string>& AngeboteneModelle(const std::string& seite)
{
    static const auto lesen = [](const std::string& s) {
        std::vector<std::string> typen;
        const std::string ini = (testsupport::programmOrdner("Standards") / "Segment.ini").string();
        for (const auto& liste : Segmentwahl::Listen())
            if (liste.seite == s)
                for (const auto& e : Segmentwahl::ListeLesen(ini, liste).eintraege) typen.push_back(e.Typ);
        return typen;
    };
    static const std::vector<std::string> links = lesen("links"), rechts = lesen("rechts");
    return seite == "links" ? links : rechts;
}

std::vector<std::filesystem::path> Demovorlagen()
{
    std::vector<std::filesystem::path> dateien;
    for (const auto& eintrag : std::filesystem::directory_iterator(testsupport::programmOrdner("Vorlagen")))
        if (eintrag.path().extension() == ".wiv") dateien.push_back(eintrag.path());
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

// Each model the choice dialog offers, added on either side of each demo template beside an
// outer segment that holds one of its length rows at the lower or upper end of its range: the
// new segment holds every value within a range of its own that is not empty, and the template
// saves and opens again; or the addition is refused with a message that names the neighbour and
// the value to change there.
TEST_F(Vorlagengrenzen, NeuesSegmentNebenEinemNachbarnAnSeinenGrenzen)
{
    int angefuegt = 0, abgelehnt = 0;
    for (const auto& datei : Demovorlagen()) {
        const std::string bytes = testsupport::readFile(datei);
        for (const std::string seite : {"links", "rechts"}) {
            const auto ende = [&](CWintergarten& w) { return (seite == "links" ? w.LinksAussen : w.RechtsAussen).lock(); };
            const auto probe = Serialisierung::VorlageLesen(bytes);
            const auto nachbar = ende(*probe);
            if (!nachbar || !(seite == "links" ? probe->BauPunktLVorhanden : probe->BauPunktRVorhanden)) continue;
            for (const int nummer : SP::GenutzteZeilen(*nachbar)) {
                if (SP::ZeileVon(nummer)->art != SP::Art::Laenge) continue;
                for (const bool oben : {false, true})
                    for (const auto& modell : AngeboteneModelle(seite)) {
                        SCOPED_TRACE(datei.filename().string() + " " + seite + ", Text" + std::to_string(nummer) +
                                     (oben ? " oben, " : " unten, ") + modell);
                        auto wg = Serialisierung::VorlageLesen(bytes);
                        CWintergarten::ModellEinsetzen(wg);
                        CSegment& o = *ende(*wg);
                        const SP::Grenzen g = SP::GrenzenVon(nummer, o);
                        SP::Anwenden(nummer, oben ? g.oben : g.unten, o);
                        meldungen.clear();
                        if (!Segmentwahl::Hinzufuegen(*wg, {seite, modell})) {
                            ++abgelehnt;
                            ASSERT_EQ(meldungen.size(), 1u);
                            const std::string nr = std::to_string(wg->Segmente.PositionVon(&o));
                            EXPECT_NE(meldungen[0].text.find("Segment " + nr + " (\"" + o.Bezeichnung + "\")"),
                                      std::string::npos)
                                << meldungen[0].text;
                            EXPECT_NE(meldungen[0].text.find("Bitte zuerst bei Segment " + nr + " "), std::string::npos)
                                << meldungen[0].text;
                            continue;
                        }
                        ++angefuegt;
                        for (const auto& s : wg->Segmente) EXPECT_EQ(SP::Panelfehler(*s), "") << s->Bezeichnung;
                        const std::string gespeichert = Serialisierung::VorlageBytes(*wg, wg->ID_Angebot);
                        ASSERT_EQ(Vorlagenwerte::Wertefehler(*wg), "");
                        EXPECT_NO_THROW(Serialisierung::VorlageLesen(gespeichert));
                        Szene().Preview1->ClearScene();
                        if (HasFailure()) return;
                    }
            }
        }
    }
    EXPECT_GT(angefuegt, 1000);
    EXPECT_GT(abgelehnt, 0);
}

// --- a walk of edits through the program's own entry functions --------------------------------------

// One seeded walk over a demo template: each step an edit as the windows make it (a segment
// panel box with a value inside or just outside its range, a segment added through the choice
// dialog's boxes or removed, a facade element widened, the balcony plate's boxes), with the
// rebuild the window starts; after every step the template is saved and opened again and holds
// the same values.
class Zufallsweg {
public:
    Zufallsweg(CWintergarten& wg, O2CPlayer& player, unsigned saat) : wg_(wg), player_(player), zufall_(saat) {}

    // One edit; a refused one changes nothing and is fine.
    void schritt()
    {
        switch (zahl(0, 10)) {
        case 0: segmentHinzufuegen(); break;
        case 1: segmentLoeschen(); break;
        case 2: elementVerbreitern(); break;
        case 3: balkonplatte(); break;
        case 4: klonen(); break;
        default: panel(); break;
        }
    }

private:
    CWintergarten& wg_;
    O2CPlayer& player_;
    std::mt19937 zufall_;

    int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall_); }
    double wert(double von, double bis) { return std::uniform_real_distribution<double>(von, bis)(zufall_); }
    std::string text(double v) { return SP::WertAlsText(std::round(v)); }

    CSegment* segment()
    {
        if (wg_.Segmente.Count() == 0) return nullptr;
        return wg_.Segmente.Item(zahl(1, wg_.Segmente.Count())).get();
    }

    void panel()
    {
        CSegment* s = segment();
        if (!s) return;
        const auto zeilen = SP::GenutzteZeilen(*s);
        if (zeilen.empty()) return;
        auto it = zeilen.begin();
        std::advance(it, zahl(0, static_cast<int>(zeilen.size()) - 1));
        const SP::Grenzen g = SP::GrenzenVon(*it, *s);
        if (g.oben < g.unten) return;
        // Mostly inside the range, sometimes a little beyond either end.
        const double v = wert(g.unten - (g.oben - g.unten) / 8, g.oben + (g.oben - g.unten) / 8);
        SP::Neuaufbau umbau = SP::Neuaufbau::Keiner;
        try {
            umbau = SP::Anwenden(*it, v, *s);
        } catch (const TalvError&) {
            return;
        }
        if (umbau == SP::Neuaufbau::Ganz) wg_.Aktualisieren();
        else if (umbau == SP::Neuaufbau::Segment) s->Aktualisieren();
    }

    void segmentHinzufuegen()
    {
        Segmentwahl::Wahl wahl;
        wahl.wo = zahl(0, 1) ? "links" : "rechts";
        const auto& modelle = AngeboteneModelle(wahl.wo);
        wahl.Typ = modelle[zahl(0, static_cast<int>(modelle.size()) - 1)];
        std::string meldung;
        if (Segmentwahl::WerteUebernehmen(text(wert(-120, 210)), text(wert(-120, 210)), text(wert(-12000, 12000)), wahl,
                                          meldung) == 0)
            Segmentwahl::Hinzufuegen(wg_, wahl);
    }

    // An outer segment removed as the panel does it: what stands on it goes with it after the
    // questions, which this program's environment answers "no".
    void segmentLoeschen()
    {
        const bool links = zahl(0, 1) == 1;
        const auto ende = (links ? wg_.LinksAussen : wg_.RechtsAussen).lock();
        if (wg_.Segmente.Count() <= 2 || !ende || !Funktionen::AbhaengigeNachRueckfrageLoeschen(*ende, !links)) return;
        wg_.SegmentLoeschen(links ? "links" : "rechts");
    }

    void elementVerbreitern()
    {
        CSegment* s = segment();
        if (!s || s->Fassaden.Count() == 0) return;
        const auto& f = *s->Fassaden.Item(zahl(1, s->Fassaden.Count()));
        if (f.Fassadenelemente.Count() == 0) return;
        SP::ChangeSizeFassadenelement(f.Fassadenelemente.Item(zahl(1, f.Fassadenelemente.Count())), wert(-2, 2));
    }

    // A point of a segment cloned with offsets inside the boxes' range and sometimes beyond it.
    void klonen()
    {
        CSegment* s = segment();
        if (!s || s->getPunktCount() == 0) return;
        const std::int32_t p = zahl(1, s->getPunktCount());
        Knotenwahl k;
        k.AusgewaehlteKnoten.assign(1, Knotenpunkt{0, p, s->GetIndex(), wg_.Segmente.Item(s->GetIndex()), true,
                                                    s->getPunktX(p), s->getPunktY(p), s->getPunktZ(p)});
        if (!k.KlonStarten().ok) return;
        const double weit = Knotenwahl::KlonGrenze * 1.1;
        k.KlonOK(wg_, player_, {text(wert(-weit, weit)), text(wert(-weit, weit)), text(wert(-weit, weit))});
    }

    // The balcony plate's boxes with values inside their range, a little beyond it, or far beyond
    // (one zero too many, or a number no plate has).
    void balkonplatte()
    {
        auto mm = [this](double von, double bis) {
            if (zahl(0, 7) == 0) return text((zahl(0, 1) ? 1 : -1) * std::pow(10.0, wert(5, 15)));
            return text(wert(von, bis));
        };
        Knotenwahl::BalkonplatteAktualisieren(wg_, {mm(-110000, 110000), mm(0, 110000), mm(-1000, 1000)});
    }
};

// A whole number from the environment, or the fallback when the variable is not set.
unsigned long umgebungszahl(const char* name, unsigned long sonst)
{
    const char* wert = std::getenv(name);
    return wert && *wert ? std::stoul(wert) : sonst;
}

// The walk takes 50 steps on each demo template; a longer run (outside the test suite) sets the
// steps per template and the first seed: TALV_ZUFALLSWEG_SCHRITTE=5000 TALV_ZUFALLSWEG_SAAT=1
// build/test_templates --gtest_filter='*Zufallsweg*'. It prints its figures when so set.
TEST_F(Vorlagengrenzen, ZufallswegUeberDieDemovorlagen)
{
    const unsigned long proVorlage = umgebungszahl("TALV_ZUFALLSWEG_SCHRITTE", 50);
    const auto ersteSaat = static_cast<unsigned>(umgebungszahl("TALV_ZUFALLSWEG_SAAT", 4711));
    unsigned saat = ersteSaat;
    unsigned long schritte = 0, speichernAbgelehnt = 0, oeffnenAbgelehnt = 0;
    std::string erstesProblem;
    for (const auto& datei : Demovorlagen()) {
        auto wg = Serialisierung::VorlageLesen(testsupport::readFile(datei));
        CWintergarten::ModellEinsetzen(wg);
        // Dimension lines cost time here and change no stored number.
        auto& w = wg->Szenenwerte;
        w.MasseVonLinks = w.MasseVonOben = w.MasseVonRechts = w.MasseVonVorne = 0;
        wg->Aktualisieren();
        Zufallsweg weg(*wg, player, ++saat);
        for (unsigned long i = 0; i < proVorlage; ++i, ++schritte) {
            const std::string wo = datei.filename().string() + ", Saat " + std::to_string(saat) + ", Schritt " + std::to_string(i);
            SCOPED_TRACE(wo);
            weg.schritt();
            if (const auto fehler = Serialisierung::VorlageDateiSchreiben(pfad, *wg, wg->ID_Angebot); !fehler.empty()) {
                ++speichernAbgelehnt;
                if (erstesProblem.empty()) erstesProblem = wo + ": " + fehler;
                continue;
            }
            try {
                ErwarteGleichGespeichert(*wg, *Serialisierung::VorlageLesen(testsupport::readFile(pfad)));
            } catch (const TalvError& e) {
                ++oeffnenAbgelehnt;
                if (erstesProblem.empty()) erstesProblem = wo + ": " + e.what();
            }
            if (HasFailure()) return;
        }
        Szene().Preview1->ClearScene();
    }
    if (std::getenv("TALV_ZUFALLSWEG_SCHRITTE"))
        std::printf("Zufallsweg: %lu Schritte, Saaten %u bis %u, Speichern abgelehnt %lu, Öffnen abgelehnt %lu\n", schritte,
                    ersteSaat + 1, saat, speichernAbgelehnt, oeffnenAbgelehnt);
    EXPECT_EQ(speichernAbgelehnt, 0u) << erstesProblem;
    EXPECT_EQ(oeffnenAbgelehnt, 0u) << erstesProblem;
    EXPECT_GE(schritte, 6 * proVorlage);
}

} // namespace
