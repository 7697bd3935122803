// The offer print up to its preview, with no window: the seven views of a conservatory of ten
// lean-tos rendered at 800 pixels into the print's private folder (as the print command renders
// them, view put back afterwards), the calculation's report saved beside them, and the print's
// records pulled from the provider. Without and with shadows. Goal: under 1 s on llvmpipe.
// Runs under a virtual X server (bench/run starts one; the pictures need OpenGL).
#include "BenchSzene.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Angebotseinstellungen.h"
#include "calculation/Preiskalkulation.h"
#include "model/CSegment.h"
#include "platform/report/Berichtsdaten.h"
#include "programm/Angebotsbilder.h"
#include "ui/calculation/frmAuswertung.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

namespace T = TALVDeklarationen;

CWintergarten& zehnSegmente()
{
    CWintergarten& wg = modellwintergarten();
    for (int i = 0; i < 10; ++i) wg.SegmentHinzufuegen("links", "1. Grundmodell");
    for (const auto& s : wg.Segmente) {
        s->MitGlas = s->MitZwischenStuetzen = s->MitTraufe = s->MitWandanschluss = s->MitFussboden = 1;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = 1;
        s->TeilungBreite = 3, s->TeilungTiefe = 2;
    }
    wg.Aktualisieren();
    return wg;
}

void BM_Angebotsbilder(benchmark::State& state)
{
    const bool schatten = state.range(0) != 0;
    QTemporaryDir ordner;
    namespace fs = std::filesystem;
    const fs::path programm = ordner.path().toStdString();
    fs::create_directories(programm / "Standards");
    fs::create_directories(programm / "temp");
    for (const char* f : {"Vortext.rtf", "Nachtext.rtf"})
        fs::copy_file(fs::path(TALV_SOURCE_DIR) / "data/Standards" / f, programm / "Standards" / f);
    T::ProgrammPfad = programm.string() + "/";
    T::AnwenderdatenIni = T::ProgrammPfad + "Standards/Anwenderdaten.ini";
    std::ofstream(T::AnwenderdatenIni) << "[Angebotsdaten]\nBildVorne=1\nBildOben=1\nBildLinks=1\nBildRechts=1\n"
                                          "BildVorneLinks=1\nBildVorneRechts=1\nBildSzene=1\nKundenanrede=1\n"
                                          "Kalkulation=1\nVortext=1\nNachtext=1\nBildaufloesung=800\nBildSchatten="
                                       << (schatten ? "1" : "0") << "\n";

    Szenenaufbau szene;
    CWintergarten& wg = zehnSegmente();
    // The shape of a main view of 7695 x 6135 twips: 800 x 638 pictures.
    szene.player.SetViewSize(1026, 818);
    const auto werte = Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni);
    Angebotsausgabe ausgabe;
    ausgabe.Wintergarten = &wg;
    int saetze = 0;
    for (auto _ : state) {
        std::string fehler;
        if (!Angebotsbilder::Rendern(wg, szene.player, ModellUmgebung::Aktuell(), werte, fehler)) {
            state.SkipWithError(fehler.c_str());
            return;
        }
        frmAuswertung bericht(nullptr);
        bericht.BerichtZeigen(Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg)));
        if (!bericht.SpeichernAls(Angebotsausgabe::KalkulationsDatei())) {
            state.SkipWithError("Kalkulation nicht gespeichert");
            return;
        }
        T::AusgabeDatensatzNr = 0;
        saetze = int(platform::report::datenAbholen(ausgabe).datensaetze.size());
    }
    state.counters["Datensaetze"] = saetze;
    state.counters["Segmente"] = double(wg.Segmente.Count());
}
BENCHMARK(BM_Angebotsbilder)->Arg(0)->Arg(1)->ArgName("Schatten")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
