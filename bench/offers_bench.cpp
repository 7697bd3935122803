// Pricing an offer on the demo databases (built from data/sql into a temporary folder):
// - one price lookup in a window price table of 11 widths by 11 heights; goal within 50 µs;
// - pricing an offer of 50 windows with 3 accessories each as the program does after the offer's
//   rows changed as a whole: per window its accessory list filled and priced in one write, then
//   the window, then the offer's totals; goal within 20 ms; and the same row by row, each
//   pricing with a write of its own, as single edits call them;
// - re-pricing after one accessory's quantity is typed into its list in an offer of 20 windows:
//   the cell, the accessory, the offer's totals and its window in one write; goal within 2 ms;
// - copying an offer of 50 windows with their accessories, division and contour rows; goal
//   within 30 ms (the copy is deleted again outside the measured time).
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Zubehoerbearbeitung.h"
#include "offers/FeDiFunktionenPreistabelle.h"
#include "offers/FeDiFunktionenVorgaenge.h"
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

namespace {

namespace T = TALVDeklarationen;
namespace F = FeDiFunktionen;
namespace A = Angebotstabellen;
namespace fs = std::filesystem;
using platform::db::Value;


// The three demo databases in a fresh folder and an offer of `fenster` windows, each with three
// accessories (fixed price, per metre, table price), priced once.
class Angebot {
public:
    explicit Angebot(int fenster)
    {
        fs::remove_all(ordner_);
        fs::create_directories(ordner_);
        for (const char* name : {"Auftragsdaten", "talv-unterbau", "Zubehoer"}) benchdaten::datenbankBauen(ordner_ / (std::string(name) + ".mdb"), name);
        T::DatenPfad = ordner_.string() + "/";
        T::PfadAuftragsdaten = (ordner_ / "Auftragsdaten.mdb").string();
        T::PfadUnterbau = (ordner_ / "talv-unterbau.mdb").string();
        T::PfadZubehoer = (ordner_ / "Zubehoer.mdb").string();
        T::Vorgangsart = "Angebote";
        // The start-up keeps the three databases open.
        T::ConAuftragsdaten = F::Verbindung(T::PfadAuftragsdaten);
        T::ConUnterbau = F::Verbindung(T::PfadUnterbau);
        T::ConZubehoer = F::Verbindung(T::PfadZubehoer);
        F::NeuerVorgang();
        auto& pb = Positionsbearbeitung::Aktuell();
        pb.GridPositionen.SetRows(1);
        pb.GridZubehoer.SetRows(1);
        auto con = F::Verbindung(T::PfadAuftragsdaten);
        con->writing([&] {
            for (int p = 1; p <= fenster; ++p) positionAnlegen(*con, p);
        });
        Alles();
    }
    ~Angebot()
    {
        T::ConAuftragsdaten.reset(), T::ConUnterbau.reset(), T::ConZubehoer.reset();
        F::VerbindungsCacheLeeren();
        fs::remove_all(ordner_);
    }

