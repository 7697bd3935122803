// Opening a large offer as the main window opens a template with its offer: the template read,
// its offer copied into a new working offer and listed, the conservatory rebuilt with every
// window of its positions, the facades laid out again. The cases: conservatories of 100, 500 and
// 1000 lean-tos with one window of the demo catalogue in each front facade (the four types of the
// demo offer in turn, each with its standard accessories), written as templates with their offers
// by the program's own template writer first.
//
// The time is the processor time of the opening ("manual time", which waiting for busy neighbours
// does not lengthen; their share of the caches still does: compare builds in alternating runs);
// "CPU_s_je_100_Segmente" shows whether it grows in proportion to the offer. The
// templates take a while to write; --ordner=<folder> keeps the program folder with them there for
// the next run (a folder that holds none is filled first).
//   build/bench/angebotsoeffnen_bench --ordner=/tmp/oeffnen --benchmark_repetitions=3
//
// To measure an older build beside it, that build's bench/ needs this file with the large offer
// (Demovorlagen::GrosseVorlage) written out where its tools/vorlagen lacks it, linked with
// talv_vorlagen_lib as here.
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "programm/Programmaufbau.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"

#include "Demovorlagen.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

double rechenzeitSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The build's program folder copied where the offers are written (its databases change), with
// the registry in a folder of its own: a temporary one, or the one --ordner names.
struct Programmordner {
    std::optional<QTemporaryDir> tmp;
    fs::path pfad;

    explicit Programmordner(const std::string& behalten)
    {
        fs::path wurzel;
        if (behalten.empty()) {
            tmp.emplace();
            wurzel = tmp->path().toStdString();
        } else {
            wurzel = fs::absolute(behalten);
        }
        pfad = wurzel / "Talvenor";
        fs::create_directories(wurzel);
        if (!fs::exists(pfad)) fs::copy(TALV_PROGRAMMORDNER, pfad, fs::copy_options::recursive);
        fs::create_directories(pfad / "temp");
        fs::create_directories(wurzel / "config");
        setenv("XDG_CONFIG_HOME", (wurzel / "config").c_str(), 1);
        Demovorlagen::ProgrammordnerSetzen(pfad.string());
        Demovorlagen::DatenordnerSetzen();
    }
};

Programmordner* ordner = nullptr; // set by main for the run

// The cases: lean-tos, one window each.
constexpr int Faelle[] = {100, 500, 1000};

// The order database as the templates left it: each opening copies its template's offer into it,
// and a database grown by earlier openings would make the next one read more.
fs::path auftragsdaten() { return ordner->pfad / "Data" / "Auftragsdaten.mdb"; }
fs::path auftragsdatenDerVorlagen() { return ordner->pfad / "Data" / "Auftragsdaten.Vorlagen.mdb"; }

void auftragsdatenZuruecksetzen()
{
    FeDiFunktionen::VerbindungsCacheLeeren();
    if (fs::exists(auftragsdatenDerVorlagen()))
        fs::copy_file(auftragsdatenDerVorlagen(), auftragsdaten(), fs::copy_options::overwrite_existing);
}

// The template of segmente lean-tos in the program folder, written when it is not there yet.
std::string vorlageFuer(int segmente, std::string& fehler)
{
    const fs::path datei = ordner->pfad / "Vorlagen" / ("Oeffnen" + std::to_string(segmente) + ".wiv");
    if (fs::exists(datei)) return datei.string();
    auftragsdatenZuruecksetzen();
    const double von = rechenzeitSekunden();
    fehler = Demovorlagen::Schreiben(Demovorlagen::GrosseVorlage(datei.filename().string(), segmente), datei.string());
    FeDiFunktionen::VerbindungsCacheLeeren();
    fs::copy_file(auftragsdaten(), auftragsdatenDerVorlagen(), fs::copy_options::overwrite_existing);
    std::fprintf(stderr, "Vorlage mit %d Segmenten geschrieben (%.0f s Rechenzeit)%s%s\n", segmente,
                 rechenzeitSekunden() - von, fehler.empty() ? "" : ": ", fehler.c_str());
    return datei.string();
}

