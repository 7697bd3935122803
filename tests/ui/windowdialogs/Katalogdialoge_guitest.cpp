// The two small dialogs of the type catalogue's maintenance, driven through the functions the
// main window calls: the series question and the least window-type editor.
#include "ImDialog.h"
#include "ui/windowdialogs/frmAskProfilreihe.h"
#include "ui/windowdialogs/frmFensterBearbeiten.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "support/TestSupport.h"
#include "ui/calculation/frmPreistabellenverwaltung.h"
#include "windows/Bildflaeche.h"
#include "windows/FeDiFunktionenFenster.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

const std::vector<std::string> Reihen = {"Alvero AS 70", "Nordholz IV 68", "O'Neil 70"};

// Each case opens the question through Fragen and ends it a different way. OK returns the selected
// series, while Abbrechen and Escape return an empty string even after another entry was picked.
TEST(frmAskProfilreihe, OkNimmtDieGewaehlteReiheAbbrechenKeine)
{
    QWidget besitzer;
    besitzer.show();
    struct Fall {
        const char* wie;
        std::function<void(frmAskProfilreihe&)> schliessen;
        std::string antwort;
    };
    const Fall faelle[] = {
        {"OK auf der Vorgabe", [](frmAskProfilreihe& d) { d.Command1->click(); }, "Nordholz IV 68"},
        {"OK auf einer anderen",
         [](frmAskProfilreihe& d) {
             d.Combo1->setCurrentIndex(2);
             d.Command1->click();
         },
         "O'Neil 70"},
        {"Abbrechen",
         [](frmAskProfilreihe& d) {
             d.Combo1->setCurrentIndex(0);
             d.Command2->click();
         },
         ""},
        {"Escape", [](frmAskProfilreihe& d) { QTest::keyClick(&d, Qt::Key_Escape); }, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wie);
        // imDialog only queues its action on a zero timer, which fires inside the modal loop that
        // Fragen below starts. So this call must come first, and its checks run while Fragen is
        // still waiting.
        imDialog<frmAskProfilreihe>([&](frmAskProfilreihe& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Fenstertyp kopieren in welche Profilreihe?"));
            EXPECT_EQ(d.parentWidget(), &besitzer);
            ASSERT_EQ(d.Combo1->count(), 3);
            EXPECT_FALSE(d.Combo1->isEditable());
            // The default passed to Fragen, Nordholz IV 68, is what makes the combo open on the
            // middle entry.
            EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Nordholz IV 68"));
            // Only the first case saves a picture of the dialog.
            if (std::string(f.wie) == "OK auf der Vorgabe") d.grab().save(testsupport::ablage("katalog_frmAskProfilreihe.png"));
            f.schliessen(d);
            // Every way of closing must hide the dialog before Fragen returns.
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(frmAskProfilreihe::Fragen(&besitzer, Reihen, "Nordholz IV 68"), f.antwort);
    }
}

TEST(frmAskProfilreihe, OkAufLeererListeGibtNichts)
{
    // With no series the combo is empty and OK still closes, giving an empty answer.
    imDialog<frmAskProfilreihe>([](frmAskProfilreihe& d) {
        EXPECT_EQ(d.Combo1->count(), 0);
        d.Command1->click();
    });
    EXPECT_EQ(frmAskProfilreihe::Fragen(nullptr, {}, "Nordholz IV 68"), "");
}

TEST(frmAskProfilreihe, EinNeuesZeigenBeginntOhneAntwort)
{
    frmAskProfilreihe d;
    // A default that names none of the series leaves the first entry, Alvero AS 70, selected.
    d.Fuellen(Reihen, "keine der Reihen");
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Alvero AS 70"));
    d.Profilreihe = "O'Neil 70"; // the answer of an earlier showing
    // The close is queued on d so it runs inside exec's loop; exec would otherwise wait for input.
    QTimer::singleShot(0, &d, [&d] { d.close(); });
    d.exec();
    // Showing the dialog again clears the answer of the earlier showing, so closing without OK
    // gives no stale series.
    EXPECT_TRUE(d.Profilreihe.isEmpty());
}

// The baseline entry for the editor tests: price table, its table name, surcharge 0 and
// description.
Fenstertypeingabe eingabe()
{
    Fenstertypeingabe e;
    e.Preistabelle = "Nordholz Fenster", e.PreistabelleTabname = "P_Preise1", e.Aufschlag = "0";
    e.Bezeichnung = "Dreh-Kipp links";
    return e;
}

// The texts the editor shows in Text1, Text2 and Text3, in that order, for comparing before and
// after.
std::array<std::string, 3> texte(const Fenstertypeingabe& e) { return {e.Preistabelle, e.Aufschlag, e.Bezeichnung}; }

// The same edits end once with Abbrechen and once with OK. Abbrechen leaves the texts and the
// picture unset, and OK writes Text2 and Text3 back. Text1 is read-only and keeps the price table.
TEST(frmFensterBearbeiten, OkGibtDieTexteZurueckAbbrechenLaesstSie)
{
    const std::array<std::string, 3> vorher{"Nordholz Fenster", "0", "Dreh-Kipp links"};
    auto e = eingabe();
    imDialog<frmFensterBearbeiten>([](frmFensterBearbeiten& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Talvenor - Unterbautyp bearbeiten"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("Nordholz Fenster"));
        EXPECT_TRUE(d.Text1->isReadOnly());
        EXPECT_EQ(d.Text2->text(), QStringLiteral("0"));
        EXPECT_EQ(d.Text3->text(), QStringLiteral("Dreh-Kipp links"));
        d.Text2->setText("12,5");
        d.Text3->setText("Dreh-Kipp links, Eiche");
        d.Command2->click();
    });
    EXPECT_FALSE(frmFensterBearbeiten::Bearbeiten(nullptr, e));
    EXPECT_EQ(texte(e), vorher);
    EXPECT_FALSE(e.Typbild);

    imDialog<frmFensterBearbeiten>([](frmFensterBearbeiten& d) {
        d.Text2->setText("12,5");
        d.Text3->setText("Dreh-Kipp links, Eiche");
        d.Command1->click();
    });
    EXPECT_TRUE(frmFensterBearbeiten::Bearbeiten(nullptr, e));
    EXPECT_EQ(texte(e), (std::array<std::string, 3>{"Nordholz Fenster", "12,5", "Dreh-Kipp links, Eiche"}));
    // The type picture's box and its saving come back with "OK".
    ASSERT_TRUE(e.Typbild && e.TypbildSpeichern);
    // The picture is saved into a temporary folder and read back, and it must be 100 by 100.
    testsupport::TempDir ordner;
    const std::string datei = (ordner / "AutoPic1.bmp").string();
    EXPECT_TRUE(e.TypbildSpeichern(datei));
    EXPECT_EQ(QImage(QString::fromStdString(datei)).size(), QSize(100, 100));
}

// A window of two fields, each with its sash kind; the actions record what the dialog asks.
struct Zuweisungsprobe {
    // The sash kind of each field. FluegelartVon reads it and Zuweisen overwrites it, so the
    // dialog sees its own assignments; arten[feld] inserts an empty kind for an unknown field.
    std::map<std::string, std::string> arten{{"1", "Dreh-Kipp links"}, {"2", "Dreh-Kipp rechts"}};
    // Each assignment as field=kind, in the order the dialog made them.
    std::vector<std::string> zuweisungen;
    int aufbauten = 0;
    Fenstertypeingabe e = eingabe();
    Zuweisungsprobe()
    {
        e.Felder = {"1", "2"};
        e.Fluegelarten = {"Festverglasung", "Dreh links", "Dreh rechts", "Dreh-Kipp links", "Dreh-Kipp rechts"};
        e.FluegelartVon = [this](const std::string& feld) { return arten[feld]; };
        e.Zuweisen = [this](const std::string& feld, const std::string& art) {
            zuweisungen.push_back(feld + "=" + art);
            arten[feld] = art;
            // The sample is built anew and drawn into the registered front view.
            if (auto* b = FeDiFunktionen::Vorschaubilder().Feldaufteilung) b->Line(0, 0, 1, 1);
            return true;
        };
        e.Neuaufbau = [this] { ++aufbauten; };
    }
};

// Three assignments through Command4 reach Zuweisen at once. Closing by Abbrechen or by the close
// box still makes Bearbeiten return false.
TEST(frmFensterBearbeiten, DreiZuweisungenDannAbbrechenOderSchliessen)
{
    const std::function<void(frmFensterBearbeiten&)> schliessen[] = {
        [](frmFensterBearbeiten& d) { d.Command2->click(); },
        [](frmFensterBearbeiten& d) { d.close(); }, // the close box
    };
    for (const auto& zu : schliessen) {
        Zuweisungsprobe probe;
        imDialog<frmFensterBearbeiten>([&](frmFensterBearbeiten& d) {
            // On opening, the dialog has rebuilt the sample exactly once.
            EXPECT_EQ(probe.aufbauten, 1);
            ASSERT_EQ(d.Combo1->count(), 2);
            EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("1"));
            EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("Dreh-Kipp links"));
            d.Combo1->setCurrentIndex(1);
            EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("Dreh-Kipp rechts"));
            // Combo1 index and kind: index 0 is field 1 and index 1 is field 2, giving
            // 1=Festverglasung, 2=Dreh links, 1=Dreh rechts.
            const std::pair<int, const char*> schritte[] = {{0, "Festverglasung"}, {1, "Dreh links"}, {0, "Dreh rechts"}};
            for (const auto& [feld, art] : schritte) {
                d.Combo1->setCurrentIndex(feld);
                d.Combo2->setCurrentText(art);
                d.Command4->click();
                EXPECT_EQ(d.Combo2->currentText(), QString(art));
            }
            EXPECT_FALSE(d.Image1->pixmap().isNull());
            zu(d);
        });
        EXPECT_FALSE(frmFensterBearbeiten::Bearbeiten(nullptr, probe.e));
        EXPECT_EQ(probe.zuweisungen, (std::vector<std::string>{"1=Festverglasung", "2=Dreh links", "1=Dreh rechts"}));
        // The dialog's front view is gone with it.
        EXPECT_EQ(FeDiFunktionen::Vorschaubilder().Feldaufteilung, nullptr);
    }
}

