// The record helpers on a 10,000-row table of the order database: reading one value by its
// numeric ID and by a text key (compared without case), writing one value outside a transaction,
// and appending a row. Each call goes the whole way a caller's does: the connection for the
// path, the table and column names checked, the statement run.
// Goals: GetDBWert under 20 µs by ID and under 30 µs by text key, SetDBWert under 60 µs.
// Against bare SQLite on its own connection to the file, in rounds that take turns so that the
// machine's load meets all alike (the median of the rounds' ratios): GetDBWert by text key at
// most 1.2 × a bare query prepared for each call, and by ID and by text key at most 1.5 × a bare
// statement prepared once.
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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
        // The first lookup by text key makes the index that compares without case, which the bare
        // queries use as well.
        FeDiFunktionen::GetDBWert(pfad, "G_Zubehoer", "Artikelnummer", "art-1", "Bezeichnung");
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

// A bare SQLite connection to the benchmark's file and the two lookups as plain SQL.
struct Bar {
    sqlite3* db = nullptr;
    static constexpr const char* NachId = "SELECT Preis FROM G_Zubehoer WHERE ID = ?";
    static constexpr const char* NachText = "SELECT Bezeichnung FROM G_Zubehoer WHERE Artikelnummer = ? COLLATE NOCASE";
    explicit Bar(const std::string& pfad) { sqlite3_open_v2(pfad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~Bar() { sqlite3_close_v2(db); }

    // One lookup: the value read as the layer reads it (a double, or a text copied out).
    static double lesen(sqlite3_stmt* st, std::int64_t id, const std::string* text)
    {
        if (text) sqlite3_bind_text(st, 1, text->c_str(), int(text->size()), SQLITE_TRANSIENT);
        else sqlite3_bind_int64(st, 1, id);
        double ergebnis = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            if (text) ergebnis = double(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).size());
            else ergebnis = sqlite3_column_double(st, 0);
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return ergebnis;
    }
    double jeAufrufVorbereitet(const char* sql, std::int64_t id, const std::string* text)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        const double v = lesen(st, id, text);
        sqlite3_finalize(st);
        return v;
    }
};

// Rounds of 2,000 lookups each way in turn; counters: the medians of the rounds' ratios.
void GetDBWert_gegen_SQLite(benchmark::State& state, bool nachText)
{
    const std::string& pfad = datenbank().pfad;
    Bar bar(pfad);
    sqlite3_stmt* einmal = nullptr;
    sqlite3_prepare_v2(bar.db, nachText ? Bar::NachText : Bar::NachId, -1, &einmal, nullptr);
    using Uhr = std::chrono::steady_clock;
    constexpr int Runde = 2000;
    std::vector<double> zuJeAufruf, zuEinmal;
    std::int64_t i = 0;
    const auto runde = [&](auto&& lookup) {
        const auto a = Uhr::now();
        for (int n = 0; n < Runde; ++n) {
            const std::int64_t z = zeile(++i);
            const std::string text = "art-" + std::to_string(z);
            lookup(z, text);
        }
        return std::chrono::duration<double>(Uhr::now() - a).count();
    };
    for (auto _ : state) {
        const double schicht = runde([&](std::int64_t z, const std::string& text) {
            benchmark::DoNotOptimize(nachText ? FeDiFunktionen::GetDBWert(pfad, "G_Zubehoer", "Artikelnummer", text, "Bezeichnung")
                                              : FeDiFunktionen::GetDBWert(pfad, "G_Zubehoer", "ID", std::to_string(z), "Preis"));
        });
        const double jeAufruf = runde([&](std::int64_t z, const std::string& text) {
            benchmark::DoNotOptimize(bar.jeAufrufVorbereitet(nachText ? Bar::NachText : Bar::NachId, z, nachText ? &text : nullptr));
        });
        const double vorbereitet = runde([&](std::int64_t z, const std::string& text) {
            benchmark::DoNotOptimize(Bar::lesen(einmal, z, nachText ? &text : nullptr));
        });
        zuJeAufruf.push_back(schicht / jeAufruf);
        zuEinmal.push_back(schicht / vorbereitet);
        state.SetIterationTime(schicht / Runde);
    }
    sqlite3_finalize(einmal);
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["zu_je_Aufruf_vorbereitet"] = median(zuJeAufruf);
    state.counters["zu_einmal_vorbereitet"] = median(zuEinmal);
}
BENCHMARK_CAPTURE(GetDBWert_gegen_SQLite, nach_ID, false)->UseManualTime()->Iterations(25)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GetDBWert_gegen_SQLite, nach_Textschluessel, true)->UseManualTime()->Iterations(25)->Unit(benchmark::kMicrosecond);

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
