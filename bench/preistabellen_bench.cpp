// The price tables on the demo window-type database (built from data/sql into a temporary
// folder):
// - the usage check of a table no window type uses (every profile system and type read); goal
//   within 2 ms;
// - creating a price table from the template (register row and table in one transaction; the
//   table is deleted again outside the measured time); goal within 10 ms;
// - rewriting a grid of 25 heights by 20 widths; goal within 20 ms.
#include "calculation/Preistabellen.h"
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"

#include "Demodatenbank.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace P = Preistabellen;
using platform::db::Connection;

// The demo window-type database in a fresh folder, removed at the end.
class Unterbau {
public:
    Unterbau()
    {
        ordner_ = fs::temp_directory_path() / ("talv_preistabellen_bench_" + std::to_string(::getpid()));
        fs::create_directories(ordner_);
        const fs::path datei = ordner_ / "talv-unterbau.mdb";
        benchdaten::datenbankBauen(datei, "talv-unterbau");
        con = Connection::open(datei.string());
        TALVDeklarationen::DynHolzCounter = 6;
    }
    ~Unterbau()
    {
        con.reset();
        fs::remove_all(ordner_);
    }
    std::shared_ptr<Connection> con;

private:
    fs::path ordner_;
};

void BM_Verwendungspruefung(benchmark::State& state)
{
    Unterbau u;
    for (auto _ : state) benchmark::DoNotOptimize(P::Verwendet(*u.con, "P_Preise6"));
}
BENCHMARK(BM_Verwendungspruefung)->Unit(benchmark::kMicrosecond);

void BM_Neu(benchmark::State& state)
{
    Unterbau u;
    for (auto _ : state) {
        const auto neu = P::Neu(*u.con);
        state.PauseTiming();
        P::Loeschen(*u.con, neu.ID);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Neu)->Unit(benchmark::kMicrosecond);

void BM_GitterSchreiben(benchmark::State& state)
{
    Unterbau u;
    Preisgitter::Gitter g(26, std::vector<std::string>(21));
    for (int c = 1; c <= 20; ++c) g[0][c] = std::to_string(400 + 100 * c);
    for (int r = 1; r <= 25; ++r) {
        g[r][0] = std::to_string(400 + 100 * r);
        for (int c = 1; c <= 20; ++c) g[r][c] = std::to_string(100 + r * c) + ",50";
    }
    for (auto _ : state) P::GitterSchreiben(*u.con, "P_Preise6", g);
}
BENCHMARK(BM_GitterSchreiben)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
