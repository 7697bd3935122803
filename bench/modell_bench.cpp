// Rebuilding the conservatory into a headless player: the full rebuild of 1, 5, 10 and 20
// segments, and the rebuild of one segment in a ten-segment conservatory. The segments come from
// a bench model of realistic size: 30 beams and 4 glass panes a segment, each through the part
// builder, laid side by side along the wall. Goals: the full rebuild grows linearly with the
// segments, ten segments within 8 ms, one segment within 1 ms.
// The same for the basic lean-to "1. Grundmodell" with 3 × 3 roof fields: one and ten segments
// rebuilt as a whole, and one segment of ten rebuilt alone.
// Each lean-to model alone (every switch on, 3 × 3 roof fields where the model has them), a
// conservatory of ten mixed lean-to segments with roof fields and flaps, and one of its segments
// rebuilt alone. Goals: each model within 1 ms, the ten within 8 ms, the one within 1 ms.
// The end pieces alone.
// The hipped ends "Modell 3" and "Modell 3a", each alone on either side, the hipped corners
// "Modell 4 halb", "Modell 5 halb", "Modell 8 halb" and the outer house corner "Modell 11"
// (goal: 1 ms each).
// 500 segments with dimension lines: rebuild time and peak memory.
#include "BenchSzene.h"
#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"

#include <QGuiApplication>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>
#include "core/Meldung.h"
#include <filesystem>

