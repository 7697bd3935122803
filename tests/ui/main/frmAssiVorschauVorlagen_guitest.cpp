// The main window with the program's own menus, template files and template browser: "Neu"
// from the menu, a conservatory saved and opened again through the browser, and the demo
// templates of the program folder named on the command line. Only the user's answers and the
// save dialog are fakes; the browser is driven while it runs modally.
#include "Demovorlagen.h"
#include "HauptfensterTestumgebung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "model/FunktionenWintergartenStandards.h"
#include "platform/common/Einhaengepunkte.h"
#include "platform/player/O2CPlayer.h"
#include "platform/playerview/O2CPlayerView.h"
#include "scene/FunktionenBemassung.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "support/Druckdialog.h"
#include "support/GetippteNamen.h"
#include "support/ModalerDialog.h"
#include "support/Referenzbild.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "ui/main/HauptMenue.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/segment/SegmentPanel.h"
#include "ui/templates/frmLaden.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using Antwort = HauptfensterDienste::Antwort;
using B = HauptfensterBefehle;

namespace {

fs::path laufzeitOrdner() { return testsupport::programmOrdner(); }

struct Vorlagenfenster : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::vector<std::string> fragen;
    std::deque<Antwort> antworten; // to the save question; "Nein" when none is left
    std::optional<std::string> speicherort;
    std::unique_ptr<frmAssiVorschau> f;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeitOrdner() / "Vorlagen/Anlehn-Wintergarten.wiv")) << "kein Programmordner in " << laufzeitOrdner();
        // The browser remembers its folder in the registry; this test's registry is its own.
        fs::create_directories(ordner / "config");
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        zuruecksetzen();
        // The program folder as the program sets it up at its start.
        Demovorlagen::ProgrammordnerSetzen(laufzeitOrdner().string());
        neuesModell();
        f = std::make_unique<frmAssiVorschau>(dienste());
        f->resize(1280, 800);
    }

    void TearDown() override
    {
        f.reset();
        aufraeumen();
    }

    // Templates, offers and the browser are the program's; the user's answers are not.
    HauptfensterDienste dienste()
    {
        HauptfensterDienste d;
        d.ProgrammBeenden = [] {};
        d.SpeicherFrage = speicherFrageAus(fragen, antworten);
        d.JaNeinFrage = [this](const std::string& text, const std::string&) {
            fragen.push_back(text);
            return false;
        };
        d.SpeicherortWaehlen = [this](const std::string&) { return speicherort; };
        return d;
    }

    // The window anew, saving through the program's own file dialog.
    void mitDemSpeicherdialogDesProgramms()
    {
        HauptfensterDienste d = dienste();
        d.SpeicherortWaehlen = nullptr;
        f = std::make_unique<frmAssiVorschau>(d);
        f->Form_Load("");
    }

    // Runs handlung on the template browser once it shows; the Open command waits in it.
    void imBrowser(std::function<void(frmLaden&)> handlung)
    {
        auto* warten = new QTimer(f.get());
        QObject::connect(warten, &QTimer::timeout, warten, [warten, handlung] {
            auto* browser = qobject_cast<frmLaden*>(QApplication::activeModalWidget());
            if (!browser || !browser->isVisible()) return;
            warten->stop();
            warten->deleteLater();
            handlung(*browser);
        });
        warten->start(20);
    }

    CWintergarten& w() { return *T::Wintergarten; }
    QAction* aktion(const char* name) const { return f->findChild<QAction*>(name); }
    std::string titel() const { return f->windowTitle().toStdString(); }
};

std::vector<std::string> bezeichnungen(const CWintergarten& wg)
{
    std::vector<std::string> namen;
    for (const auto& s : wg.Segmente) namen.push_back(s->Bezeichnung);
    return namen;
}

std::string dateiinhalt(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool gebaut(const CWintergarten& wg)
{
    // A free facade has no parts of its own: what it shows are its elements' windows.
    for (const auto& s : wg.Segmente)
        if (s->Einzelteile.Count() == 0 && !s->IstFreieFassade()) return false;
    return wg.Segmente.Count() > 0;
}

} // namespace

