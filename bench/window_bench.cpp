// The 3D pass of a window unit (CFenster::Aktualisieren) on a headless player with its mesh
// constructor, the unit filled as the window builder leaves it:
// (a) a fixed light 1.0 × 1.2 m, goal 0.5 ms;
// (b) a 2 × 2 turn-tilt window 1.2 × 1.4 m, every leaf a sash with hinges and handle, three
//     glazing bars a field, goal 2 ms;
// (c) (b) with a shutter box, two guide rails, four frame widenings, a sill and two add-on
//     objects (a curtain inside, a shutter outside), goal 3 ms;
// (d) twenty windows (b), each in its own facade element, goal 40 ms.
// Each runs with the program's generated object files (argument 1) and with an empty object
// folder (argument 0), so that the difference is the share of the object loads (hinges, handles,
// add-ons). Between two passes the last pass's objects are deleted, as the window builder does,
// outside the timing. The object files come from the program folder build/runtime/Objekte.
#include "BenchSzene.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Inilesen.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "model/CFassadenelement.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "scene/ColEinzelteil.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using platform::db::Value;

fs::path programmordner() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "runtime"; }

// The order database with the glazing-bar accessory row of position 1 (the bar totals are
// written into it), and a substructure database whose sash kind 2 draws the turn-tilt symbol.
class Datenbanken {
public:
    Datenbanken()
    {
        fs::remove_all(ordner_);
        fs::create_directories(ordner_ / "leer");
        T::PfadAuftragsdaten = (ordner_ / "Auftragsdaten.mdb").string();
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 1;
        {
            platform::db::Connection a(T::PfadAuftragsdaten, platform::db::OpenMode::Create);
            a.execute("CREATE TABLE An1Zubehoer (ID INTEGER PRIMARY KEY, IDfenster TEXT, M1 REAL, M2 REAL, M3 REAL)");
            a.execute("INSERT INTO An1Zubehoer (ID, IDfenster) VALUES (1, '1')");
        }
        stamm = (ordner_ / "talv-unterbau.mdb").string();
        platform::db::Connection s(stamm, platform::db::OpenMode::Create);
        std::string spalten = "ID INTEGER PRIMARY KEY, AnzLinien INTEGER";
        for (int i = 1; i <= 3; ++i)
            for (const char* c : {"X1", "Y1", "X2", "Y2", "v1", "v2"}) spalten += ", L" + std::to_string(i) + c + " REAL";
        s.execute("CREATE TABLE G_Fluegelarten (" + spalten + ")");
        s.execute("INSERT INTO G_Fluegelarten (ID, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, "
                  "L2Y2, L2v1, L2v2, L3X1, L3Y1, L3X2, L3Y2, L3v1, L3v2) VALUES (2, 3, 0, 0, 100, 50, 0, 0, 100, 50, "
                  "0, 100, 0, 0, 0, 0, 50, 100, 0, 0)");
    }
    ~Datenbanken()
    {
        FeDiFunktionen::VerbindungsCacheLeeren();
        T::PfadAuftragsdaten.clear();
        T::IDAngebot = 0;
        fs::remove_all(ordner_);
    }
    Datenbanken(const Datenbanken&) = delete;
    Datenbanken& operator=(const Datenbanken&) = delete;

    std::string stamm;
    fs::path leererOrdner() const { return ordner_ / "leer"; }

private:
    fs::path ordner_ = fs::temp_directory_path() / "window_bench";
};

// The textures and object files of the program folder, or an empty object folder.
struct Dateien {
    std::string texturen, objekte;
    explicit Dateien(bool mitObjekten, const Datenbanken& db)
    {
        const fs::path p = programmordner();
        texturen = (p / "Texturen").string() + "/";
        objekte = (mitObjekten ? p / "Objekte" : db.leererOrdner()).string() + "/";
        T::ObjektPfad = objekte;
        // As in the program: the pass looks "Leerposition" up in its language file.
        T::ProgrammPfad = p.string() + "/";
        T::Sprache = Inilesen::IniLesen(T::ProgrammPfad + "Standards/language.ini", "language", "language");
        T::TexturPfad = T::TexturPfadFeDi = texturen;
    }
    bool vorhanden() const { return fs::exists(texturen + "RAL9016.BMP") && fs::exists(programmordner() / "Objekte/scharnier.aco"); }
};

