// Inserting a window position without the 3D build: the checks, the old window's removal and the
// new position's row with its division and contour rows in one transaction, its grid row, and
// the type's standard package of three accessories. The demo databases are built from data/sql
// into a temporary folder; every iteration replaces the window of the one marked element, so
// the offer keeps one position. Goal: an insertion under 5 ms.
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/db/Connection.h"

#include "Demodatenbank.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

const fs::path kQuelle = fs::path(TALV_SOURCE_DIR);

class BenchOberflaeche : public PositionsOberflaeche {
public:
    std::string ComboHerstellerText() const override { return "Nordholz Fensterbau"; }
    std::string ComboProfilreihenText() const override { return "Nordholz IV 68"; }
    void Nachricht(const std::string& text) override { std::cerr << "Meldung: " << text << "\n"; }
};

void BM_PositionEinfuegenOhne3D(benchmark::State& state)
{
    char muster[] = "/tmp/talv_einfuegen_XXXXXX";
    const fs::path dir = mkdtemp(muster);
    for (const char* name : {"Auftragsdaten", "talv-unterbau", "Zubehoer"})
        benchdaten::datenbankBauen(dir / (std::string(name) + ".mdb"), name);
    fs::copy_file(kQuelle / "data/Data/hersteller.ini", dir / "hersteller.ini");
    T::DatenPfad = dir.string() + "/";
    T::PfadAuftragsdaten = (dir / "Auftragsdaten.mdb").string();
    T::PfadUnterbau = T::PfadStammdatenbank = (dir / "talv-unterbau.mdb").string();
    T::PfadZubehoer = (dir / "Zubehoer.mdb").string();
    T::AktuelleTypentabelle = "T_Nordholz_IV68";
    T::AktuelleMaterialklassentabelle = "MK_Nordholz_IV68";
    Meldung::SetzeHandler([](const std::string& text, const std::string&, Meldung::Art) { std::cerr << text << "\n"; });
    CWintergarten::NeuesModell().Segmente.Add();
    FeDiFunktionen::NeuerVorgang();

    auto element = std::make_shared<CFassadenelement>();
    element->Breite = 1.25, element->hoehe_links = 2.10, element->hoehe_rechts = 2.40;
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = element;
    Positionsbearbeitung& pb = Positionsbearbeitung::Aktuell();
    pb.OberflaecheSetzen(std::make_shared<BenchOberflaeche>());

    auto stamm = FeDiFunktionen::Verbindung(T::PfadStammdatenbank);
    auto typ = stamm->query("SELECT * FROM T_Nordholz_IV68 WHERE ID = 3"); // with its window package
    for (auto _ : state) {
        const std::int32_t id = pb.PositionEintragen(typ);
        FeDiFunktionen::GesamtpreiseAktualisieren();
        if (id == 0) state.SkipWithError("nicht eingefügt");
        benchmark::DoNotOptimize(id);
    }
    const std::int64_t zubehoer =
        FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)
            ->queryValue("SELECT COUNT(*) FROM " + Angebotstabellen::Zubehoer())
            .toInt();
    state.counters["Zubehoer"] = static_cast<double>(zubehoer);
    pb.OberflaecheSetzen(nullptr);
    FeDiFunktionen::VerbindungsCacheLeeren();
    T::Wintergarten.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_PositionEinfuegenOhne3D)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