TEST_F(Vorlagenfenster, MenuNewRunsTheWindowsNewAndItsMarksFollow)
{
    f->Form_Load("");
    ASSERT_NE(f->Menue(), nullptr);
    EXPECT_GE(f->menuBar()->actions().size(), 9);
    ASSERT_NE(f->findChild<QToolBar*>("Toolbar1"), nullptr);
    ASSERT_NE(aktion("mnu_neu"), nullptr);
    EXPECT_EQ(f->Menue()->Aktion(&B::Neu), aktion("mnu_neu"));

    aktion("mnu_parallel")->trigger();
    w().SegmentHinzufuegen("links", "1. Grundmodell");
    ASSERT_EQ(w().Segmente.Count(), 2);
    EXPECT_TRUE(w().Parallelperspektive);
    EXPECT_FALSE(aktion("mnu_Fluchtpunkt")->isEnabled());
    EXPECT_FALSE(f->SpeichernNichtNachfragen());

    aktion("mnu_neu")->trigger();
    EXPECT_EQ(fragen.size(), 1u); // the changed conservatory was asked about, "Nein" answered
    EXPECT_EQ(bezeichnungen(w()), std::vector<std::string>{"1. Grundmodell"});
    EXPECT_TRUE(gebaut(w()));
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
    // A new conservatory is seen in central projection, and the menu says so.
    EXPECT_FALSE(w().Parallelperspektive);
    EXPECT_TRUE(aktion("mnu_FluchtpunktPerspektive")->isChecked());
    EXPECT_TRUE(aktion("mnu_Fluchtpunkt")->isEnabled());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

TEST_F(Vorlagenfenster, SavedConservatoryOpensAgainThroughTheBrowser)
{
    f->Form_Load("");
    w().SegmentHinzufuegen("links", "1. Grundmodell");
    w().Segmente.Item(1)->Breite = 3.25;
    w().Aktualisieren();
    aktion("mnu_parallel")->trigger();
    speicherort = (ordner / "Rundreise").string(); // typed without the ending
    aktion("mnu_save")->trigger();
    const fs::path vorlage = ordner / "Rundreise.wiv";
    ASSERT_TRUE(fs::exists(vorlage)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_TRUE(fs::exists(ordner / "Rundreise.aco")); // the browser's preview
    EXPECT_EQ(meldungen, std::vector<std::string>{"Wintergarten wurde gespeichert."});
    meldungen.clear();

    aktion("mnu_neu")->trigger();
    ASSERT_EQ(w().Segmente.Count(), 1);
    EXPECT_TRUE(fragen.empty()); // saved, so nothing to ask

    // Cancelled: nothing is loaded and the view keeps its conservatory.
    imBrowser([](frmLaden& b) { b.Command3->click(); });
    aktion("mnu_open")->trigger();
    EXPECT_FALSE(f->Refreshen);
    EXPECT_EQ(w().Segmente.Count(), 1);

    bool vorschauGezeigt = false;
    imBrowser([&](frmLaden& b) {
        b.setzeDir1Pfad(QString::fromStdString(ordner.path().string()));
        const auto treffer = b.File1->findItems("Rundreise.wiv", Qt::MatchExactly);
        if (treffer.isEmpty()) return b.Command3->click();
        b.File1->setCurrentItem(treffer.front());
        vorschauGezeigt = !b.Preview1->isHidden();
        b.Command1->click();
    });
    aktion("mnu_open")->trigger();
    EXPECT_TRUE(vorschauGezeigt);
    EXPECT_TRUE(f->Refreshen);
    EXPECT_EQ(bezeichnungen(w()), (std::vector<std::string>{"1. Grundmodell", "1. Grundmodell"}));
    EXPECT_DOUBLE_EQ(w().Segmente.Item(1)->Breite, 3.25);
    EXPECT_TRUE(gebaut(w()));
    EXPECT_EQ(titel(), "Talvenor     [Rundreise.wiv]");
    EXPECT_EQ(T::VorlagePfad, vorlage.string());
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
    // The template's projection is in the model and in the menu.
    EXPECT_TRUE(w().Parallelperspektive);
    EXPECT_TRUE(aktion("mnu_parallel")->isChecked());
    EXPECT_FALSE(aktion("mnu_Fluchtpunkt")->isEnabled());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// "Speichern unter..." in the program's own dialog, typed as a user types: a path whose name has
// quotes, and Enter. The template is saved under the name typed; one named
// by the part between the quotes stays as it was and nothing asks about it. The dialog, handed
// back, watches no folder.
TEST_F(Vorlagenfenster, SaveAsTakesANameWithQuotesAsTypedAndTheDialogWatchesNothingAfterwards)
{
    mitDemSpeicherdialogDesProgramms();
    const fs::path fremd = ordner / "Zur Post.wiv";
    testsupport::writeFile(fremd, "fremd");
    const int vorher = testsupport::inotifyWachen();
    for (const std::string name : {"Gasthof \"Zur Post\"", "Gasthof \"Zur Post\" Neu"}) {
        SCOPED_TRACE(name);
        meldungen.clear();
        testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
            auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(feld);
            testsupport::eintippen(feld, QString::fromStdString((ordner / name).string()));
            QTest::keyClick(feld, Qt::Key_Return);
            if (dialog.isVisible()) QTest::keyClick(feld, Qt::Key_Return); // the first one closed the name's list
        });
        aktion("mnu_saveas")->trigger();
        EXPECT_TRUE(fs::is_regular_file(ordner / (name + ".wiv")));
        EXPECT_EQ(meldungen, std::vector<std::string>{"Wintergarten wurde gespeichert."});
    }
    EXPECT_EQ(testsupport::readFile(fremd), "fremd");
    EXPECT_TRUE(fragen.empty()) << fragen.front();
    EXPECT_EQ(testsupport::inotifyWachen(), vorher) << "the shared dialog, handed back, still watches";
}

// A blank name, a pattern and a name too long typed in "Speichern unter..." are refused with the
// sentences every save dialog of the program gives; nothing is written and nothing asked.
TEST_F(Vorlagenfenster, SaveAsRefusesNamesThatAreNoNames)
{
    mitDemSpeicherdialogDesProgramms();
    const fs::path namen = ordner / "namen";
    fs::create_directories(namen);
    for (const auto& fall : testsupport::getippteNamen(".wiv"))
        for (const bool mitEnter : {true, false}) {
            if (fall.grund.empty()) continue;
            SCOPED_TRACE(fall.getippt.toStdString());
            meldungen.clear();
            testsupport::imDateidialogTippen(namen, fall.getippt, mitEnter);
            aktion("mnu_saveas")->trigger();
            // Stops at the first name taken, whose dialog would come again for the next.
            ASSERT_TRUE(fs::is_empty(namen));
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_TRUE(meldungen[0].starts_with(fall.grund)) << meldungen[0];
        }
    EXPECT_TRUE(fragen.empty()) << fragen.front();
}

// A folder on a share the system names (here /etc/fstab, the test's own) that is not mounted is
// the computer's own, which the share hides once it is back: "Speichern" and "Speichern unter"
// there refuse before anything is written, saying which folder and what to do, for the mount
// point, a folder below it and a mount point named through a link to the folder the share is
// mounted on. Once the share is mounted the save goes there.
TEST_F(Vorlagenfenster, SavingIntoAShareNotMountedIsRefused)
{
    f->Form_Load("");
    const fs::path netz = ordner / "mnt" / "netz", vorlagen = ordner / "Vorlagen";
    const fs::path netzablage = vorlagen / "Netzablage", eigen = ordner / "Eigene";
    fs::create_directories(netz / "Kunden");
    fs::create_directories(vorlagen);
    fs::create_directories(eigen);
    fs::create_directory_symlink(netz, netzablage);
    const std::string wurzel = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n";
    testsupport::writeFile(ordner / "fstab", "//server/a " + netzablage.string() + " cifs noauto,user 0 0\n" +
                                                 "//server/b " + eigen.string() + " nfs noauto 0 0\n");
    testsupport::writeFile(ordner / "mountinfo", wurzel);
    Einhaengepunkte::Aktuelle() = {(ordner / "fstab").string(), {}, (ordner / "mountinfo").string()};
    const std::string ende = " eines Netzlaufwerks, das gerade nicht verbunden (nicht eingehängt) ist: Gespeichert "
                             "würde sie in den Ordner darunter auf diesem Rechner, den das Netzlaufwerk verdeckt, "
                             "sobald es verbunden ist. Verbinden Sie das Netzlaufwerk (hängen Sie es ein) und speichern "
                             "Sie dann erneut, oder wählen Sie einen anderen Ordner.";
    const struct {
        fs::path ordner;
        std::string wie;
        const char* befehl;
    } faelle[] = {
        {netzablage, "\" ist der Einhängepunkt", "mnu_save"},
        {netzablage / "Kunden", "\" liegt im Einhängepunkt \"" + netzablage.string() + "\"", "mnu_saveas"},
        {eigen, "\" ist der Einhängepunkt", "mnu_saveas"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.ordner.string());
        meldungen.clear();
        speicherort = (fall.ordner / "Kunde").string();
        aktion(fall.befehl)->trigger();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], "Die Vorlage wird nicht gespeichert. Der Ordner \"" + fall.ordner.string() + fall.wie + ende);
        for (const auto& e : fs::directory_iterator(fall.ordner))
            EXPECT_TRUE(e.is_directory()) << e.path() << ": nothing written";
        EXPECT_TRUE(fragen.empty()) << fragen.front();
    }
    EXPECT_TRUE(fs::is_empty(netz / "Kunden"));

    testsupport::writeFile(ordner / "mountinfo", wurzel + "36 22 0:33 / " + netz.string() + " rw - cifs //server/a rw\n");
    meldungen.clear();
    speicherort = (netzablage / "Verbunden").string();
    aktion("mnu_save")->trigger();
    EXPECT_EQ(meldungen, std::vector<std::string>{"Wintergarten wurde gespeichert."});
    EXPECT_TRUE(fs::is_regular_file(netz / "Verbunden.wiv"));
}

