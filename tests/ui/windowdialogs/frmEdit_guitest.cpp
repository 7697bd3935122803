// The accessory grid's cell editor: what OK gives for each kind of editing, a refused value
// answered with the range message while the editor stays open, the description's taller layout
// and the value list. Picture: frmedit.png (with the description).
#include "ui/windowdialogs/frmEdit.h"

#include "ui/common/frmGemeinsam.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Zubehoerbearbeitung::Editorart;
using Zubehoerbearbeitung::Editorauftrag;
using Zubehoerbearbeitung::Editorwahl;

// Runs aktion on the modal window once it is open; a frmEdit left open is cancelled, so a failing
// test cannot hang.
void imModalen(std::function<void(QWidget&)> aktion)
{
    QTimer::singleShot(0, [aktion] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        aktion(*w);
    });
}

// Types text into the editor and presses OK; a message that comes is recorded and closed.
struct Ablauf {
    std::string eingabe;
    std::string meldung{};
    bool offenNachOk = false;
};

bool bearbeiten(const Editorauftrag& auftrag, Ablauf& ablauf, std::string& ergebnis)
{
    imModalen([&](QWidget& w) {
        auto& editor = dynamic_cast<frmEdit&>(w);
        if (editor.Text1->isVisible()) editor.Text1->setText(QString::fromStdString(ablauf.eingabe));
        else editor.Combo1->setCurrentText(QString::fromStdString(ablauf.eingabe));
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == &editor) return;
            if (auto* text = box->findChild<QLabel*>()) ablauf.meldung = text->text().toStdString();
            box->close();
        });
        editor.Command1->click();
        QApplication::processEvents();
        ablauf.offenNachOk = editor.isVisible();
        if (editor.isVisible()) editor.Command2->click();
    });
    QWidget besitzer;
    besitzer.show();
    return frmEdit::Bearbeiten(&besitzer, auftrag, QPoint(100, 100), ergebnis);
}

Editorwahl zahl(bool mitGrenzen, double min = 0, double max = 0, bool leerErlaubt = false)
{
    Editorwahl w;
    w.art = Editorart::Text;
    w.OnlyNumeric = true;
    w.MinMaxPruefung = mitGrenzen;
    w.Min = min, w.Max = max;
    w.OnlyNumericMitLeerwert = leerErlaubt;
    return w;
}

TEST(frmEdit, OkGibtDenGeprueftenTextOderBleibtMitMeldungOffen)
{
    Editorwahl text;
    text.art = Editorart::Text;
    struct Fall {
        const char* wie;
        Editorwahl wahl;
        std::string eingabe;
        bool ok;
        std::string ergebnis;
    };
    const Fall faelle[] = {
        {"ohne Grenzen 1", zahl(false), "1", true, "1"},
        {"ohne Grenzen 10000", zahl(false), "10000", true, "10000"},
        {"ohne Grenzen 0", zahl(false), "0", false, ""},
        {"ohne Grenzen 10001", zahl(false), "10001", false, ""},
        {"Grenzen -10000", zahl(true, -10000, 10000), "-10000", true, "-10000"},
        {"Grenzen abc", zahl(true, -10000, 10000), "abc", false, ""},
        {"leer erlaubt", zahl(false, 0, 0, true), "", true, ""},
        {"leer als 0 zu klein", zahl(false), "", false, ""},
        {"Text leer", text, "", true, " "},
        {"Text O'Neil", text, "O'Neil", true, "O'Neil"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        Ablauf ablauf{fall.eingabe};
        std::string ergebnis = "unverändert";
        EXPECT_EQ(bearbeiten({fall.wahl, "5", {}}, ablauf, ergebnis), fall.ok);
        EXPECT_EQ(ergebnis, fall.ok ? fall.ergebnis : "unverändert");
        // A refused value keeps the editor open with the range message.
        EXPECT_EQ(ablauf.offenNachOk, !fall.ok);
        EXPECT_EQ(ablauf.meldung.rfind("Bitte einen numerischen Wert zwischen '", 0) == 0, !fall.ok) << ablauf.meldung;
    }
}

TEST(frmEdit, BezeichnungMachtDenEditorHoeherDieListeBietetDieWerte)
{
    Editorwahl text;
    text.art = Editorart::Text;
    text.Bezeichnung = "Übernahme-Korr.";
    QWidget besitzer;
    frmEdit mit({text, "12", {}}, &besitzer);
    EXPECT_EQ(mit.height(), frmGemeinsam::px(870));
    EXPECT_EQ(mit.Label1->text().toStdString(), "Übernahme-Korr.:");
    EXPECT_EQ(mit.Text1->text().toStdString(), "12");
    mit.show();
    QApplication::processEvents();
    EXPECT_TRUE(mit.grab().save(testsupport::ablage("frmedit.png")));
    text.Bezeichnung.clear();
    EXPECT_EQ(frmEdit({text, "", {}}, &besitzer).height(), frmGemeinsam::px(615));

    Editorwahl liste;
    liste.art = Editorart::Liste;
    liste.Bezeichnung = "ohne Wirkung";
    frmEdit auswahl({liste, "nein", {"ja", "nein"}}, &besitzer);
    EXPECT_EQ(auswahl.height(), frmGemeinsam::px(615)); // a list shows no description
    EXPECT_TRUE(auswahl.Text1->isHidden());
    EXPECT_EQ(auswahl.Combo1->count(), 2);
    EXPECT_EQ(auswahl.Combo1->currentText().toStdString(), "nein");
    Ablauf ablauf{"ja"};
    std::string ergebnis;
    EXPECT_TRUE(bearbeiten({liste, "nein", {"ja", "nein"}}, ablauf, ergebnis));
    EXPECT_EQ(ergebnis, "ja");
}

} // namespace
