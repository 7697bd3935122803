// Saving and opening a template of a conservatory of twenty (or a hundred) segments: basic
// lean-tos built into a headless player (with their facades and elements laid out, 3 × 3 roof
// fields and a flap in each), two free facades of five picked nodes each, and three balcony
// plates. Goal: under 10 ms for the save and under 10 ms for the open. The file alone (in
// memory), the bounds check, the 3D preview beside the template and the save of each demo
// template are measured apart.
#include "BenchSzene.h"
#include "core/TALVDeklarationen.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "templates/Serialisierung.h"
#include "templates/Vorlagenwerte.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Aufbau : Szenenaufbau {
    std::filesystem::path ordner = std::filesystem::temp_directory_path() / "talv_vorlagen_bench";

    // segmente - 2 lean-tos and the two free facades.
    explicit Aufbau(int segmente = 20)
    {
        std::filesystem::create_directories(ordner);
        wg = &modellwintergarten();
        for (int i = 0; i < segmente - 2; ++i) wg->SegmentHinzufuegen("rechts", "1. Grundmodell");
        for (const auto& s : wg->Segmente) {
            s->TeilungBreite = s->TeilungTiefe = 3;
            for (int f = 1; f <= 9; ++f) s->Lueftungsklappen.Add(f == 5 ? 1 : 0);
        }
        wg->LoescheMarkierung();
        wg->Aktualisieren();

        // Two free facades on picked points of the lean-tos, three plates along the front.
        for (int n = 0; n < 2; ++n) {
            auto s = wg->Segmente.Add();
            s->TALV = wg, s->Bezeichnung = "FreieFassade", s->wo = "rechts";
            auto f = s->Fassaden.Add();
            f->Segment = s;
            for (std::int32_t k = 1; k <= 5; ++k)
                f->Knoten.insert(f->Knoten.end(), {k, std::int32_t{k + 2}, std::int32_t{k + n * 5},
                                                   SegmentRef(wg->Segmente.Item(k + n * 5)), true, 1.0 * k, -2.0, 0.0});
            for (int e = 0; e < 4; ++e) f->Fassadenelemente.Add()->breite_relativ = 0.25;
        }
        for (int b = 0; b < 3; ++b) {
            auto platte = wg->Balkone.Add();
            platte->Dicke = 0.2, platte->Hoehe = 2.5;
            for (std::int32_t p = 1; p <= 6; ++p) {
                auto punkt = platte->Poly.Add(0, 0, 0);
                punkt->Tag = SegmentHandle::AlsTag(wg->Segmente.Item(1 + b * 5 + p / 3));
                punkt->Tag2 = std::int32_t{p + 2};
            }
        }
    }
    ~Aufbau()
    {
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
};

// Counted on the program's model: after an open that is the opened one.
void zaehler(benchmark::State& state, const std::string& bytes)
{
    state.counters["Segmente"] = TALVDeklarationen::Wintergarten->Segmente.Count();
    state.counters["Bytes"] = static_cast<double>(bytes.size());
}

void BM_VorlageBytes(benchmark::State& state)
{
    Aufbau a(static_cast<int>(state.range(0)));
    std::string bytes;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = Serialisierung::VorlageBytes(*a.wg, 1));
    zaehler(state, bytes);
}
BENCHMARK(BM_VorlageBytes)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The bounds of every stored number, as the save and the open check them.
void BM_Vorlagenwerte(benchmark::State& state)
{
    Aufbau a(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!Vorlagenwerte::Wertefehler(*a.wg).empty()) state.SkipWithError("Wert außerhalb");
    zaehler(state, Serialisierung::VorlageBytes(*a.wg, 1));
}
BENCHMARK(BM_Vorlagenwerte)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The whole save: the checks, the bytes, a temporary file flushed and renamed over the template.
void BM_VorlageSpeichern(benchmark::State& state)
{
    Aufbau a(static_cast<int>(state.range(0)));
    const auto pfad = (a.ordner / "Gespeichert.wiv").string();
    for (auto _ : state)
        if (!Serialisierung::VorlageDateiSchreiben(pfad, *a.wg, 1).empty()) state.SkipWithError("nicht gespeichert");
    zaehler(state, Serialisierung::VorlageBytes(*a.wg, 1));
}
BENCHMARK(BM_VorlageSpeichern)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The demo templates of the program folder, in the order of their names.
std::vector<std::filesystem::path> demovorlagen()
{
    std::vector<std::filesystem::path> liste;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TALV_PROGRAMMORDNER) / "Vorlagen"))
        if (e.path().extension() == ".wiv") liste.push_back(e.path());
    std::sort(liste.begin(), liste.end());
    return liste;
}

