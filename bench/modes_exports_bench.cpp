// The point-picking modes on a large conservatory: 20 segments of 50 points each (1,000 points;
// each segment's first point lies on the previous one's last, so 981 node spheres).
// Goals: KnotenMarkieren within 20 ms, Reset of the spheres within 2 ms, a click among the
// spheres (the view's ray cast and the pick) within 1 ms.
// The exports: the XML polygon export's merge and text over 100,000 captured points (goal
// < 60 ms); the whole XML export of the demo template with an offer, its rebuild included (goal
// < 300 ms); the object file of that scene (time and size).
// The sphere object file and the template come from the program folder this build lays out.
#include "BenchSzene.h"
#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Knotenwahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "programm/Exportdateien.h"
#include "scene/FunktionenExportErfassung.h"
#include "templates/PolygonExport.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

constexpr int Segmente = 20, PunkteJeSegment = 50;

fs::path programmordner() { return TALV_PROGRAMMORDNER; }

// The conservatory of the benchmark: its segments hold their points only.
struct Knotenaufbau : Szenenaufbau {
    CWintergarten modell;
    Knotenwahl k;

    Knotenaufbau()
    {
        T::ObjektPfad = (programmordner() / "Objekte").string() + "/";
        for (int s = 0; s < Segmente; ++s) {
            const auto segment = modell.Segmente.Add();
            for (int p = 0; p < PunkteJeSegment; ++p) {
                const int n = s * (PunkteJeSegment - 1) + p; // the first point repeats the last one before
                segment->AddPunkt(0.2 * (n % 40), -0.3 * (n / 40), 0.1 * (n % 7));
            }
        }
        player.SetViewSize(800, 600);
    }
    bool bereit() const { return fs::exists(T::ObjektPfad + Knotenwahl::KugelBlau); }
};

void BM_KnotenMarkieren(benchmark::State& state)
{
    Knotenaufbau a;
    if (!a.bereit()) return state.SkipWithError("keine Kugeldatei im Programmordner");
    for (auto _ : state) {
        a.k.KnotenMarkieren(a.modell, a.player);
        state.PauseTiming();
        a.k.KnotenEntmarkieren(a.player);
        state.ResumeTiming();
    }
    a.k.KnotenMarkieren(a.modell, a.player);
    state.counters["Kugeln"] = double(a.k.KnotenKugeln.size());
}

void BM_Reset(benchmark::State& state)
{
    Knotenaufbau a;
    if (!a.bereit()) return state.SkipWithError("keine Kugeldatei im Programmordner");
    a.k.KnotenMarkieren(a.modell, a.player);
    a.k.modus = Knotenwahl::Modus::Balkonplatte;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < a.k.KnotenKugeln.size(); i += 100) a.k.Klick(a.k.KnotenKugeln[i].ID, a.player);
        state.ResumeTiming();
        a.k.Reset(a.player);
    }
}

// The click as the view delivers it: the ray cast through the middle of the view, then the pick
// of the sphere that the list holds last.
void BM_KlickUnterKugeln(benchmark::State& state)
{
    Knotenaufbau a;
    if (!a.bereit()) return state.SkipWithError("keine Kugeldatei im Programmordner");
    a.k.KnotenMarkieren(a.modell, a.player);
    a.k.modus = Knotenwahl::Modus::Balkonplatte;
    const std::int32_t letzte = a.k.KnotenKugeln.back().ID;
    a.player.SetCamera(3.9f, -4.5f, 0.3f, 3.9f, -20, 8, 0.6f, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.player.PickObject(400, 300));
        a.k.Klick(letzte, a.player);
        state.PauseTiming();
        a.k.KnotenKugeln.back().Markiert = false;
        a.k.AusgewaehlteKnoten.assign(1, Knotenpunkt{});
        a.k.ZaehlerBalkonplatte = 0;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_KnotenMarkieren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KlickUnterKugeln)->Unit(benchmark::kMicrosecond);

// --- exports ---------------------------------------------------------------------------------------


