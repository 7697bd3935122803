// Demo window types built into the facade elements of a conservatory in the running main window:
// the front facade divided into two elements, each marked as the program marks it, and the
// position of an offer built into it. The marked element comes from the model's window state the
// main window installs; the databases are the demo ones in files of the test's folder.
// Pictures: fhaupt_<type>.png (the field division view) and fhaupt_fenster.png.
#include "Demovorlagen.h"
#include "BilderJeBearbeitung.h"
#include "HauptfensterTestumgebung.h"
#include "ui/windowdialogs/BildflaecheBild.h"
#include "windows/FensterDatenbanken.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/FassadenFunktionen.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"
#include "ui/main/frmAssiVorschau.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "windows/FensterUmgebung.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Value;

namespace {

fs::path laufzeitOrdner() { return testsupport::programmOrdner(); }

struct FensterImHauptfenster : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;
    BildflaecheBild feldaufteilung, sprossenbild;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeitOrdner() / "Standards")) << "kein Programmordner in " << laufzeitOrdner();
        fs::create_directories(ordner / "config");
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        zuruecksetzen();
        FensterUmgebung::Setzen(nullptr); // the marked element is the main window's
        Demovorlagen::ProgrammordnerSetzen(laufzeitOrdner().string());
        neuesModell();
        f = gestartetesHauptfenster();
        // The offer 7 in an order database of the test's folder, its types in the demo series.
        T::DatenPfad = ordner.str();
        T::PfadAuftragsdaten = (ordner / "Auftragsdaten.mdb").string();
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 7;
        fenstertest::demoDatenbankBauen(ordner / "Auftragsdaten.mdb", "Auftragsdaten");
        fenstertest::demoDatenbankBauen(ordner / "talv-unterbau.mdb", "talv-unterbau");
        Connection auftrag(T::PfadAuftragsdaten);
        fenstertest::angebotstabellenAnlegen(auftrag);
        FeDiFunktionen::Vorschaubilder() = {&feldaufteilung, &sprossenbild};
        T::Vorschau2DZeichnen = true;
    }

    void TearDown() override
    {
        FeDiFunktionen::Vorschaubilder() = {};
        FeDiFunktionen::VerbindungsCacheLeeren();
        T::Vorschau2DZeichnen = T::FensterAufgebaut = false;
        T::PfadStammdatenbank.clear();
        f.reset();
        aufraeumen();
    }

    // Position `id` of offer 7 as the type `typId` of the series table.
    void position(std::int32_t id, const std::string& serie, std::int32_t typId)
    {
        Connection unterbau((ordner / "talv-unterbau.mdb").string());
        Connection auftrag(T::PfadAuftragsdaten);
        auto typ = unterbau.query("SELECT * FROM " + serie + " WHERE ID = ?", {Value(typId)});
        ASSERT_FALSE(typ.eof());
        fenstertest::demotypAlsPosition(unterbau, auftrag, typ, id);
    }
};

TEST_F(FensterImHauptfenster, DemoTypesAreBuiltIntoTheMarkedElementsOfTheFrontFacade)
{
    CWintergarten& wg = *T::Wintergarten;
    ASSERT_EQ(wg.Segmente.Count(), 1);
    EXPECT_EQ(wg.Segmente.Item(1)->Bezeichnung, "1. Grundmodell");
    // The basic model's one facade is its front, under the eaves.
    ASSERT_EQ(wg.Segmente.Item(1)->Fassaden.Count(), 1);
    const auto fassade = wg.Segmente.Item(1)->GetErsteFassade(false);
    while (fassade->Fassadenelemente.Count() < 2) FassadenFunktionen::ElementHinzufuegen(*fassade);
    ASSERT_EQ(fassade->Fassadenelemente.Count(), 2);

    struct Fall {
        const char* name;
        std::int32_t typId;
        const char* bezeichnung;
        std::int32_t felder;
    };
    const Fall faelle[] = {
        {"festverglasung", 2, "Festverglasung", 1},
        {"zweiflueglerMitOberlichtern", 13, "Zweiflügelig mit Kippoberlichtern", 4},
    };
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    std::int32_t id = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ++id;
        position(id, "T_Nordholz_IV68", fall.typId);
        // The element is marked as the program marks it: in the model, its red outline drawn anew.
        const auto element = fassade->Fassadenelemente.Item(id);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = element;
        FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *fassade);
        ASSERT_EQ(FensterUmgebung::Aktuell().MarkiertesFassadenelement(), element);
        element->ID_Position = id;

        // The unit goes into the facade, the element is marked anew: one frame of the view.
        EXPECT_EQ(testsupport::bilderFuer(*f->Preview1, [&] { FeDiFunktionen::FensterAufbauen(id); }), 1u);

        ASSERT_TRUE(T::FensterAufgebaut);
        const CFenster& fenster = AktuellesFenster();
        EXPECT_EQ(fenster.BezeichnungZ1, fall.bezeichnung);
        EXPECT_EQ(element->ID_Position, id);
        EXPECT_EQ(element->AnzFelder, fall.felder);
        EXPECT_EQ(element->AnzFelder, fenster.GetAnzFelder());
        EXPECT_DOUBLE_EQ(fenster.Lochbreite, element->Breite);
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        ASSERT_TRUE(feldaufteilung.Bild().save(testsupport::ablage("fhaupt_%1.png").arg(fall.name)));
    }
    // The first element keeps its unit while the second is built, and the second stays marked.
    EXPECT_EQ(fassade->Fassadenelemente.Item(1)->ID_Position, 1);
    EXPECT_EQ(fassade->Fassadenelemente.Item(1)->AnzFelder, faelle[0].felder);
    EXPECT_EQ(FensterUmgebung::Aktuell().MarkiertesFassadenelement(), fassade->Fassadenelemente.Item(2));

    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::ablage("fhaupt_fenster.png")));
}

} // namespace