Value leer() { return Value(); }

// The unit breite × hoehe with the outer frame and, with zweiMalZwei, divided into 2 × 2 leaves by
// a mullion and two transoms, each leaf an inward-opening sash with handle and three glazing bars
// of the accessory row 1.
CFenster& fenster(const Dateien& d, const std::string& stamm, double breite, double hoehe, bool zweiMalZwei)
{
    CFenster& f = NeuesAktuellesFenster();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, hoehe}, {breite, hoehe}, {breite, 0.0}}) f.Poly->Add(x, y, 0);
    f.BezeichnungZ1 = zweiMalZwei ? "Zweiflügelig Dreh-Kipp" : "Festverglasung";
    f.Stammdatenbankname = stamm;
    f.Lochbreite = breite, f.Lochhoehe = hoehe;
    f.Ueberschlag = 0.01, f.Falztiefe = 0.012;
    CAussenRahmenProfil& p = f.Aussenprofil;
    p.Breite = 0.07, p.Tiefe = 0.068;
    p.TexturAussen.Datei = d.texturen + "RAL7016.BMP", p.TexturInnen.Datei = d.texturen + "RAL9016.BMP";
    p.TexturAussen.ScaleX = p.TexturAussen.ScaleY = p.TexturInnen.ScaleX = p.TexturInnen.ScaleY = 1;
    auto wurzel = f.Felder.Add("", "");
    wurzel->Poly = f.Poly;
    if (zweiMalZwei) {
        // Two width parts, each in two height parts, all sizes left to the rest.
        std::vector<std::pair<std::string, Value>> zeile;
        for (const std::string ort : {"", "1", "2"}) {
            const std::string achse = ort.empty() ? "Breite" : "Hoehe";
            zeile.emplace_back("AnzTeilung" + achse + ort, Value(2));
            for (const char* teil : {"1", "2"})
                for (const char* art : {"Proz", "Abs"}) zeile.emplace_back("Teilung" + achse + "Feld" + ort + teil + art, leer());
        }
        FeDiFunktionen::FeldTeilen(f, FeDiFunktionen::Teilungsachse::Breite, "",
                                   FeDiFunktionen::Feldaufteilungszeile::AusWerten("Angebote1_1", zeile));
        for (const auto& s : f.Pfosten) s->MasseSetzen(0.08, 0.075);
        for (const auto& s : f.Riegel) s->MasseSetzen(0.08, 0.075);
    }
    for (const auto& feld : f.Felder) {
        if (feld->HatChilds) continue;
        ColPunkt innen = MathModule::PolygonVersetzen(*feld->Poly, 0.05, true);
        feld->InnenPoly = feld->GlasPoly = std::make_shared<ColPunkt>(innen);
        feld->FluegelRahmenOeffnungsrichtung = "KEINE";
        if (!zweiMalZwei) continue;
        feld->FluegelRahmenOeffnungsrichtung = "INNEN";
        feld->Fluegelart = 2;
        feld->Scharnierposition = "LINKS", feld->Griffposition = "RECHTS";
        feld->Griffobjekt = d.objekte + "Griff r.aco";
        feld->FluegelRahmenBreite = 0.06, feld->FluegelRahmenTiefe = 0.078;
        feld->FluegelRahmenTexturAussen.Datei = p.TexturAussen.Datei, feld->FluegelRahmenTexturInnen.Datei = p.TexturInnen.Datei;
        feld->AussenPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(innen, -0.01, false));
        feld->GlasPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*feld->AussenPoly, 0.06, true));
        feld->GlasTransparenz = 0.6;
        for (const auto& [x1, y1, x2, y2] : {std::array{50.0, 0.0, 50.0, 100.0}, {0.0, 33.0, 100.0, 33.0}, {0.0, 66.0, 100.0, 66.0}}) {
            auto s = feld->Sprossen.Add("");
            s->x1 = x1, s->y1 = y1, s->x2 = x2, s->y2 = y2;
            s->Breite = 0.026, s->Tiefe = 0.012, s->GehoertZuZubID = 1;
            s->TexturAussen.Datei = s->TexturInnen.Datei = p.TexturInnen.Datei;
        }
    }
    return f;
}

