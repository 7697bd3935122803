// The main window's exports. The XML polygon export's merge and text over 100,000 captured points
// (goal < 60 ms); the whole XML export of the demo template with an offer, its rebuild included
// (goal < 300 ms); the object file of that scene (time and size). The template comes from the
// program folder this build lays out.
#include "BenchSzene.h"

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
        const fs::path programm = TALV_PROGRAMMORDNER;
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
