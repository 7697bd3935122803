// The accessory dialog's work without its window, on the demo databases (built from data/sql into
// a temporary folder) and a two-by-two window (two sashes under two top lights) with six
// accessories, built headless:
// - filling the accessory list of 10 rows with each row priced; goal within 2 ms;
// - writing back an edited M1 with the window rebuilt and the accessory and position repriced;
//   goal within 8 ms;
// - setting up a category of 20 accessories; goal within 10 ms;
// - drawing the list of 10 glazing-bar patterns; goal within 3 ms.
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/FeDiFunktionenZubehoerpositionen.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Zubehoerbearbeitung.h"
#include "platform/db/Connection.h"
#include "windows/FeDiFunktionenFenster.h"

#include "Demodatenbank.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
namespace Z = Zubehoerbearbeitung;
using platform::db::Value;

const fs::path kQuelle = fs::path(TALV_SOURCE_DIR);


// An accessory surface that drops every message, so no run of the dialog's work waits on or prints
// one; Baustelle installs it and its destructor removes it again.
class Stille : public ZubehoerOberflaeche {
public:
    void Nachricht(const std::string&) override {}
};

// The offer with one window position of the two-by-two type and its accessories, built.
class Baustelle {
public:
    explicit Baustelle(int zubehoere)
    {
        // mkdtemp replaces the six X in place, so the pattern must be a writable array; each
        // Baustelle thus gets a folder of its own.
        char muster[] = "/tmp/talv_zubehoer_XXXXXX";
        ordner_ = mkdtemp(muster);
        // Each of the three demo databases is built from its data/sql source under its name with
        // .mdb appended.
        for (const char* name : {"Auftragsdaten", "talv-unterbau", "Zubehoer"})
            benchdaten::datenbankBauen(ordner_ / (std::string(name) + ".mdb"), name);
        fs::copy_file(kQuelle / "data/Data/hersteller.ini", ordner_ / "hersteller.ini");
        T::DatenPfad = ordner_.string() + "/";
        T::PicPfad = T::DatenPfad;
        T::PfadAuftragsdaten = (ordner_ / "Auftragsdaten.mdb").string();
        // One database serves both as substructure and as master database, so type and
        // material-class queries and the new ZT_Zwanzig table all go to the same file.
        T::PfadUnterbau = T::PfadStammdatenbank = (ordner_ / "talv-unterbau.mdb").string();
        T::PfadZubehoer = (ordner_ / "Zubehoer.mdb").string();
        T::AktuelleTypentabelle = "T_Nordholz_IV68";
        T::AktuelleMaterialklassentabelle = "MK_Nordholz_IV68";
        T::AktuelleZubehoerTabelle = "ZT_Zubehoer";
        Meldung::SetzeHandler([](const std::string&, const std::string&, Meldung::Art) {});
        Z::OberflaecheSetzen(std::make_shared<Stille>());
        // A fresh model with one segment and a new offer come before the element is placed, marked
        // and given a position.
        CWintergarten::NeuesModell().Segmente.Add();
        FeDiFunktionen::NeuerVorgang();
        element_->Breite = 1.6;
        // The element's outline, 1.6 m wide and 1.8 m high (z from 0.3 to 2.1), lies in the plane
        // y = 0.
        for (const auto& [x, z] : {std::pair{1.6, 0.3}, {0.0, 0.3}, {0.0, 2.1}, {1.6, 2.1}}) element_->Polypunkte.Add(x, 0, z);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = element_;
        auto typ = FeDiFunktionen::Verbindung(T::PfadStammdatenbank)->query("SELECT * FROM T_Nordholz_IV68 WHERE ID = 13");
        position = pb.PositionEintragen(typ);
        element_->ID_Position = position;
        // The type's own package makes way for the accessories counted here.
        FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->execute("DELETE FROM " + Angebotstabellen::Zubehoer());
        // The list is cycled: 10 adds each ID once, 6 adds 100, 101, 102, 6, 10 and 13, and 0 adds
        // none.
        const std::int32_t ids[] = {100, 101, 102, 6, 10, 13, 4, 40, 17, 9};
        for (int i = 0; i < zubehoere; ++i) FeDiFunktionen::ZubehoerNachIDHinzufuegen(ids[i % 10], "NORDHOLZ");
        // Filling the list and building the window here means every benchmark starts from a priced
        // list and a built window.
        pb.ListeFuellenZubehoer(position, false);
        FeDiFunktionen::FensterAufbauen(position);
    }
    ~Baustelle()
    {
        Z::OberflaecheSetzen(nullptr);
        // The cached connections are dropped before the folder with their database files is
        // removed.
        FeDiFunktionen::VerbindungsCacheLeeren();
        T::Wintergarten.reset();
        fs::remove_all(ordner_);
    }
    // A reference to the one current position editor, whose GridZubehoer the benchmarks read and
    // edit.
    Positionsbearbeitung& pb = Positionsbearbeitung::Aktuell();
    std::int32_t position = 0;

private:
    fs::path ordner_;
    std::shared_ptr<CFassadenelement> element_ = std::make_shared<CFassadenelement>();
};

