// The hidden menu item "Online-Generator" opens the generator's window beside the main window,
// once; a run from it first asks whether to save the changed conservatory, and "Abbrechen"
// keeps it.
#include "HauptfensterTestumgebung.h"

#include "Demovorlagen.h"
#include "support/TestSupport.h"
#include "ui/templates/frmTalvOnline.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using Antwort = HauptfensterDienste::Antwort;

namespace {

// Fixture with a main window whose settings and output live in a temp folder; each test fills
// antworten before a click and reads the number of save questions asked from fragen.
struct OnlineGeneratorMenue : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::vector<std::string> fragen;
    std::deque<Antwort> antworten;
    std::unique_ptr<frmAssiVorschau> f;

    void SetUp() override
    {
        fs::create_directories(ordner / "config");
        // Points the config home into the temp folder, so any settings the window writes land
        // there and not in the user's own.
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        fs::create_directories(ordner / "aus");
        zuruecksetzen();
        Demovorlagen::ProgrammordnerSetzen(testsupport::programmOrdner().string());
        neuesModell();
        HauptfensterDienste d;
        d.ProgrammBeenden = [] {};
        d.SpeicherFrage = speicherFrageAus(fragen, antworten);
        // Every yes/no question is answered no.
        d.JaNeinFrage = [](const std::string&, const std::string&) { return false; };
        f = std::make_unique<frmAssiVorschau>(d);
        f->resize(1280, 800);
        f->Form_Load("");
    }
    void TearDown() override
    {
        // Destroys the window before aufraeumen resets the shared state.
        f.reset();
        aufraeumen();
    }
};

} // namespace

TEST_F(OnlineGeneratorMenue, OeffnetDasFensterUndFragtVorDemLauf)
{
    auto* aktion = f->findChild<QAction*>("mnu_onlinegenerator");
    ASSERT_NE(aktion, nullptr);
    // The item stays hidden in the menu but can still be triggered from code.
    EXPECT_FALSE(aktion->isVisible());
    aktion->trigger();
    auto* g = f->findChild<frmTalvOnline*>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(g->isWindow());
    EXPECT_EQ(g->Text1->text().toStdString(), T::ProgrammPfad + "Export/");
    // A second trigger must reuse the open window, so exactly one child of that type remains.
    aktion->trigger(); // the same window again
    EXPECT_EQ(f->findChildren<frmTalvOnline*>().size(), 1);

    g->Check1[4]->setChecked(true); // "Modell 2a"
    g->Check2[1]->setChecked(true);
    g->Check3[1]->setChecked(true);
    g->Check4[4]->setChecked(true);
    g->Text1->setText(QString::fromStdString((ordner / "aus").string()));
    // Adding a segment and reporting the change marks the model as changed, which is what makes a
    // run ask about saving first.
    T::Wintergarten->SegmentHinzufuegen("rechts", "1. Grundmodell");
    f->ModellGeaendert();
    const auto segmente = T::Wintergarten->Segmente.Count();

    // "Abbrechen" stops the run after the single question: the segment count stays the same and
    // the output folder stays empty.
    antworten = {Antwort::Abbrechen};
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(T::Wintergarten->Segmente.Count(), segmente);
    EXPECT_TRUE(fs::is_empty(ordner / "aus"));

    // "Nein" goes on without saving: the generator writes its .aco file and output, and replaces
    // the model.
    antworten = {Antwort::Nein};
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    EXPECT_EQ(fragen.size(), 2u);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_TRUE(fs::exists(ordner / "aus" / "2al1520003000.aco"));
    EXPECT_EQ(g->Ausgabe().rfind("     case \"2al1520003000\":  ergebnis=\"", 0), 0u) << g->Ausgabe();
    ASSERT_EQ(T::Wintergarten->Segmente.Count(), 2); // the model and its end closure
    EXPECT_EQ(T::Wintergarten->Segmente.Item(2)->Bezeichnung, "Abschluss links");
    EXPECT_FALSE(f->SpeichernNichtNachfragen());
}