// Each demo template opened as the program opens it (its settings and furniture folders), then
// saved again and again.
void BM_DemovorlageSpeichern(benchmark::State& state)
{
    Szenenaufbau a;
    modellwintergarten();
    const std::string programm = std::string(TALV_PROGRAMMORDNER) + "/";
    TALVDeklarationen::IniDatei = programm + "Standards/talvenor.ini";
    TALVDeklarationen::ObjektPfad = programm + "Objekte/";
    const auto vorlagen = demovorlagen();
    const auto nr = static_cast<std::size_t>(state.range(0));
    if (nr >= vorlagen.size()) return state.SkipWithError("keine solche Demovorlage");
    if (!Serialisierung::VorlageLaden(vorlagen[nr].string())) return state.SkipWithError("nicht geladen");
    const auto& wg = *TALVDeklarationen::Wintergarten;
    const auto ordner = std::filesystem::temp_directory_path() / "talv_demovorlagen_bench";
    std::filesystem::create_directories(ordner);
    const auto pfad = (ordner / vorlagen[nr].filename()).string();
    for (auto _ : state)
        if (!Serialisierung::VorlageDateiSchreiben(pfad, wg, wg.ID_Angebot).empty()) state.SkipWithError("nicht gespeichert");
    state.SetLabel(vorlagen[nr].stem().string());
    zaehler(state, Serialisierung::VorlageBytes(wg, wg.ID_Angebot));
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}
BENCHMARK(BM_DemovorlageSpeichern)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_VorlageLesen(benchmark::State& state)
{
    Aufbau a(static_cast<int>(state.range(0)));
    const auto bytes = Serialisierung::VorlageBytes(*a.wg, 1);
    for (auto _ : state) benchmark::DoNotOptimize(Serialisierung::VorlageLesen(bytes));
    zaehler(state, bytes);
}
BENCHMARK(BM_VorlageLesen)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The whole open: the file, the reader, the references, the swap into the program's model.
void BM_VorlageLaden(benchmark::State& state)
{
    Aufbau a;
    const auto pfad = (a.ordner / "Zwanzig.wiv").string();
    const auto bytes = Serialisierung::VorlageBytes(*a.wg, 1);
    Serialisierung::VorlageDateiSchreiben(pfad, *a.wg, 1);
    for (auto _ : state)
        if (!Serialisierung::VorlageLaden(pfad)) state.SkipWithError("nicht geladen");
    zaehler(state, bytes);
}
BENCHMARK(BM_VorlageLaden)->Unit(benchmark::kMillisecond);

// The 3D preview beside the template: the scene of the eighteen built lean-tos as object file.
void BM_VorschauSpeichern(benchmark::State& state)
{
    Aufbau a;
    const auto pfad = (a.ordner / "Zwanzig.wiv").string();
    for (auto _ : state)
        if (!Serialisierung::VorschauSpeichern(pfad, a.player).empty()) state.SkipWithError("keine Vorschau");
    state.counters["Objekte"] = static_cast<double>(a.player.objects().size());
    state.counters["Bytes"] = static_cast<double>(std::filesystem::file_size(Serialisierung::VorschauPfad(pfad)));
}
BENCHMARK(BM_VorschauSpeichern)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
