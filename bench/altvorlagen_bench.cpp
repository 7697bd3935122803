// Opening templates of the families 3.x and 4.x with twenty segments in a chain, each with a
// facade of one element: the segment of the hand-written test fixture repeated, its neighbours
// set. Goal: under 5 ms for the whole open (file, reader, references, swap into the model).
#include "../tests/support/Hexvorlage.h"
#include "BenchSzene.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "templates/Serialisierung.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int AnzahlSegmente = 20;

// The text with the line that carries anker replaced by neu.
std::string zeileErsetzt(std::string text, const std::string& anker, const std::string& neu)
{
    const auto pos = text.find(anker);
    if (pos == std::string::npos) throw std::runtime_error("fixture line missing: " + anker);
    const auto anfang = text.rfind('\n', pos) + 1;
    return text.replace(anfang, text.find('\n', pos) - anfang, neu);
}

// The fixture with its one segment (the lines after 12.1 up to 13.1) repeated as a chain.
std::string zwanzigSegmente(const std::string& fixtur)
{
    const std::string text = testsupport::HexText(std::filesystem::path(TALV_SOURCE_DIR) / "tests/templates" / fixtur);
    const auto anfang = text.find('\n', text.find("# 12.1")) + 1;
    const auto ende = text.rfind('\n', text.find("# 13.1")) + 1;
    const std::string segment = text.substr(anfang, ende - anfang);
    std::string kette;
    for (int i = 1; i <= AnzahlSegmente; ++i) {
        std::string s = zeileErsetzt(segment, "# S.33", "i32 " + std::to_string(i - 1));
        s = zeileErsetzt(s, "# S.34", "i32 " + std::to_string(i < AnzahlSegmente ? i + 1 : 0));
        if (i > 1) s = zeileErsetzt(s, "# S.77", "str \"rechts\"");
        // The sizes the fixture states hold for its own segment only.
        for (auto pos = s.find("abschnittsgroesse"); pos != std::string::npos; pos = s.find("abschnittsgroesse", pos + 3))
            s.insert(pos, "# ");
        kette += s;
    }
    std::string alles = text.substr(0, anfang) + kette + text.substr(ende);
    alles = zeileErsetzt(alles, "# 12.1", "i32 " + std::to_string(AnzahlSegmente));
    return testsupport::HexBytes(zeileErsetzt(alles, "# 14.17", "i32 " + std::to_string(AnzahlSegmente)));
}

void oeffnen(benchmark::State& state, const std::string& fixtur)
{
    Szenenaufbau a;
    modellwintergarten();
    const auto ordner = std::filesystem::temp_directory_path() / "talv_altvorlagen_bench";
    std::filesystem::create_directories(ordner);
    const auto pfad = (ordner / "Zwanzig.wiv").string();
    const std::string bytes = zwanzigSegmente(fixtur);
    {
        std::ofstream aus(pfad, std::ios::binary);
        aus << bytes;
    }
    for (auto _ : state)
        if (!Serialisierung::VorlageLaden(pfad)) state.SkipWithError("nicht geladen");
    state.counters["Segmente"] = TALVDeklarationen::Wintergarten->Segmente.Count();
    state.counters["Bytes"] = static_cast<double>(bytes.size());
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}

void BM_Vorlage3xLaden(benchmark::State& state) { oeffnen(state, "Vorlage3x.wiv.hex"); }
BENCHMARK(BM_Vorlage3xLaden)->Unit(benchmark::kMillisecond);

void BM_Vorlage4xLaden(benchmark::State& state) { oeffnen(state, "Vorlage4x.wiv.hex"); }
BENCHMARK(BM_Vorlage4xLaden)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