// Each demo template of the program folder, named on the command line, loads through the
// template reader and builds without a message. Pictures in the test's own folder:
// demovorlage_<name>.png and, from above, _oben.png.
TEST_F(Vorlagenfenster, DemoTemplatesLoadFromTheCommandLineAndBuildWithoutAMessage)
{
    struct Fall {
        const char* datei;
        std::vector<std::string> segmente;
        std::int32_t klappen;
    };
    const std::vector<Fall> faelle = {
        {"Anlehn-Wintergarten.wiv", {"1. Grundmodell", "1. Grundmodell", "1. Grundmodell"}, 1},
        {"Walm-Wintergarten.wiv", {"Modell 3a", "1. Grundmodell", "1. Grundmodell", "Modell 8 halb"}, 0},
        {"Ecke-Wintergarten.wiv", {"1. Grundmodell", "Modell 11", "1. Grundmodell"}, 0},
        {"Innenecke-Wintergarten.wiv",
         {"Modell 2a vari.", "1. Grundmodell", "Innenecke", "1. Grundmodell", "Modell 7"}, 0},
        {"Musterangebot.wiv", {"1. Grundmodell", "1. Grundmodell"}, 0},
        {"Freie-Teile-Wintergarten.wiv",
         {"1. Grundmodell", "1. Grundmodell", "FreieFassade", "FreiesBauteil_Glas", "FreiesBauteil_Regenrinne"}, 0},
    };
    ASSERT_EQ(faelle.size(), Demovorlagen::Alle().size());
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        meldungen.clear();
        f.reset(); // the old window takes its own mesh constructor with it
        f = std::make_unique<frmAssiVorschau>(dienste());
        f->resize(1280, 800);
        const std::string pfad = (laufzeitOrdner() / "Vorlagen" / fall.datei).string();
        f->Form_Load(frmAssiVorschau::Kommandozeile({"talvenor", QString::fromStdString(pfad)}));
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        // The view shows the conservatory from the camera stored in the template.
        const auto gespeichert = Serialisierung::VorlageLesen(dateiinhalt(pfad));
        float px, py, pz, ex, ey, ez, tanw;
        bool par = false;
        f->Player().GetCamera(px, py, pz, ex, ey, ez, tanw, par);
        const auto& k = gespeichert->Szenenwerte;
        EXPECT_EQ(std::vector<float>({px, py, pz, ex, ey, ez, tanw}),
                  std::vector<float>({k.Px, k.Py, k.Pz, k.EyeX, k.EyeY, k.EyeZ, k.tanw}));
        EXPECT_EQ(T::VorlagePfad, pfad);
        EXPECT_EQ(titel(), std::string("Talvenor     [") + fall.datei + "]");
        EXPECT_TRUE(f->SpeichernNichtNachfragen());
        EXPECT_TRUE(gebaut(w()));
        auto namen = bezeichnungen(w()), erwartet = fall.segmente;
        std::sort(namen.begin(), namen.end());
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(namen, erwartet);
        std::int32_t klappen = 0;
        for (const auto& s : w().Segmente) klappen += s->AnzahlLueftungsklappen();
        EXPECT_EQ(klappen, fall.klappen);

        const std::string bild = testsupport::ablagePfad("demovorlage_" + fs::path(fall.datei).stem().string()).string();
        w().LoescheMarkierung();
        f->Player().BackColor(0xF0E0C0);
        for (const std::string ansicht : {"", "oben"}) {
            if (!ansicht.empty()) Funktionen::KameraEinpassen(f->Player(), ansicht);
            const std::string name = bild + (ansicht.empty() ? "" : "_" + ansicht);
            ASSERT_TRUE(f->Player().SaveImage(2, true, 1000, 640, name + ".bmp")) << f->Player().LetzterFehler();
            QImage(QString::fromStdString(name + ".bmp")).save(QString::fromStdString(name + ".png"));
        }
    }
}