namespace {

const std::string Modellname = "Benchmodell";
constexpr int BalkenJeSegment = 30, GlaeserJeSegment = 4;

// A lean-to box of the segment's size, its right connection at x0: rafters across the depth,
// then the glass panes of the roof between them.
void bauen(CSegment& s, const std::string&)
{
    const double x0 = -s.Breite * (s.GetIndex() - 1), b = s.Breite, t = s.Tiefe;
    s.AnschlussRX = x0, s.AnschlussLX = x0 - b, s.AnschlussLWz = 180;
    s.AnschlussLVorhanden = s.AnschlussRVorhanden = true;
    auto& player = *Szene().Preview1;
    auto& konstruktor = *Szene().O2cConst;
    for (int i = 0; i < BalkenJeSegment; ++i) {
        const double x = x0 - b * (i + 0.5) / BalkenJeSegment;
        const double z = i % 3 == 0 ? 0 : s.Fronthoehe;
        s.Einzelteile.Erzeugen(x, 0, s.Wandhoehe, x, -t, z, 0.06, 0.12, 0, 1, 1, 1, 1, 0, 0, "", "", 1, konstruktor,
                               player, "Sparren", 0, 1, 0, 0, 0, 0, 0, 0);
    }
    for (int i = 0; i < GlaeserJeSegment; ++i) {
        const double xa = x0 - b * i / GlaeserJeSegment, xe = x0 - b * (i + 1) / GlaeserJeSegment;
        ColPunkt scheibe;
        scheibe.Add(xa, -t, s.Fronthoehe);
        scheibe.Add(xe, -t, s.Fronthoehe);
        scheibe.Add(xe, 0, s.Wandhoehe);
        scheibe.Add(xa, 0, s.Wandhoehe);
        s.Einzelteile.ErzeugeGlas("", "", 0.4, konstruktor, player, "Glas", scheibe);
    }
}

// A conservatory of n segments chained to the right of the first.
struct Aufbau : Szenenaufbau {
    Aufbau(int n, bool mitMassen)
    {
        SegmentModelle::Registrieren({Modellname}, SegmentModelle::Seite::Jede, &bauen);
        wg = &CWintergarten::NeuesModell();
        if (!mitMassen) wg->Szenenwerte.MasseVonVorne = wg->Szenenwerte.MasseVonOben = wg->Szenenwerte.MasseVonRechts = 0;
        SegmentZeiger links;
        for (int i = 0; i < n; ++i) {
            const auto s = wg->Segmente.Add();
            s->Bezeichnung = Modellname, s->wo = "rechts", s->TALV = wg;
            s->Breite = 1.2, s->Tiefe = 3, s->Wandhoehe = 2.8, s->Fronthoehe = 2.2;
            if (links) s->Linksdaneben = links, links->Rechtsdaneben = s;
            else wg->LinksAussen = s;
            links = s;
        }
        wg->RechtsAussen = links;
        wg->Aktualisieren();
    }
};

// Second argument 1: with the dimension lines a new conservatory shows (front, top, right).
void BM_WintergartenAktualisieren(benchmark::State& state)
{
    Aufbau aufbau(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) aufbau.wg->Aktualisieren();
    state.SetComplexityN(state.range(0));
    state.counters["Teile"] = static_cast<double>(aufbau.player.objects().size());
}
BENCHMARK(BM_WintergartenAktualisieren)
    ->ArgsProduct({{1, 5, 10, 20}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WintergartenAktualisieren)->ArgsProduct({{1, 10}, {1}})->Unit(benchmark::kMillisecond);

// 500 segments with dimension lines, built and rebuilt; Spitze_MB is the process's peak resident
// memory (run it alone: --benchmark_filter=BM_GrosserWintergarten). Goals: a rebuild under 1 s,
// the peak under 500 MB.
void BM_GrosserWintergarten(benchmark::State& state)
{
    Aufbau aufbau(static_cast<int>(state.range(0)), true);
    for (auto _ : state) aufbau.wg->Aktualisieren();
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    state.counters["Spitze_MB"] = double(nutzung.ru_maxrss) / 1024; // kilobytes on Linux
    state.counters["Teile"] = static_cast<double>(aufbau.player.objects().size());
}
BENCHMARK(BM_GrosserWintergarten)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SegmentAktualisierenInZehn(benchmark::State& state)
{
    Aufbau aufbau(10, state.range(0) != 0);
    const auto segment = aufbau.wg->Segmente.Item(5);
    try {
        segment->Aktualisieren();
    } catch (const std::exception& e) { // an operation it calls is still to be written
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) segment->Aktualisieren();
    state.counters["Teile"] = static_cast<double>(aufbau.player.objects().size());
}
BENCHMARK(BM_SegmentAktualisierenInZehn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The program's segment models on a new conservatory without dimension lines, with bar sections
// of realistic size.
struct ModellAufbau : Szenenaufbau {
    ModellAufbau() { wg = &modellwintergarten(); }
    // Every segment with 3 × 3 divisions, unmarked as in the other cases (a marked segment is
    // marked anew by every rebuild), then one rebuild.
    void fertig()
    {
        for (const auto& s : wg->Segmente) s->TeilungBreite = s->TeilungTiefe = 3;
        wg->LoescheMarkierung();
        wg->MarkiertesSegment.reset();
        wg->Aktualisieren();
    }
};

// The basic lean-to "1. Grundmodell" with 3 × 3 roof fields: n segments added to the right of the
// first through the conservatory, then rebuilt as a whole.
struct GrundmodellAufbau : ModellAufbau {
    explicit GrundmodellAufbau(int n)
    {
        for (int i = 0; i < n; ++i) wg->SegmentHinzufuegen("rechts", "1. Grundmodell");
        fertig();
    }
};

void BM_GrundmodellAktualisieren(benchmark::State& state)
{
    GrundmodellAufbau aufbau(static_cast<int>(state.range(0)));
    if (aufbau.wg->Segmente.Count() != state.range(0)) {
        state.SkipWithError("Segmente nicht gebaut");
        return;
    }
    for (auto _ : state) aufbau.wg->Aktualisieren();
    state.counters["Teile"] = static_cast<double>(aufbau.player.objects().size());
}
BENCHMARK(BM_GrundmodellAktualisieren)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_GrundmodellSegmentInZehn(benchmark::State& state)
{
    GrundmodellAufbau aufbau(10);
    if (aufbau.wg->Segmente.Count() != 10) {
        state.SkipWithError("Segmente nicht gebaut");
        return;
    }
    const auto segment = aufbau.wg->Segmente.Item(5);
    for (auto _ : state) segment->Aktualisieren();
    state.counters["Teile"] = static_cast<double>(aufbau.player.objects().size());
}
BENCHMARK(BM_GrundmodellSegmentInZehn)->Unit(benchmark::kMillisecond);

// A hipped end alone on each side: every switch on, five depth fields with the glass joint,
// 0.2 m overhang; the segment is rebuilt with its meshes. The outer house corner: the same with
// five fields in each of its four divisions and 0.2 m overhang at the front.
struct WalmAufbau : Szenenaufbau {
    SegmentZeiger segment;
    WalmAufbau(const std::string& modell, const std::string& wo)
    {
        wg = &modellwintergarten();
        wg->GratSparren_b = 0.08, wg->GratSparren_h = 0.18, wg->Aussen_Gratsparren = 0.02;
        wg->GlasTransparenzDach = 0.4;
        segment = wg->Segmente.Add();
        auto& s = *segment;
        s.Bezeichnung = modell, s.wo = wo, s.TALV = wg;
        s.Breite = 2, s.Tiefe = 3, s.TiefeDerSchraege = 1, s.Wandhoehe = 2.8, s.Fronthoehe = 2.2;
        s.Dachueberstand = 0.2, s.TeilungTiefe = s.TeilungBreite = 5, s.Glasstoss = 1;
        s.BreiteHintenRechts = 3, s.BreiteHintenLinks = 2, s.TiefeLinks = 2.5, s.TiefeRechts = 3;
        // The hipped corners: their own depths, bevels, front overhang and the divisions of each plane.
        s.TiefeLinks = 2.5, s.TiefeRechts = 3, s.BreiteDerSchraegeLinks = s.BreiteDerSchraegeRechts = 1;
        s.DachueberstandRe = 0.2;
        s.TeilungBreiteLinks = s.TeilungBreiteRechts = s.TeilungTiefeLinks = s.TeilungTiefeRechts = 5;
        s.MitGlas = s.MitTraufe = s.MitWandanschluss = s.MitRandsparrenLinks = s.MitRandsparrenRechts = 1;
        s.MitFussboden = s.MitZwischenStuetzen = s.MitGratsparren = 1;
        s.EndstuetzeL = s.EndstuetzeR = true;
        wg->LinksAussen = wg->RechtsAussen = segment;
        wg->Aktualisieren();
    }
};

// The inner house corner "Innenecke" alone, every switch on, 3 × 3 roof fields a wing: the
// conservatory rebuilt as a whole.
struct InneneckeAufbau : ModellAufbau {
    InneneckeAufbau()
    {
        wg->SegmentHinzufuegen("links", "Innenecke");
        for (const auto& s : wg->Segmente) {
            s->BreiteHintenLinks = s->BreiteHintenRechts = 4.5, s->DachueberstandRe = 0.2;
            s->TeilungBreiteLinks = s->TeilungBreiteRechts = s->TeilungTiefeLinks = s->TeilungTiefeRechts = 3;
        }
        wg->LoescheMarkierung();
        wg->MarkiertesSegment.reset();
        wg->Aktualisieren();
    }
};

void BM_WalmendeAllein(benchmark::State& state, const std::string& modell, const std::string& wo)
{
    WalmAufbau aufbau(modell, wo);
    if (aufbau.segment->Einzelteile.Count() == 0) {
        state.SkipWithError("Segment nicht gebaut");
        return;
    }
    for (auto _ : state) aufbau.segment->Aktualisieren();
    state.counters["Teile"] = static_cast<double>(aufbau.segment->Einzelteile.Count());
}
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell3_links, std::string("Modell 3"), std::string("links"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell3_rechts, std::string("Modell 3"), std::string("rechts"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell3a_links, std::string("Modell 3a"), std::string("links"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell3a_rechts, std::string("Modell 3a"), std::string("rechts"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell11_links, std::string("Modell 11"), std::string("links"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell11_rechts, std::string("Modell 11"), std::string("rechts"))
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell4halb, std::string("Modell 4 halb"), std::string("links"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell5halb, std::string("Modell 5 halb"), std::string("links"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalmendeAllein, Modell8halb, std::string("Modell 8 halb"), std::string("links"))
    ->Unit(benchmark::kMicrosecond);

void BM_InneneckeAktualisieren(benchmark::State& state)
{
    InneneckeAufbau aufbau;
    if (aufbau.wg->Segmente.Count() != 1) {
        state.SkipWithError("Innenecke nicht gebaut");
        return;
    }
    for (auto _ : state) aufbau.wg->Aktualisieren();
    const auto teile = aufbau.wg->Segmente.Item(1)->Einzelteile.Count();
    state.counters["Teile"] = static_cast<double>(teile);
    state.counters["JeTeil"] = benchmark::Counter(static_cast<double>(teile), benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_InneneckeAktualisieren)->Unit(benchmark::kMicrosecond);

// The end pieces alone, each on its own end of an empty chain, every switch on, 4 × 3 fields:
// one rebuild of the segment. Goal under 1 ms each.
struct Endstueck {
    const char* name;
    const char* wo;
};
constexpr Endstueck Endstuecke[] = {{"Modell 7", "links"},  {"Modell 7", "rechts"},        {"Modell 2a", "links"},
                                    {"Modell 2a", "rechts"}, {"Modell 2a vari.", "links"}, {"Modell 2a vari.", "rechts"}};

void BM_EndstueckAktualisieren(benchmark::State& state)
{
    const auto& modell = Endstuecke[state.range(0)];
    state.SetLabel(std::string(modell.name) + " " + modell.wo);
    GrundmodellAufbau aufbau(0);
    auto& wg = *aufbau.wg;
    wg.RandSparren_b = 0.1, wg.RandSparren_h = 0.16, wg.Aussen_Randsparren = 0.02;
    const auto s = wg.Segmente.Add();
    s->TALV = &wg, s->Bezeichnung = modell.name, s->wo = modell.wo;
    s->Breite = 4, s->Tiefe = 3, s->Wandhoehe = 3, s->Fronthoehe = 2.4, s->Dachueberstand = 0.2;
    s->BreiteVorne = 3, s->TiefeDerSchraege = 1, s->BreiteDerSchraege = 1.5;
    s->BreiteMitte = 3.5, s->TiefeVorne = 1;
    s->TeilungBreite = 4, s->TeilungTiefe = 3;
    s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitGratsparren = s->MitWandanschluss = 1;
    s->MitTraufe = s->MitZwischenStuetzen = s->MitGlas = s->MitFussboden = 1;
    s->EndstuetzeL = s->EndstuetzeR = true;
    wg.LinksAussen = wg.RechtsAussen = s;
    wg.Aktualisieren();
    if (s->Einzelteile.Count() == 0) {
        state.SkipWithError("Endstück nicht gebaut");
        return;
    }
    for (auto _ : state) s->Aktualisieren();
    state.counters["Teile"] = s->Einzelteile.Count();
    state.counters["us_je_Teil"] = benchmark::Counter(static_cast<double>(s->Einzelteile.Count()),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_EndstueckAktualisieren)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// --- the lean-to models ------------------------------------------------------------------------

// The flap objects come from the program folder beside the benchmark (build/runtime).
void programmordnerSetzen()
{
    const auto runtime = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "runtime";
    TALVDeklarationen::AppPfad = runtime.string() + "/";
}

// Messages during the set-up and the runs; a benchmark that raised one is reported as failed.
struct Meldungen {
    std::vector<std::string> texte;
    Meldung::Handler alt;
    Meldungen()
        : alt(Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { texte.push_back(t); }))
    {
    }
    ~Meldungen() { Meldung::SetzeHandler(alt); }
};

struct Glied {
    const char* wo;
    const char* modell;
};

// Flap kinds for the nine roof fields: every kind once, the plain glass on three fields.
const std::vector<double> Klappen = {1, 0, 2, 3, 0, 4, 5, 0, 6};

// A chain of lean-to segments: the first one, then each further one at its side; every roof field
// model gets the flaps when mitKlappen is set.
struct KettenAufbau : ModellAufbau {
    Meldungen meldungen;
    KettenAufbau(const std::vector<Glied>& glieder, bool mitKlappen)
    {
        programmordnerSetzen();
        wg->FileVersion = "6.04";
        wg->GratSparren_b = 0.08, wg->GratSparren_h = 0.18, wg->Aussen_Gratsparren = 0.02;
        for (const auto& g : glieder) wg->SegmentHinzufuegen(g.wo, g.modell);
        if (mitKlappen)
            for (const auto& s : wg->Segmente)
                if (s->Bezeichnung == "1. Grundmodell" || s->Bezeichnung == "Solarknick")
                    for (const double k : Klappen) s->Lueftungsklappen.Add(k);
        fertig();
    }
    bool gebaut(benchmark::State& state, std::size_t anzahl)
    {
        if (static_cast<std::size_t>(wg->Segmente.Count()) == anzahl && meldungen.texte.empty()) return true;
        state.SkipWithError(meldungen.texte.empty() ? "Segmente nicht gebaut" : meldungen.texte.front().c_str());
        return false;
    }
    void zaehlen(benchmark::State& state)
    {
        state.counters["Teile"] = static_cast<double>(player.objects().size());
        if (!meldungen.texte.empty()) state.SkipWithError(meldungen.texte.front().c_str());
    }
};

const std::vector<std::pair<const char*, Glied>> EinzelneModelle = {
    {"Grundmodell", {"links", "1. Grundmodell"}},
    {"Solarknick", {"links", "Solarknick"}},
    {"Modell2_links", {"links", "Modell 2"}},
    {"Modell2_rechts", {"rechts", "Modell 2"}},
    {"Abschluss_links", {"links", "Abschluss links"}},
    {"Solarknickabschluss_links", {"links", "Solarknickabschluss links"}},
    {"FreieEcke", {"links", "FreieEcke"}},
    {"Modell11a", {"links", "Modell 11a"}},
};

// One segment of the model, the conservatory rebuilt as a whole (scene, gutter and all).
void BM_LeantoModell(benchmark::State& state)
{
    const auto& [name, glied] = EinzelneModelle.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(name);
    KettenAufbau aufbau({glied}, false);
    if (!aufbau.gebaut(state, 1)) return;
    for (auto _ : state) aufbau.wg->Aktualisieren();
    aufbau.zaehlen(state);
}
BENCHMARK(BM_LeantoModell)->DenseRange(0, static_cast<int>(EinzelneModelle.size()) - 1)->Unit(benchmark::kMicrosecond);

// Ten lean-to segments of every kind along a wall that turns at a free corner and a corner triangle.
const std::vector<Glied> ZehnGemischte = {
    {"links", "1. Grundmodell"}, {"rechts", "Solarknick"}, {"rechts", "1. Grundmodell"}, {"rechts", "FreieEcke"},
    {"rechts", "1. Grundmodell"}, {"rechts", "Modell 11a"}, {"rechts", "Solarknick"},  {"rechts", "Modell 2"},
    {"links", "Modell 2"},        {"links", "Abschluss links"}};

void BM_ZehnGemischteAktualisieren(benchmark::State& state)
{
    KettenAufbau aufbau(ZehnGemischte, true);
    if (!aufbau.gebaut(state, ZehnGemischte.size())) return;
    for (auto _ : state) aufbau.wg->Aktualisieren();
    aufbau.zaehlen(state);
}
BENCHMARK(BM_ZehnGemischteAktualisieren)->Unit(benchmark::kMillisecond);

// The basic lean-to with its flaps in the middle of the ten, rebuilt alone.
void BM_ZehnGemischteEinSegment(benchmark::State& state)
{
    KettenAufbau aufbau(ZehnGemischte, true);
    if (!aufbau.gebaut(state, ZehnGemischte.size())) return;
    const auto segment = aufbau.wg->Segmente.Item(3);
    for (auto _ : state) segment->Aktualisieren();
    aufbau.zaehlen(state);
}
BENCHMARK(BM_ZehnGemischteEinSegment)->Unit(benchmark::kMicrosecond);

// Mixed chains of end, corner and hipped pieces with lean-tos, each segment with its defaults,
// rebuilt as a whole: eight segments with an inner corner between two walls, and "Modell 3a",
// four lean-tos, "Modell 11", two lean-tos, "Modell 8 halb". Goal 12 ms each.
const std::vector<std::pair<const char*, std::vector<Glied>>> Ketten = {
    {"Endstuecke_mit_Innenecke",
     {{"rechts", "1. Grundmodell"}, {"rechts", "1. Grundmodell"}, {"links", "Modell 2a"}, {"rechts", "Innenecke"},
      {"rechts", "1. Grundmodell"}, {"rechts", "1. Grundmodell"}, {"rechts", "1. Grundmodell"}, {"rechts", "Modell 7"}}},
    {"Walm_mit_Aussenecke",
     {{"rechts", "1. Grundmodell"}, {"rechts", "1. Grundmodell"}, {"rechts", "1. Grundmodell"},
      {"rechts", "1. Grundmodell"}, {"links", "Modell 3a"}, {"rechts", "Modell 11"}, {"rechts", "1. Grundmodell"},
      {"rechts", "1. Grundmodell"}, {"rechts", "Modell 8 halb"}}},
};

void BM_KetteAktualisieren(benchmark::State& state)
{
    const auto& [name, glieder] = Ketten.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(name);
    KettenAufbau aufbau(glieder, false);
    if (!aufbau.gebaut(state, glieder.size())) return;
    for (auto _ : state) aufbau.wg->Aktualisieren();
    aufbau.zaehlen(state);
}
BENCHMARK(BM_KetteAktualisieren)->DenseRange(0, static_cast<int>(Ketten.size()) - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