// The dots button opens the price table manager on a copy of the demo type database. Picking
// Nordholz Türen and Zuweisen sets Text1, and OK returns its table name P_Preise2.
TEST(frmFensterBearbeiten, DreiPunkteWaehltDiePreistabelle)
{
    testsupport::TempDir ordner;
    const auto db = ordner / "talv-unterbau.mdb";
    std::filesystem::copy_file(testsupport::programmOrdner() / "Data" / "talv-unterbau.mdb", db);
    const std::string altUnterbau = TALVDeklarationen::PfadUnterbau;
    TALVDeklarationen::PfadUnterbau = db.string();
    Zuweisungsprobe probe;
    imDialog<frmFensterBearbeiten>([&](frmFensterBearbeiten& d) {
        d.grab().save(testsupport::ablage("katalog_frmFensterBearbeiten.png"));
        // Queued before Command3 is clicked, so it runs inside the manager's own modal loop that
        // the click starts, nested in the editor's.
        imDialog<frmPreistabellenverwaltung>([](frmPreistabellenverwaltung& m) {
            const auto eintraege = m.List1->findItems("Nordholz Türen", Qt::MatchExactly);
            ASSERT_EQ(eintraege.size(), 1);
            m.List1->setCurrentItem(eintraege.first());
            m.Command5->click(); // "Zuweisen"
        });
        d.Command3->click();
        EXPECT_EQ(d.Text1->text(), QStringLiteral("Nordholz Türen"));
        d.Command1->click();
    });
    EXPECT_TRUE(frmFensterBearbeiten::Bearbeiten(nullptr, probe.e));
    EXPECT_EQ(probe.e.Preistabelle, "Nordholz Türen");
    EXPECT_EQ(probe.e.PreistabelleTabname, "P_Preise2");
    // Runs before the type database path is restored and before ordner removes the copied file at
    // scope end.
    FeDiFunktionen::VerbindungsCacheLeeren();
    TALVDeklarationen::PfadUnterbau = altUnterbau;
}

} // namespace
