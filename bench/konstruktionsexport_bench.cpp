// The construction export of a large conservatory: twenty segments in a chain, forty window
// positions (two facade elements each) and 2000 parts (rafters of a few lengths, posts shared
// with the neighbour, transoms, glass, cover strips and flaps). Goal: under 25 ms for the whole
// export. The text in memory and the written file (prices refreshed from the demo profile
// folder, Windows-1252, one rename) are measured apart.
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "scene/ColEinzelteil.h"
#include "templates/Konstruktionsexport.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace K = Konstruktionsexport;

void teil(ColEinzelteil& liste, const std::string& art, double x, double y, double laenge)
{
    auto t = liste.Add();
    t->Art = art;
    t->x1 = x, t->y1 = y, t->x2 = x, t->y2 = y - laenge, t->z2 = 0.3;
    t->glasflaeche = art == Teilart::Glas ? 1.25f : 0.0f;
}

struct Aufbau {
    std::shared_ptr<CWintergarten> wg = std::make_shared<CWintergarten>();
    Positionswerte::Zeilen positionen;
    std::filesystem::path ordner = std::filesystem::temp_directory_path() / "talv_wkx_bench";

    Aufbau()
    {
        TALVDeklarationen::ProgrammVersion = "6.04";
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        std::filesystem::create_directories(ordner);
        wg->Profilsystem = "Holz 68", wg->Profil_Sparren = "Sparren 60x140", wg->Profil_Stuetze = "Stütze 100x100";
        std::shared_ptr<CSegment> links;
        std::int32_t id = 0;
        for (int j = 0; j < 20; ++j) {
            auto s = wg->Segmente.Add();
            s->TALV = wg.get(), s->Bezeichnung = j % 2 ? "Modell 2" : "1. Grundmodell";
            s->Breite = 3.2, s->Tiefe = 2.5, s->Fronthoehe = 2.2, s->Wandhoehe = 3, s->TeilungBreite = 3;
            s->TeilungTiefe = 2, s->TiefeDerSchraege = 0.8; // values the segment panel takes
            s->AnschlussLWz = 270, s->AnschlussRWz = 90;
            for (double p : {0.0, 3.2, 3.2, -2.5}) s->AddPunkt(p, p, 0);
            s->AnzFussbodenPunkte = 4;
            const double x = j * 3.2;
            // 100 parts a segment: 2 posts (the left one shared with the neighbour), 40 rafters of
            // four lengths, 18 transoms, 20 panes, 16 cover strips, 4 flap parts.
            teil(s->Einzelteile, Teilart::Stuetze, x, 0, 2.2);
            teil(s->Einzelteile, Teilart::Stuetze, x + 3.2, 0, 2.2);
            for (int k = 0; k < 40; ++k) teil(s->Einzelteile, Teilart::Sparren, x + 0.08 * k, 0, 2.5 + 0.05 * (k % 4));
            for (int k = 0; k < 18; ++k) teil(s->Einzelteile, Teilart::Dachriegel, x + 0.1 * k, -1, 1.05 + 0.001 * k);
            for (int k = 0; k < 20; ++k) teil(s->Einzelteile, Teilart::Glas, x + 0.1 * k, -2, 1);
            for (int k = 0; k < 16; ++k) teil(s->Einzelteile, Teilart::Abdeckung(Teilart::Sparren), x, 0, 2.5);
            for (int k = 0; k < 4; ++k) teil(s->Einzelteile, Teilart::Lueftungsklappe(1), x, 0, 0.8);
            auto fassade = s->Fassaden.Add();
            for (int e = 0; e < 2; ++e) {
                auto el = fassade->Fassadenelemente.Add();
                el->Fassade = fassade.get(), el->ID_Position = ++id;
                el->hoehe_links = el->hoehe_rechts = 2.2;
                for (int p = 0; p < 4; ++p) el->Polypunkte.Add(p, 0, p > 1 ? 2.2 : 0);
                positionen[id] = {"Fenster " + std::to_string(id), 1200, 1400, 750.5 + id, true};
            }
            if (links) s->Linksdaneben = links, links->Rechtsdaneben = s;
            else wg->LinksAussen = s;
            links = s;
        }
        wg->RechtsAussen = links;
    }
    ~Aufbau()
    {
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
};

Aufbau& aufbau()
{
    static Aufbau a;
    return a;
}

void BM_TextImSpeicher(benchmark::State& state)
{
    auto& a = aufbau();
    std::size_t laenge = 0;
    for (auto _ : state) {
        const auto text = K::Text(*a.wg, a.positionen, "");
        laenge = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["Bytes"] = double(laenge);
}
BENCHMARK(BM_TextImSpeicher)->Unit(benchmark::kMillisecond);

void BM_DateiGeschrieben(benchmark::State& state)
{
    auto& a = aufbau();
    const std::string pfad = (a.ordner / "Export1.wkx").string();
    const K::Quellen quellen{std::string(TALV_SOURCE_DIR) + "/data/Profile/profilsysteme.ini", a.positionen};
    for (auto _ : state) {
        // A fresh file each round: writing over the last one would measure a larger starting file.
        std::filesystem::remove(pfad);
        const auto e = K::Schreiben(pfad, *a.wg, quellen);
        if (!e.Fehler.empty()) state.SkipWithError(e.Fehler.c_str());
    }
}
BENCHMARK(BM_DateiGeschrieben)->Unit(benchmark::kMillisecond);

// Writing over the export of the same conservatory: every key is found and replaced in place.
void BM_UeberBestehendeDatei(benchmark::State& state)
{
    auto& a = aufbau();
    const std::string pfad = (a.ordner / "Export2.wkx").string();
    const K::Quellen quellen{std::string(TALV_SOURCE_DIR) + "/data/Profile/profilsysteme.ini", a.positionen};
    K::Schreiben(pfad, *a.wg, quellen);
    for (auto _ : state) {
        const auto e = K::Schreiben(pfad, *a.wg, quellen);
        if (!e.Fehler.empty()) state.SkipWithError(e.Fehler.c_str());
    }
}
BENCHMARK(BM_UeberBestehendeDatei)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
