// The record helpers on a 10,000-row table of the order database: reading one value by its
// numeric ID and by a text key (compared without case), writing one value outside a transaction,
// and appending a row. Each call goes the whole way a caller's does: the connection for the
// path, the table and column names checked, the statement run.
// Goals: GetDBWert under 20 µs by ID and under 30 µs by text key, SetDBWert under 60 µs.
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::OpenMode;
using platform::db::Value;

constexpr int Zeilen = 10000;

// The database of the order data with a table of 10,000 accessories, opened as the start-up
// opens it; every benchmark uses the one fixture.
struct Datenbank {
    QTemporaryDir ordner;
    std::string pfad;

    Datenbank() : pfad(ordner.path().toStdString() + "/Auftragsdaten.mdb")
    {
        auto con = Connection::open(pfad, OpenMode::Create);
        con->execute("CREATE TABLE G_Zubehoer (ID COUNTER, Artikelnummer TEXT(20), Bezeichnung TEXT(50), "
                     "Herstellerkennung TEXT(10), Preis DOUBLE, Anzahl LONG, Notiz MEMO)");
        con->beginTransaction();
        for (int i = 1; i <= Zeilen; ++i)
            con->execute("INSERT INTO G_Zubehoer (Artikelnummer, Bezeichnung, Herstellerkennung, Preis, Anzahl) "
                         "VALUES (?, ?, ?, ?, ?)",
                         {Value("ART-" + std::to_string(i)), Value("Zubehör " + std::to_string(i)),
                          Value(i % 2 ? "AB" : "CD"), Value(1.5 * i), Value(std::int64_t(i % 7))});
        con->commit();
        T::PfadAuftragsdaten = pfad;
        T::ConAuftragsdaten = con;
    }
};

Datenbank& datenbank()
{
    static Datenbank db;
    return db;
}

// A key spread over the table so that no one row stays hot.
int zeile(std::int64_t i) { return int((i * 7919) % Zeilen) + 1; }

void GetDBWert_nach_ID(benchmark::State& state)
{
    const std::string& pfad = datenbank().pfad;
    std::int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FeDiFunktionen::GetDBWert(pfad, "G_Zubehoer", "ID", std::to_string(zeile(++i)), "Preis"));
}
BENCHMARK(GetDBWert_nach_ID)->Unit(benchmark::kMicrosecond);

void GetDBWert_nach_Textschluessel(benchmark::State& state)
{
    const std::string& pfad = datenbank().pfad;
    std::int64_t i = 0;
    for (auto _ : state) // lower case: the key matches without regard to case
        benchmark::DoNotOptimize(FeDiFunktionen::GetDBWert(pfad, "G_Zubehoer", "Artikelnummer",
                                                           "art-" + std::to_string(zeile(++i)), "Bezeichnung"));
}
BENCHMARK(GetDBWert_nach_Textschluessel)->Unit(benchmark::kMicrosecond);

void SetDBWert_nach_ID(benchmark::State& state)
{
    const std::string& pfad = datenbank().pfad;
    std::int64_t i = 0;
    for (auto _ : state) {
        ++i;
        FeDiFunktionen::SetDBWert(pfad, "G_Zubehoer", "ID", std::to_string(zeile(i)), "Anzahl", Value(i));
    }
}
BENCHMARK(SetDBWert_nach_ID)->Unit(benchmark::kMicrosecond);

void NeuerDatensatz(benchmark::State& state)
{
    const std::string& pfad = datenbank().pfad;
    for (auto _ : state) benchmark::DoNotOptimize(FeDiFunktionen::NeuerDatensatz(pfad, "G_Zubehoer"));
    // Outside the timed loop: the table keeps its 10,000 rows for the next run.
    T::ConAuftragsdaten->execute("DELETE FROM G_Zubehoer WHERE ID > ?", {Value(std::int64_t(Zeilen))});
}
BENCHMARK(NeuerDatensatz)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