    // As the rebuild after the offer's rows changed: each window's accessory list, then the window.
    void Alles()
    {
        auto& pb = Positionsbearbeitung::Aktuell();
        for (int p = 1; p <= fenster_; ++p) {
            pb.ListeFuellenZubehoer(p, false);
            F::PositionspreisBerechnen(p);
        }
        F::GesamtpreiseAktualisieren();
    }
    // The same row by row, each pricing with its own write.
    void Einzeln()
    {
        for (const auto& [zubehoer, fenster] : zubehoer_) F::ZubehoerpreisBerechnen(zubehoer);
        for (int p = 1; p <= fenster_; ++p) F::PositionspreisBerechnen(p);
        F::GesamtpreiseAktualisieren();
    }
    // The quantity of the middle accessory typed into its window's list, alternately 1 and 2.
    void EineAenderung()
    {
        const auto [zubehoer, fenster] = zubehoer_[zubehoer_.size() / 2];
        auto& pb = Positionsbearbeitung::Aktuell();
        if (pb.GridPositionen.Row() != pb.GridPositionen.ZeileMit("ID", fenster)) {
            pb.GridPositionen.SetRow(pb.GridPositionen.ZeileMit("ID", fenster));
            pb.ListeFuellenZubehoer(fenster, false);
        }
        Gitter& g = pb.GridZubehoer;
        g.SetRow(g.ZeileMit("ID", zubehoer));
        g.SetCol(g.Spalte("Anzahl"));
        g.SetTextMatrix(g.Row(), g.Col(), (anzahl_ = 3 - anzahl_) == 1 ? "1" : "2");
        Zubehoerbearbeitung::AenderungenGridZubehoerInDB();
    }

private:
    void positionAnlegen(platform::db::Connection& con, int p)
    {
        ++fenster_;
        const double breite = 600 + 40 * p, hoehe = 900 + 30 * p;
        con.execute("INSERT INTO " + A::Positionen() +
                        " (ID, Aussenmassrahmenbreite, Aussenmassrahmenhoehe, Anzahl, Stammdatenbankname, Preistabelle, "
                        "Positionsnummer, BezeichnungZ1, AufschlagProzent, EinkaufsRabattProzent) "
                        "VALUES (?, ?, ?, 1, 'talv-unterbau.mdb', 'P_Preise1', ?, 'Festverglasung', 10, 32)",
                    {Value(p), Value(breite), Value(hoehe), Value(std::to_string(p))});
        Positionsbearbeitung::Aktuell().GridPositionen.AddItem(std::to_string(p));
        const char* zubehoer[] = {"PreisFix, Anzahl) VALUES (?, ?, 45, 1)",
                                  "LfdmPreisM1, M1, Anzahl) VALUES (?, ?, 28, 1000, 2)",
                                  "Preistabelle, PreisSchluesselFeldX, PreisSchluesselFeldY, M1, M2, Anzahl) "
                                  "VALUES (?, ?, 'PTZ_Rollladenpanzer', 'M1', 'M2', 1000, 1200, 1)"};
        for (const char* z : zubehoer) {
            const int id = static_cast<int>(zubehoer_.size()) + 1;
            con.execute("INSERT INTO " + A::Zubehoer() + " (ID, IDfenster, " + z, {Value(id), Value(std::to_string(p))});
            Positionsbearbeitung::Aktuell().GridZubehoer.AddItem(std::to_string(id));
            zubehoer_.emplace_back(id, p);
        }
        for (const char* t : {"G_Feldaufteilungen", "G_Konturen"})
            con.execute(std::string("INSERT INTO ") + t + " (Bezeichnung) VALUES (?)", {Value(A::Positionsname(p))});
    }

    fs::path ordner_ = fs::temp_directory_path() / "talv_offers_bench";
    int fenster_ = 0;
    int anzahl_ = 1;
    std::vector<std::pair<int, int>> zubehoer_;
};

void BM_Preissuche(benchmark::State& state)
{
    Angebot angebot(1);
    double b = 500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F::GetPreisAusPreistabelle(T::PfadUnterbau, "P_Preise1", b, 1800, false));
        b = b >= 3000 ? 500 : b + 137;
    }
}
BENCHMARK(BM_Preissuche)->Unit(benchmark::kMicrosecond);

void BM_Bepreisen(benchmark::State& state, int fenster, void (Angebot::*schritt)())
{
    Angebot angebot(fenster);
    for (auto _ : state) (angebot.*schritt)();
}
BENCHMARK_CAPTURE(BM_Bepreisen, AngebotMit50Fenstern, 50, &Angebot::Alles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bepreisen, AngebotMit50FensternZeileFuerZeile, 50, &Angebot::Einzeln)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bepreisen, NachEinerAenderungIn20Fenstern, 20, &Angebot::EineAenderung)->Unit(benchmark::kMillisecond);

void BM_AngebotMit50FensternKopieren(benchmark::State& state)
{
    Angebot angebot(50);
    for (auto _ : state) {
        const std::int32_t kopie = F::VorgangKopieren();
        state.PauseTiming();
        F::VorgangsdatenLoeschen(kopie);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AngebotMit50FensternKopieren)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
