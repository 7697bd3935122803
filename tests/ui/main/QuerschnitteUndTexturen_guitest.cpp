// "Querschnitte und Texturen" from the running main window: the menu command and the toolbar
// button open the dialog; "Weiter >>" after choosing another system and texture rebuilds the
// conservatory once, "Abbrechen" not at all. The profile systems are a copy in the test's folder.
// Pictures: querschnitte_vorher.png, querschnitte_nachher.png, querschnitte_dialog.png.
#include "BilderJeBearbeitung.h"
#include "HauptfensterTestumgebung.h"
#include "support/TestSupport.h"
#include "ui/profiles/ProfilDialogUmgebung.h"
#include "programm/Fortschrittstakt.h"
#include "ui/common/frmFortschritt.h"
#include "ui/main/HauptMenue.h"
#include "ui/profiles/frmAssi7.h"
#include "templates/Serialisierung.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
        // Every whole rebuild shows its progress window, which counts the rebuilds; the window
        // answers nothing between the steps, so the view draws the rebuilt conservatory alone.
        f->Fortschritt().Verzoegerung = {};
        f->Fortschritt().fenster.antworten = {};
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

    // A started window whose Open takes vorlage and whose Save writes to ziel.
    void fensterMitDateien(const std::string& vorlage, const std::string& ziel)
    {
        f.reset();
        f = gestartetesHauptfenster([&](HauptfensterDienste& d) {
            d.VorlageWaehlen = [vorlage](const std::string&) { return std::optional<std::string>(vorlage); };
            d.SpeicherortWaehlen = [ziel](const std::string&) { return std::optional<std::string>(ziel); };
        });
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void bild(const QString& datei) { f->grab().save(datei); }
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
    testsupport::bildAktuell(*f->Preview1);
    bild(testsupport::ablage("querschnitte_vorher.png"));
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
        d.grab().save(testsupport::ablage("querschnitte_dialog.png"));
        d.Command1->click();
    }); }), 1u);
    EXPECT_TRUE(geoeffnet);
    EXPECT_TRUE(f->Refreshen);
    EXPECT_EQ(neuaufbauten.anzahl, 1);
    EXPECT_EQ(T::Wintergarten->Profilsystem, neuesSystem);
    EXPECT_FALSE(neuesMaterial.empty());
    EXPECT_EQ(T::Wintergarten->Szenenwerte.Material_Rahmen, neuesMaterial);
    testsupport::bildAktuell(*f->Preview1);
    bild(testsupport::ablage("querschnitte_nachher.png"));
}

// A template naming a floor texture and a profile system that the catalogue does not list: the
// load says so once, the dialog shows both names marked, "Weiter >>" writes them back unchanged
// and the saved file holds them. TALV_DIALOGBILDER names a folder for a picture of the dialog.
TEST_F(Querschnitte, NamesNotInTheCatalogueSurviveOpenWeiterAndSave)
{
    CWintergarten& vorher = *T::Wintergarten;
    vorher.Szenenwerte.Material_Fussboden = "Holzdielen";
    vorher.Profilsystem = "Altbestand 1998";
    vorher.Profil_Sparren = "Sparren alt";
    const std::string rahmen = vorher.Szenenwerte.Material_Rahmen; // the model is replaced by the open
    const std::string vorlage = ordner.str() + "Altbestand.wiv", ziel = ordner.str() + "Gespeichert.wiv";
    ASSERT_EQ(Serialisierung::VorlageDateiSchreiben(vorlage, vorher, 0), "");
    fensterMitDateien(vorlage, ziel);
    meldungen.clear();

    f->Menue()->Aktion(&HauptfensterBefehle::Oeffnen)->trigger();
    ASSERT_EQ(T::VorlagePfad, vorlage);
    ASSERT_EQ(meldungen.size(), 1u);
    for (const char* teil : {"\"Altbestand.wiv\"", "Fußboden: \"Holzdielen\"", "Profilsystem: \"Altbestand 1998\""})
        EXPECT_NE(meldungen[0].find(teil), std::string::npos) << teil << "\n" << meldungen[0];

    EXPECT_TRUE(imDialog([&] { befehl()->trigger(); }, [&](frmAssi7& d) {
        EXPECT_EQ(d.Combo7->currentText(), QStringLiteral("Altbestand 1998 (nicht im Katalog)"));
        EXPECT_EQ(d.Liste(QStringLiteral("Combo4"))->currentText(), QStringLiteral("Holzdielen (nicht im Katalog)"));
        EXPECT_EQ(d.Liste(QStringLiteral("Combo8"))->currentText(), QStringLiteral("Sparren alt (nicht im Katalog)"));
        EXPECT_EQ(d.Liste(QStringLiteral("Combo1"))->currentText().toStdString(), rahmen);
        // "Bearbeiten..." and "Löschen" have no file for the kept system and leave it alone.
        d.Command13->click();
        d.Command6->click();
        EXPECT_EQ(d.Combo7->currentText(), QStringLiteral("Altbestand 1998 (nicht im Katalog)"));
        const QByteArray bilder = qgetenv("TALV_DIALOGBILDER");
        if (!bilder.isEmpty()) d.grab().save(QString::fromUtf8(bilder) + "/dlg_frmAssi7_nicht_im_katalog.png");
        d.Command1->click();
    }));
    EXPECT_TRUE(f->Refreshen);
    const CWintergarten& offen = *T::Wintergarten;
    EXPECT_EQ(offen.Szenenwerte.Material_Fussboden, "Holzdielen");
    EXPECT_EQ(offen.Profilsystem, "Altbestand 1998");

    f->Menue()->Aktion(&HauptfensterBefehle::Speichern)->trigger();
    std::ifstream in(ziel, std::ios::binary);
    ASSERT_TRUE(in) << ziel;
    const auto gespeichert = Serialisierung::VorlageLesen({std::istreambuf_iterator<char>(in), {}});
    EXPECT_EQ(gespeichert->Szenenwerte.Material_Fussboden, "Holzdielen");
    EXPECT_EQ(gespeichert->Profilsystem, "Altbestand 1998");
    EXPECT_EQ(gespeichert->Profil_Sparren, "Sparren alt");
    EXPECT_EQ(gespeichert->Szenenwerte.Material_Rahmen, rahmen);
}

} // namespace