// What the main window does after a template was read: the offer listed, the conservatory
// rebuilt with the windows of its positions, each facade laid out on its contour again.
void nachDemLaden(Positionsbearbeitung& positionen, CWintergarten& wg)
{
    positionen.AngebotOeffnen(T::IDAngebot);
    positionen.InitPositionsbearbeitungsOberflaeche();
    wg.Aktualisieren();
    for (const auto& segment : wg.Segmente)
        for (const auto& fassade : segment->Fassaden) segment->FassadenAbmessungenAktualisieren(*fassade, 0, 0, 0, 0, 0, 0);
}

int positionenIm(const CWintergarten& wg)
{
    int n = 0;
    for (const auto& s : wg.Segmente)
        for (const auto& f : s->Fassaden)
            for (const auto& e : f->Fassadenelemente) n += e->ID_Position > 0;
    return n;
}

void BM_AngebotOeffnen(benchmark::State& state)
{
    const int segmente = int(state.range(0));
    std::string fehler;
    const std::string vorlage = vorlageFuer(segmente, fehler);
    if (!fehler.empty()) return state.SkipWithError(fehler.c_str());
    int positionen = 0;
    double sekunden = 0;
    for (auto _ : state) {
        auftragsdatenZuruecksetzen();
        std::string meldungen;
        const auto alt = Meldung::SetzeHandler([&](const std::string& text, const std::string&, Meldung::Art) {
            meldungen += text + " ";
        });
        O2CPlayer player;
        O2cAreaConstructor konstruktor;
        player.SetViewSize(1026, 818); // the main view of 7695 x 6135 twips
        auto programm = std::make_unique<Programmaufbau>(
            Programmaufbau::Teile{Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
        VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
        const double von = rechenzeitSekunden();
        const bool geladen = Serialisierung::VorlageLaden(vorlage);
        if (geladen) {
            T::ConAuftragsdaten = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
            nachDemLaden(programm->Positionen(), *T::Wintergarten);
        }
        const double dauer = rechenzeitSekunden() - von;
        state.SetIterationTime(dauer);
        sekunden += dauer;
        if (geladen) positionen = positionenIm(*T::Wintergarten);
        Meldung::SetzeHandler(alt);
        T::ConAuftragsdaten.reset();
        programm.reset();
        T::Wintergarten.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
        if (!geladen) return state.SkipWithError(("Vorlage nicht geladen: " + vorlage).c_str());
        if (!meldungen.empty()) return state.SkipWithError(meldungen.c_str());
    }
    state.counters["Segmente"] = segmente;
    state.counters["Positionen"] = positionen;
    state.counters["CPU_s_je_100_Segmente"] = sekunden / double(state.iterations()) / segmente * 100;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // text textures and previews draw with QPainter
    std::string behalten;
    std::vector<char*> weiter;
    for (int i = 0; i < argc; ++i)
        if (const std::string a = argv[i]; a.rfind("--ordner=", 0) == 0) behalten = a.substr(9);
        else weiter.push_back(argv[i]);
    int n = int(weiter.size());
    Programmordner programmordner(behalten);
    ordner = &programmordner;
    // Every template first, so that each case opens from the same order database.
    for (const int segmente : Faelle) {
        std::string fehler;
        vorlageFuer(segmente, fehler);
        if (!fehler.empty()) return 1;
    }
    benchmark::RegisterBenchmark("BM_AngebotOeffnen", BM_AngebotOeffnen)
        ->ArgName("Segmente")
        ->ArgsProduct({std::vector<std::int64_t>(std::begin(Faelle), std::end(Faelle))})
        ->Iterations(1) // seconds each; repetitions give more
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&n, weiter.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
