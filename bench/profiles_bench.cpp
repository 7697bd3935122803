// The profile systems with a catalogue of 200 profiles: choosing a system (its thirteen lists
// and the chosen profiles' sizes), the calculation's thirteen lookups by name, "Weiter >>" of the
// cross-section dialog without the rebuild, saving the 73 conservatory defaults, and deleting
// the first profile (every later one moves down).
// Goals: system choice under 2 ms, 13 lookups under 0.5 ms, "Weiter >>" under 1 ms (a changed
// default adds one write of the system file, most of it the wait for the disk), the
// defaults under 5 ms, deleting profile 1 under 10 ms.
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "profiles/Profilrollen.h"
#include "profiles/Profilsysteme.h"
#include "profiles/Querschnittswerte.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int Profile = 200;

std::string systemdateiText()
{
    std::string t = "[Allgemein]\nAnzahlProfile=" + std::to_string(Profile) + "\n";
    const auto& rollen = Profilrollen::Tabelle();
    for (std::size_t r = 0; r < rollen.size(); ++r)
        t += rollen[r].Standardschluessel + "=Profil " + std::to_string(r * 15 + 7) + "\n";
    for (int i = 1; i <= Profile; ++i)
        t += "\n[" + std::to_string(i) + "]\nName=Profil " + std::to_string(i) + "\nBreite=0," + std::to_string(40 + i % 60) +
             "\nHoehe=0,1" + std::to_string(i % 10) + "\nPreisNettoLfdm=" + std::to_string(20 + i) + ",50\n";
    return t;
}

// A program folder with an index of three systems, the second with 200 profiles; the
// conservatory uses that system with a profile of each member near the end of the file.
struct Ordner {
    QTemporaryDir tmp;
    std::string index, system, ini;
    CWintergarten wg;

    Ordner()
    {
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        TALVDeklarationen::ProgrammPfad = tmp.path().toStdString() + "/";
        std::filesystem::create_directories(TALVDeklarationen::ProgrammPfad + "Profile");
        index = Profilsysteme::IndexDatei();
        system = Profilsysteme::Ordner() + "Gross.ini";
        ini = TALVDeklarationen::ProgrammPfad + "talvenor.ini";
        std::ofstream(index) << "[Profilsysteme]\nAnzahl=3\n[1]\nName=A\nDatei=A.ini\n[2]\nName=Gross\nDatei=Gross.ini\n"
                                "[3]\nName=C\nDatei=C.ini\n";
        std::ofstream(ini) << "[Wintergarten]\nWinterGartenBreite=3\n";
        for (int i = 1; i <= 40; ++i) {
            TALVDeklarationen::WintergartenTexturen[std::size_t(i)] = {"Textur " + std::to_string(i), "t" + std::to_string(i)};
            if (i <= 20) TALVDeklarationen::MauerwerkTexturen[std::size_t(i)] = {"Mauer " + std::to_string(i), "m"};
        }
        TALVDeklarationen::AnzahlTexturen = 30, TALVDeklarationen::AnzahlTexturenFB = 40;
        TALVDeklarationen::AnzahlMauerwerkTexturen = 20;
        wg.Profilsystem = "Gross";
        const auto& rollen = Profilrollen::Tabelle();
        for (std::size_t r = 0; r < rollen.size(); ++r) wg.*rollen[r].Profil = "Profil " + std::to_string(Profile - r * 3);
        wg.GlasTransparenzDach = wg.GlasTransparenzUnten = 0.5;
        wg.MauerTexturSkalierung = wg.BalkonTexturSkalierung = 2;
        wg.Rinnenbreite = wg.Rinnenhoehe = wg.Szenenwerte.FallrohrDurchmesser = 0.1;
        systemNeu();
    }
    void systemNeu() const { std::ofstream(system) << systemdateiText(); }
};

Ordner& ordner()
{
    static Ordner o;
    return o;
}

void Systemwahl(benchmark::State& state)
{
    auto& o = ordner();
    const auto systeme = Profilsysteme::SystemeLesen(o.index);
    Querschnittswerte werte;
    for (auto _ : state) {
        Querschnitte::SystemWaehlen(werte, systeme, 1, o.wg, o.index);
        benchmark::DoNotOptimize(werte);
    }
}
BENCHMARK(Systemwahl)->Unit(benchmark::kMicrosecond);

void DreizehnProfileSuchen(benchmark::State& state)
{
    auto& o = ordner();
    for (auto _ : state) benchmark::DoNotOptimize(Profilsysteme::ProfileDesWintergartens(o.wg, o.index));
}
BENCHMARK(DreizehnProfileSuchen)->Unit(benchmark::kMicrosecond);

void WeiterOhneNeuaufbau(benchmark::State& state)
{
    auto& o = ordner();
    const auto werte = Querschnitte::Laden(o.wg, o.index).Werte;
    CWintergarten wg = o.wg;
    for (auto _ : state) benchmark::DoNotOptimize(Querschnitte::Anwenden(werte, wg));
}
BENCHMARK(WeiterOhneNeuaufbau)->Unit(benchmark::kMicrosecond);

// The same when another profile was chosen each time, so the system's defaults are written.
void WeiterMitNeuenStandards(benchmark::State& state)
{
    auto& o = ordner();
    auto werte = Querschnitte::Laden(o.wg, o.index).Werte;
    CWintergarten wg = o.wg;
    int i = 0;
    for (auto _ : state) {
        werte.Wahl.Position[0] = 10 + (i++ % 2);
        benchmark::DoNotOptimize(Querschnitte::Anwenden(werte, wg));
    }
}
BENCHMARK(WeiterMitNeuenStandards)->Unit(benchmark::kMicrosecond);

void StandardsSpeichern(benchmark::State& state)
{
    auto& o = ordner();
    const auto werte = Querschnitte::Laden(o.wg, o.index).Werte;
    for (auto _ : state) benchmark::DoNotOptimize(Querschnitte::AlsStandardSpeichern(werte, o.ini));
}
BENCHMARK(StandardsSpeichern)->Unit(benchmark::kMicrosecond);

void ErstesProfilLoeschen(benchmark::State& state)
{
    auto& o = ordner();
    const CWintergarten frei;
    for (auto _ : state) {
        state.PauseTiming();
        o.systemNeu();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Profilsysteme::ProfilEntfernen(o.system, 1, frei));
    }
}
BENCHMARK(ErstesProfilLoeschen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