void BM_ListeFuellen_ZehnZeilenMitPreisen(benchmark::State& state)
{
    Baustelle b(10);
    for (auto _ : state) b.pb.ListeFuellenZubehoer(b.position, false);
    // The grid's first row is its header, so 11 rows count as 10 accessories.
    state.counters["Zeilen"] = b.pb.GridZubehoer.Rows() - 1;
}
BENCHMARK(BM_ListeFuellen_ZehnZeilenMitPreisen)->Unit(benchmark::kMillisecond);

void BM_M1Zurueckschreiben_AufbauenUndPreisen(benchmark::State& state)
{
    Baustelle b(6);
    Gitter& g = b.pb.GridZubehoer;
    g.SetRow(1);
    g.SetCol(g.Spalte("M1"));
    // Toggled before each write, so every iteration stores a changed value: 700, then 600, then
    // 700 again.
    int m1 = 600;
    for (auto _ : state) {
        g.SetTextMatrix(1, g.Col(), std::to_string(m1 = m1 == 600 ? 700 : 600));
        Z::AenderungenGridZubehoerInDB();
    }
}
BENCHMARK(BM_M1Zurueckschreiben_AufbauenUndPreisen)->Unit(benchmark::kMillisecond);

void BM_Kategorie_ZwanzigZubehoere(benchmark::State& state)
{
    Baustelle b(0);
    auto con = FeDiFunktionen::Verbindung(T::PfadUnterbau);
    con->execute("CREATE TABLE ZT_Zwanzig (ID INTEGER PRIMARY KEY AUTOINCREMENT, ZubehoerID INTEGER, "
                 "Herstellerkennung TEXT(20), Posinliste INTEGER, Status INTEGER)");
    // ZubehoerID runs 1 to 17 and then 115, 116 and 117 for rows 18 to 20; Posinliste is 1 to 20.
    for (int i = 1; i <= 20; ++i)
        con->execute("INSERT INTO ZT_Zwanzig (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (?, 'NORDHOLZ', ?, 0)",
                     {Value(std::int64_t(i <= 17 ? i : 97 + i)), Value(std::int64_t(i))});
    // The material class whose Posinliste is 1 now names ZT_Zwanzig, so category 1 reads the
    // twenty rows.
    con->execute("UPDATE MK_Nordholz_IV68 SET Tabellenname = 'ZT_Zwanzig' WHERE Posinliste = 1");
    std::size_t n = 0;
    for (auto _ : state) n = Z::FrameMatEinstellen(1, "2026-12-12").zubehoer.size();
    state.counters["Zubehoere"] = double(n);
}
BENCHMARK(BM_Kategorie_ZwanzigZubehoere)->Unit(benchmark::kMillisecond);

void BM_Musterbilder_Zehn(benchmark::State& state)
{
    Baustelle b(0);
    auto con = FeDiFunktionen::Verbindung(T::PfadUnterbau);
    // Only patterns whose Status is not 1 count; with 4 present, "Muster 4" to "Muster 9" are
    // added with PosInListe 14 to 19, and with 10 or more none are.
    const std::int64_t da = con->queryValue("SELECT COUNT(*) FROM G_Sprossenbilder WHERE Status <> 1").toInt();
    for (std::int64_t i = da; i < 10; ++i)
        con->execute("INSERT INTO G_Sprossenbilder (Bezeichnung, AnzahlSprossensetzen, Tabelle, Bitmap, PosInListe, Status) "
                     "VALUES (?, 3, 'SB_ZweiMalDrei', '', ?, 0)",
                     {Value("Muster " + std::to_string(i)), Value(i + 10)});
    std::size_t n = 0;
    for (auto _ : state) n = Z::ListeFuellenSprossenbilder().size();
    state.counters["Muster"] = double(n);
}
BENCHMARK(BM_Musterbilder_Zehn)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which reads the benchmark flags and runs the four registered benchmarks.
BENCHMARK_MAIN();