// The drawing of the demo conservatory from the front, from above and from the right with its
// dimension lines, and of the hipped demo from its own camera, matches the reference pictures.
TEST_F(Vorlagenfenster, DemoConservatoriesAreDrawnAsTheirReferencePictures)
{
    const auto laden = [&](const char* datei) {
        f.reset();
        f = std::make_unique<frmAssiVorschau>(dienste());
        f->resize(1280, 800);
        f->Form_Load(frmAssiVorschau::Kommandozeile({"talvenor", QString::fromStdString((laufzeitOrdner() / "Vorlagen" / datei).string())}));
        ASSERT_TRUE(meldungen.empty()) << meldungen.front();
        w().LoescheMarkierung();
        f->Player().BackColor(0xF0E0C0);
    };
    const auto bild = [&](const std::string& name) {
        const std::string bmp = testsupport::ablagePfad(name + ".bmp").string();
        EXPECT_TRUE(f->Player().SaveImage(2, true, 400, 300, bmp)) << f->Player().LetzterFehler();
        EXPECT_TRUE(testsupport::gleichtReferenz(QImage(QString::fromStdString(bmp)), name, testsupport::Gerendert));
    };
    laden("Anlehn-Wintergarten.wiv");
    for (const std::string ansicht : {"vorne", "oben", "rechts"}) {
        Funktionen::BemassungAktualisieren(false, false, false, false, false);
        Funktionen::BemassungAktualisieren(true, ansicht == "vorne", ansicht == "oben", false, ansicht == "rechts");
        Funktionen::KameraEinpassen(f->Player(), ansicht);
        bild("anlehn_bemasst_" + ansicht);
    }
    laden("Walm-Wintergarten.wiv");
    bild("walm");
}