// n quads of a grid of 1 cm cells: four captured points each, most of them shared.
void gitterErfassen(int quads)
{
    Funktionen::ExportStarten();
    const int breite = 250;
    for (int q = 0; q < quads; ++q) {
        const double x = 0.01 * (q % breite), y = 0.01 * (q / breite);
        ColPunkt ring;
        ring.Add(x, y, 0);
        ring.Add(x + 0.01, y, 0);
        ring.Add(x + 0.01, y + 0.01, 0);
        ring.Add(x, y + 0.01, 0);
        Funktionen::PolygonFuerExportSammeln(ring, 0, 0, 0, 0);
    }
    Szene().ExportAufzeichnen = false;
}

void BM_XmlZusammenfuehrenUndText(benchmark::State& state)
{
    gitterErfassen(25000); // 100,000 points
    for (auto _ : state) {
        std::string fehler;
        const auto p = PolygonExport::Zusammenfuehren(Szene(), fehler);
        const std::string text = PolygonExport::XmlText(*p);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["Punkte"] = double(Szene().ExportPunktIndex / 3);
}
BENCHMARK(BM_XmlZusammenfuehrenUndText)->Unit(benchmark::kMillisecond);

// The demo template with an offer, opened into a headless scene with copies of the program
// folder's databases.
struct Musterangebot : Szenenaufbau {
    fs::path ordner = fs::temp_directory_path() / "talv_exporte_bench";
    bool geladen = false;

    Musterangebot()
    {
        const fs::path programm = programmordner();
        fs::create_directories(ordner);
        for (const char* db : {"Auftragsdaten.mdb", "talv-unterbau.mdb", "Zubehoer.mdb"})
            fs::copy_file(programm / "Data" / db, ordner / db, fs::copy_options::overwrite_existing);
        T::ProgrammPfad = programm.string() + "/";
        T::DatenPfad = ordner.string() + "/";
        T::PfadAuftragsdaten = (ordner / "Auftragsdaten.mdb").string();
        T::PfadUnterbau = (ordner / "talv-unterbau.mdb").string();
        T::PfadZubehoer = (ordner / "Zubehoer.mdb").string();
        T::Vorgangsart = "Angebote";
        VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
        SegmentfunktionenRegistrieren();
        geladen = Serialisierung::VorlageLaden((programm / "Vorlagen" / "Musterangebot.wiv").string());
        if (geladen) {
            wg = T::Wintergarten.get();
            wg->Aktualisieren();
        }
    }
    ~Musterangebot() { FeDiFunktionen::VerbindungsCacheLeeren(); }
};

void BM_XmlExportMusterangebot(benchmark::State& state)
{
    Musterangebot m;
    if (!m.geladen) return state.SkipWithError("Musterangebot.wiv nicht geladen");
    PolygonExport::Ergebnis e;
    for (auto _ : state) e = PolygonExport::Exportieren([&] { m.wg->Aktualisieren(); }, m.ordner / "Export1.xml");
    if (!e.ok) return state.SkipWithError(e.fehler.c_str());
    state.counters["Koordinaten"] = double(e.koordinaten);
    state.counters["Ringe"] = double(e.ringe);
    state.counters["Bytes"] = double(fs::file_size(m.ordner / "Export1.xml"));
}
BENCHMARK(BM_XmlExportMusterangebot)->Unit(benchmark::kMillisecond);

void BM_ObjektdateiMusterangebot(benchmark::State& state)
{
    Musterangebot m;
    if (!m.geladen) return state.SkipWithError("Musterangebot.wiv nicht geladen");
    const fs::path ziel = m.ordner / "Musterangebot.aco";
    for (auto _ : state)
        if (!Exportdateien::SzeneSpeichern(m.player, ziel.string(), "Musterangebot").empty())
            return state.SkipWithError("nicht geschrieben");
    state.counters["Objekte"] = double(m.player.objects().size());
    state.counters["Bytes"] = double(fs::file_size(ziel));
}
BENCHMARK(BM_ObjektdateiMusterangebot)->Unit(benchmark::kMillisecond);


} // namespace

BENCHMARK_MAIN();
