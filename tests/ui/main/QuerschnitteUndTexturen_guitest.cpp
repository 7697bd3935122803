// "Querschnitte und Texturen" from the running main window: the menu command and the toolbar
// button open the dialog; "Weiter >>" after choosing another system and texture rebuilds the
// conservatory once, "Abbrechen" not at all. The profile systems are a copy in the test's folder.
// Pictures: /tmp/querschnitte_vorher.png, /tmp/querschnitte_nachher.png, /tmp/querschnitte_dialog.png.
#include "BilderJeBearbeitung.h"
#include "HauptfensterTestumgebung.h"
#include "support/TestSupport.h"
#include "ui/profiles/ProfilDialogUmgebung.h"
#include "ui/common/frmFortschritt.h"
#include "ui/main/HauptMenue.h"
#include "ui/profiles/frmAssi7.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

fs::path laufzeitOrdner() { return testsupport::programmOrdner(); }

// Counts how often the progress window of a whole rebuild appears.
struct Neuaufbauzaehler : QObject {
    int anzahl = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<frmFortschritt*>(o)) ++anzahl;
        return false;
    }
};

struct Querschnitte : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;
    Neuaufbauzaehler neuaufbauten;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeitOrdner() / "Standards/talvenor.ini")) << "kein Programmordner in " << laufzeitOrdner();
        fs::create_directories(ordner / "config");
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        zuruecksetzen();
        programmordnerSetzen(laufzeitOrdner().string() + "/");
        profiltest::texturtabellenLaden(laufzeitOrdner());
        neuesModell();
        f = gestartetesHauptfenster();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // The dialog writes into the profile systems: they and the hint pictures come from a copy.
        fs::copy(laufzeitOrdner() / "Profile", ordner / "Profile", fs::copy_options::recursive);
        fs::copy(laufzeitOrdner() / "Graphics", ordner / "Graphics", fs::copy_options::recursive);
        T::ProgrammPfad = ordner.str();
        qApp->installEventFilter(&neuaufbauten);
        meldungen.clear();
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&neuaufbauten);
        f.reset();
        aufraeumen();
    }

    // Runs aktion, which opens the dialog modally, and handles the dialog with im once it is up.
    bool imDialog(const std::function<void()>& aktion, const std::function<void(frmAssi7&)>& im)
    {
        bool gesehen = false;
        QTimer warten;
        warten.setInterval(10);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto* d = qobject_cast<frmAssi7*>(QApplication::activeModalWidget());
            if (!d || gesehen) return;
            gesehen = true;
            warten.stop();
            im(*d);
        });
        warten.start();
        aktion();
        return gesehen;
    }

    QAction* befehl() const { return f->Menue()->Aktion(&HauptfensterBefehle::QuerschnitteUndTexturen); }
    void bild(const char* name) { f->grab().save(QString::fromLatin1(name)); }
};

TEST_F(Querschnitte, MenuAndToolbarButtonOpenTheDialogAndAbbrechenRebuildsNothing)
{
    const std::string system = T::Wintergarten->Profilsystem;
    EXPECT_TRUE(imDialog([&] { befehl()->trigger(); }, [](frmAssi7& d) { d.Command3->click(); }));
    QWidget* knopf = f->Menue()->Werkzeugleiste()->widgetForAction(befehl());
    ASSERT_TRUE(knopf);
    EXPECT_TRUE(imDialog([&] { QTest::mouseClick(knopf, Qt::LeftButton); }, [](frmAssi7& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Talvenor - Querschnitte und Texturen"));
        d.Command3->click();
    }));
    EXPECT_EQ(neuaufbauten.anzahl, 0);
    EXPECT_FALSE(f->Refreshen);
    EXPECT_EQ(T::Wintergarten->Profilsystem, system);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

TEST_F(Querschnitte, AnotherSystemAndTextureWithWeiterRebuildOnce)
{
    QTest::qWait(50);
    bild("/tmp/querschnitte_vorher.png");
    std::string neuesSystem, neuesMaterial;
    bool geoeffnet = false;
    // The dialog, the progress window and the rebuild behind them come to one frame of the view.
    EXPECT_EQ(testsupport::bilderFuer(*f->Preview1, [&] { geoeffnet = imDialog([&] { befehl()->trigger(); }, [&](frmAssi7& d) {
        // Another system and another frame texture, inside and outside.
        const int system = (d.Combo7->currentIndex() + 1) % d.Combo7->count();
        d.Combo7->setCurrentIndex(system);
        emit d.Combo7->activated(system);
        neuesSystem = d.Combo7->currentText().toStdString();
        for (const char* n : {"Combo1", "Combo15", "Combo3", "Combo16"}) {
            QComboBox* l = d.Liste(QString::fromLatin1(n));
            const int i = std::max(0, l->findText(QStringLiteral("Moosgrün RAL 6005")));
            l->setCurrentIndex(i);
            emit l->activated(i);
        }
        neuesMaterial = d.Liste(QStringLiteral("Combo1"))->currentText().toStdString();
        d.grab().save(QStringLiteral("/tmp/querschnitte_dialog.png"));
        d.Command1->click();
    }); }), 1u);
    EXPECT_TRUE(geoeffnet);
    EXPECT_TRUE(f->Refreshen);
    EXPECT_EQ(neuaufbauten.anzahl, 1);
    EXPECT_EQ(T::Wintergarten->Profilsystem, neuesSystem);
    EXPECT_FALSE(neuesMaterial.empty());
    EXPECT_EQ(T::Wintergarten->Szenenwerte.Material_Rahmen, neuesMaterial);
    QTest::qWait(50);
    bild("/tmp/querschnitte_nachher.png");
}

} // namespace
