// The end of the program after the dialogs its windows share were shown: the whole program starts
// on a copy of the program folder, a command shows the shared file dialog (over the main window,
// over the offer data dialog, or through the save question at "Beenden"), and Datei › Beenden
// then runs the end sequence to its last step: the main window and every dialog closed, the lock
// file gone, no step failed.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/ModellUmgebung.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "ui/calculation/frmAngebotseinstellungen.h"
#include "ui/main/HauptMenue.h"
#include "ui/main/ProgrammStart.h"
#include "ui/main/frmAssiVorschau.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What the user does in the shared file dialog: leave it, or save under the name it proposes.
enum class Wahl { Abbrechen, Speichern };

struct Fall {
    const char* name;
    Wahl wahl;
    // Shows the shared dialog; the handler for the dialog is already waiting.
    void (*zeigen)(frmAssiVorschau& f);
    bool beendetSelbst; // the command itself ends the program (the save question at "Beenden")
};

void befehl(frmAssiVorschau& f, HauptMenue::Befehl b) { f.Menue()->Aktion(b)->trigger(); }

const Fall Faelle[] = {
    {"SpeichernUnterAbgebrochen", Wahl::Abbrechen, [](frmAssiVorschau& f) { befehl(f, &HauptfensterBefehle::SpeichernUnter); }, false},
    {"SpeichernUnterGespeichert", Wahl::Speichern, [](frmAssiVorschau& f) { befehl(f, &HauptfensterBefehle::SpeichernUnter); }, false},
    {"SpeichernAbgebrochen", Wahl::Abbrechen, [](frmAssiVorschau& f) { befehl(f, &HauptfensterBefehle::Speichern); }, false},
    {"EinrichtungsobjektAbgebrochen", Wahl::Abbrechen,
     [](frmAssiVorschau& f) { befehl(f, &HauptfensterBefehle::EinrichtungsobjekteImportieren); }, false},
    // The logo choice shows the shared dialog over the offer data dialog, which is then left.
    {"FirmenlogoAbgebrochen", Wahl::Abbrechen,
     [](frmAssiVorschau& f) {
         testsupport::imModalenDialog<frmAngebotseinstellungen>([](frmAngebotseinstellungen& d) {
             d.cmdPicLogo->click();
             d.reject();
         });
         befehl(f, &HauptfensterBefehle::AngebotsdatenBearbeiten);
     },
     false},
    // "Ja" to the save question at "Beenden": the dialog is up while the window closes.
    {"BeendenMitSpeichern", Wahl::Speichern,
     [](frmAssiVorschau& f) {
         ModellUmgebung::Aktuell().Geaendert();
         testsupport::imModalenDialog<QMessageBox>([](QMessageBox& frage) {
             for (QAbstractButton* b : frage.buttons())
                 if (testsupport::beschriftung(*b) == QStringLiteral("Ja")) return b->click();
             ADD_FAILURE() << "keine Antwort \"Ja\"";
         });
         befehl(f, &HauptfensterBefehle::Beenden);
     },
     true},
};

class Programmende : public ::testing::TestWithParam<Fall> {
protected:
    testsupport::TempDir tmp;
    fs::path sperre = tmp / "talvenor.lock";
    std::unique_ptr<frmAssiVorschau> fenster;
    std::vector<std::string> fehler; // the error and warning messages shown (a save's notice is none)

    void SetUp() override
    {
        const fs::path quelle = testsupport::programmOrdner();
        ASSERT_TRUE(fs::exists(quelle / "Standards/talvenor.ini")) << "kein Programmordner in " << quelle;
        fs::copy(quelle, tmp / "Talvenor", fs::copy_options::recursive);
        fs::create_directories(tmp / "config");
        setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
        frmmain::Instanz().SetzeSperrDatei(sperre.string());
        Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art art) {
            if (art != Meldung::Art::Information) fehler.push_back(t);
        });
        ASSERT_EQ(frmmain::Instanz().Form_Load((tmp / "Talvenor").string() + "/", ProgrammUmgebung(fenster, "")),
                  frmmain::Ergebnis::Laeuft);
        ASSERT_TRUE(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        ASSERT_TRUE(fs::exists(sperre));
    }
};

TEST_P(Programmende, NachDemGeteiltenDateidialogEndetBeendenVollstaendig)
{
    const Fall& fall = GetParam();
    bool gezeigt = false;
    testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& d) {
        gezeigt = true;
        // Kept with the test's files when it fails (or with TALV_ABLAGE_BEHALTEN=1), to be looked at.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (QScreen* s = QGuiApplication::primaryScreen()) s->grabWindow(0).save(testsupport::ablage("dialog.png"));
        if (fall.wahl == Wahl::Abbrechen) return d.reject();
        static_cast<QDialog&>(d).accept(); // "Speichern" under the name the dialog proposes
    });
    fall.zeigen(*fenster);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gezeigt; }, testsupport::Wartefrist));
    if (fall.wahl == Wahl::Speichern) {
        EXPECT_TRUE(fs::is_regular_file(TALVDeklarationen::VorlagePfad)) << TALVDeklarationen::VorlagePfad;
    }

    if (!fall.beendetSelbst) {
        ASSERT_TRUE(fenster);
        befehl(*fenster, &HauptfensterBefehle::Beenden);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster; }, testsupport::Wartefrist));
    EXPECT_TRUE(frmmain::Instanz().beenden);
    EXPECT_FALSE(fs::exists(sperre)) << "die Sperrdatei blieb liegen";
    EXPECT_TRUE(fehler.empty()) << fehler.front();
}

INSTANTIATE_TEST_SUITE_P(GeteilteDialoge, Programmende, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace
