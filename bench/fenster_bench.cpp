// The field division of a window unit: a fixed light (root "1", no parts), a two-leaf window with
// a top light (2 width parts, the first in 2 height parts) and a 3 × 3 unit (3 width parts, each
// in 3 height parts). The division row is read once per build, so the row is taken from memory
// here as the builder hands it on; the read itself is measured once more from a SQLite file.
// Goal: a division within 0.1 ms.
#include "core/FeDiFunktionen.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::db::Value;
using Spalten = std::vector<std::pair<std::string, Value>>;

void teile(Spalten& s, const std::string& achse, const std::string& ort, int n)
{
    s.emplace_back("AnzTeilung" + achse + ort, Value(n));
    for (int i = 1; i <= n; ++i) {
        s.emplace_back("Teilung" + achse + "Feld" + ort + std::to_string(i) + "Proz", Value());
        s.emplace_back("Teilung" + achse + "Feld" + ort + std::to_string(i) + "Abs", Value());
    }
}

Spalten festverglasung() { return {{"AnzTeilungBreite", Value(1)}, {"AnzTeilungHoehe1", Value()}}; }

Spalten zweiFluegelMitOberlicht()
{
    Spalten s;
    teile(s, "Breite", "", 2);
    teile(s, "Hoehe", "1", 2);
    s.emplace_back("TeilungHoeheFeld11Proz", Value(30.0)); // the later entry of a column wins
    return s;
}

Spalten dreiMalDrei()
{
    Spalten s;
    teile(s, "Breite", "", 3);
    for (const char* ort : {"1", "2", "3"}) teile(s, "Hoehe", ort, 3);
    return s;
}

CFenster& neuesFenster()
{
    CFenster& f = NeuesAktuellesFenster();
    f.Poly->Add(0, 0, 0);
    f.Poly->Add(0, 1.4, 0);
    f.Poly->Add(1.8, 1.4, 0);
    f.Poly->Add(1.8, 0, 0);
    auto wurzel = f.Felder.Add("", "");
    wurzel->Poly = f.Poly;
    wurzel->FluegelRahmenBreite = 0.07;
    return f;
}

void teilen(benchmark::State& state, const Spalten& spalten)
{
    const auto zeile = FeDiFunktionen::Feldaufteilungszeile::AusWerten("Angebote1_1", spalten);
    for (auto _ : state) {
        CFenster& f = neuesFenster();
        FeDiFunktionen::FeldTeilen(f, FeDiFunktionen::Teilungsachse::Breite, "", zeile);
        benchmark::DoNotOptimize(f.Felder.Count());
    }
}

// The 3 × 3 row read from a division table of 227 columns and divided, as one build does it.
void BM_Teilung_DreiMalDreiAusDatenbank(benchmark::State& state)
{
    const std::string pfad = (std::filesystem::temp_directory_path() / "fenster_bench_Auftragsdaten.mdb").string();
    std::filesystem::remove(pfad);
    {
        platform::db::Connection con(pfad, platform::db::OpenMode::Create);
        std::string spalten = "ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50)";
        for (int i = 0; i < 225; ++i) spalten += ", Frei" + std::to_string(i) + " REAL";
        std::string namen, werte;
        std::vector<Value> parameter;
        for (const auto& [name, wert] : dreiMalDrei()) {
            spalten += ", " + name + (name.starts_with("Anz") ? " INTEGER" : " REAL");
            namen += ", " + name;
            werte += ", ?";
            parameter.push_back(wert);
        }
        con.execute("CREATE TABLE G_Feldaufteilungen (" + spalten + ")");
        parameter.insert(parameter.begin(), Value("Angebote1_1"));
        con.execute("INSERT INTO G_Feldaufteilungen (Bezeichnung" + namen + ") VALUES (?" + werte + ")", parameter);
    }
    for (auto _ : state) {
        CFenster& f = neuesFenster();
        FeDiFunktionen::FeldInBreiteTeilen(f, "", pfad, "Angebote1_1");
        benchmark::DoNotOptimize(f.Felder.Count());
    }
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::remove(pfad);
}

void BM_Teilung_Festverglasung(benchmark::State& s) { teilen(s, festverglasung()); }
void BM_Teilung_ZweiFluegelMitOberlicht(benchmark::State& s) { teilen(s, zweiFluegelMitOberlicht()); }
void BM_Teilung_DreiMalDrei(benchmark::State& s) { teilen(s, dreiMalDrei()); }

} // namespace

BENCHMARK(BM_Teilung_Festverglasung)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teilung_ZweiFluegelMitOberlicht)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teilung_DreiMalDrei)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teilung_DreiMalDreiAusDatenbank)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