// Shutter box, two guide rails, four widenings, sill, a curtain inside and a shutter outside.
void anbauten(CFenster& f, const Dateien& d)
{
    f.RollladenVisualisierungsschluessel = 203;
    f.Rollladenbreite = 1200, f.Rollladentiefe = 180;
    for (const char* lage : {"LINKS", "RECHTS"}) {
        auto g = f.Rollladenfuehrungen.Add("");
        g->Lage = lage, g->Laenge = 1400, g->Breite = 40, g->Tiefe = 60;
        g->Textur.Datei = d.texturen + "AluEloxiert.BMP", g->Textur.ScaleX = 1, g->Textur.ScaleY = 4;
    }
    f.BlendrahmenM1o = f.BlendrahmenM1u = 1200, f.BlendrahmenM2o = f.BlendrahmenM2u = 40;
    f.BlendrahmenM1l = f.BlendrahmenM1r = 1400, f.BlendrahmenM2l = f.BlendrahmenM2r = 40;
    f.Fensterbankbreite = 1300, f.Fensterbanktiefe = 180;
    f.FensterbankTextur.Datei = d.texturen + "AluEloxiert.BMP", f.FensterbankTextur.ScaleX = f.FensterbankTextur.ScaleY = 1;
    const struct {
        const char *datei, *schluessel, *feld;
    } objekte[] = {{"Gardine2.aco", "701", "11"}, {"Rolladen.aco", "702", "12"}};
    for (const auto& o : objekte) {
        auto z = f.Zusatzobjekte.Add("");
        z->Objektname = d.objekte + o.datei, z->Schluessel = o.schluessel, z->Feld = o.feld;
        z->Textur.Datei = d.texturen + "WeissLackiert.BMP";
        z->M1 = 500;
    }
}

enum class Fall { Festverglasung, ZweiMalZwei, MitAnbauten, ZwanzigFenster };

void pass(benchmark::State& state, Fall fall)
{
    Szenenaufbau szene;
    CWintergarten& wg = CWintergarten::NeuesModell();
    wg.Fassaden_Sprossen_b = 0.026, wg.Fassaden_Sprossen_h = 0.012;
    const Datenbanken db;
    const Dateien d(state.range(0) != 0, db);
    if (!d.vorhanden()) {
        state.SkipWithError("keine Texturen oder Objekte in build/runtime");
        return;
    }
    CFenster& f = fall == Fall::Festverglasung ? fenster(d, db.stamm, 1.0, 1.2, false) : fenster(d, db.stamm, 1.2, 1.4, true);
    if (fall == Fall::MitAnbauten) anbauten(f, d);
    std::vector<CFassadenelement> elemente(fall == Fall::ZwanzigFenster ? 20 : 1);
    for (std::size_t i = 0; i < elemente.size(); ++i) {
        elemente[i].X = 1.3 * static_cast<double>(i), elemente[i].ID_Position = 1;
        elemente[i].KostenBauteile = std::make_shared<ColEinzelteil>();
    }
    std::size_t objekte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        objekte = 0;
        for (CFassadenelement& e : elemente) {
            for (const std::int32_t id : e.O2Cids) {
                szene.player.CurrentObject(id);
                szene.player.ObjectDelete();
            }
            e.KostenBauteile = std::make_shared<ColEinzelteil>();
        }
        f.Sprossengesamtlaenge = 0;
        state.ResumeTiming();
        for (CFassadenelement& e : elemente) {
            f.Aktualisieren(szene.player, &szene.konstruktor, e);
            objekte += e.O2Cids.size();
        }
    }
    state.counters["Objekte"] = static_cast<double>(objekte);
}

void BM_Pass_Festverglasung(benchmark::State& s) { pass(s, Fall::Festverglasung); }
void BM_Pass_ZweiMalZwei(benchmark::State& s) { pass(s, Fall::ZweiMalZwei); }
void BM_Pass_ZweiMalZweiMitAnbauten(benchmark::State& s) { pass(s, Fall::MitAnbauten); }
void BM_Pass_ZwanzigFenster(benchmark::State& s) { pass(s, Fall::ZwanzigFenster); }

} // namespace

BENCHMARK(BM_Pass_Festverglasung)->ArgName("Objektdateien")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_ZweiMalZwei)->ArgName("Objektdateien")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_ZweiMalZweiMitAnbauten)->ArgName("Objektdateien")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_ZwanzigFenster)->ArgName("Objektdateien")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