// Each dialog of the segment panel opens from its button in the running window; closed unused,
// it leaves the conservatory as it was.
TEST_F(Vorlagenfenster, SegmentDialogsOpenFromTheirButtons)
{
    f->Form_Load("");
    f->show();
    SegmentPanel& p = *f->Segmentpanel;
    struct Fall {
        const char* name;
        QPushButton* knopf;
        const char* klasse;
    };
    const Fall faelle[] = {
        {"Funktionen", p.Command35, "frmSegmentExtras"},
        {"Neues Segment", p.Command18, "frmSegmentwahl"},
        {"Gesamttiefe ...", p.Knopf(9), "frmUebernahme"},
        {"Teilung Breite ...", p.Knopf(13), "DachfeldgroessenDialog"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NE(fall.knopf, nullptr);
        std::string gesehen;
        auto* warten = new QTimer(f.get());
        QObject::connect(warten, &QTimer::timeout, warten, [warten, &gesehen] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            warten->stop();
            warten->deleteLater();
            gesehen = dialog->metaObject()->className();
            dialog->done(QDialog::Rejected);
        });
        warten->start(20);
        fall.knopf->click();
        EXPECT_EQ(gesehen, fall.klasse);
        EXPECT_EQ(bezeichnungen(w()), std::vector<std::string>{"1. Grundmodell"});
    }
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}
