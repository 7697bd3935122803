#include "ui/calculation/frmKalkEinstell.h"

#include "core/Inilesen.h"
#include "ui/calculation/KalkEinstellUmgebung.h"
#include "support/GanzeTexte.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

using namespace kalkfenstertest;

namespace {

struct KalkEinstellTest : KalkFensterUmgebung {
    std::string lesen(const std::string& sektion, const std::string& schluessel) const
    {
        return Inilesen::IniLesen(datei(), sektion, schluessel);
    }
};

std::string text(QLineEdit* b) { return b->text().toStdString(); }

} // namespace

// Every box is checked before anything is written: a refused value leaves the whole file as it
// was, the dialog open and the focus in the box.
TEST_F(KalkEinstellTest, GrenzenUndGanzOderGarNicht)
{
    const struct {
        const char* box;
        const char* eingabe;
        bool gilt;
        const char* sektion;
        const char* schluessel;
    } faelle[] = {
        {"Text6", "11", false, "Glas_Dach", "Faktor"},
        {"Text3", "10", true, "Segmentpreise", "Faktor"},
        {"Text3", "10,01", false, "Segmentpreise", "Faktor"},
        {"Text14", "10000", true, "Holzvolumen", "Faktor"},
        {"Text25", "100", true, "MwSt", "Prozent"},
        {"Text25", "-1", false, "MwSt", "Prozent"},
        {"Text7", "abc", false, "Glas_Dach", "Einheitspreis"},
        {"Text7", "", true, "Glas_Dach", "Einheitspreis"},
        {"Text5", "2.5", true, "Profil", "Faktor"},
    };
    std::string basis = "[MwSt]\nProzent=19\n";
    for (const char* b : {"Segmentpreise", "Unterbauten", "Profil", "Glas_Dach", "Glas_Unten", "Lueftungsklappen",
                          "Holzvolumen", "PreisProStunde", "Sonstiges_fix", "Sonstiges_variabel", "Aufschlaege"})
        basis += std::string("[") + b + "]\nverwenden=1\n";
    for (const auto& f : faelle) {
        einstellungen(basis);
        frmKalkEinstell d;
        d.show();
        meldungen.clear();
        d.Box(f.box)->setText(QString::fromUtf8(f.eingabe));
        d.Command1_Click();
        if (f.gilt) {
            EXPECT_TRUE(meldungen.empty()) << f.box << " " << f.eingabe;
            EXPECT_FALSE(d.isVisible()) << f.box;
            const std::string erwartet = *f.eingabe == 0 ? "0" : f.eingabe == std::string("2.5") ? "2,5" : f.eingabe;
            EXPECT_EQ(lesen(f.sektion, f.schluessel), erwartet) << f.box;
            EXPECT_EQ(lesen("Segmentpreise", "verwenden"), "1");
        } else {
            ASSERT_EQ(meldungen.size(), 1u) << f.box << " " << f.eingabe;
            EXPECT_EQ(meldungen[0], "Ungültiger Wert");
            EXPECT_EQ(inhalt(), basis) << f.box;
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), d.Box(f.box)) << f.box;
        }
    }
}

// The VAT-only file: numbers 0,00, the VAT rate 19,00, blocks off (only "1" ticks), rows off with
// "?". Untouched values go back as they were stored, not as the rounded text shown.
TEST_F(KalkEinstellTest, LadenUndUnberuehrtZurueck)
{
    einstellungen("[MwSt]\nProzent=19\n[Glas_Dach]\nEinheitspreis=0,125\nverwenden=1\n[HOLZVOLUMEN]\nVERWENDEN=0\n");
    frmKalkEinstell d;
    EXPECT_EQ(text(d.Box("Text25")), "19,00");
    EXPECT_EQ(text(d.Box("Text7")), "0,13");
    EXPECT_EQ(text(d.Box("Text3")), "0,00");
    EXPECT_TRUE(d.Schalter("Check4")->isChecked());
    EXPECT_TRUE(d.Rahmen("Frame4")->isEnabled());
    for (const char* s : {"Check1", "Check10", "Check18"}) EXPECT_FALSE(d.Schalter(s)->isChecked()) << s;
    EXPECT_FALSE(d.Box("Text13")->isEnabled()); // Frame14 off
    EXPECT_EQ(d.Fix.Zeilen[0].Bezeichnung->text(), "?");
    d.show();
    d.Command1_Click();
    EXPECT_EQ(lesen("Glas_Dach", "Einheitspreis"), "0,125");
    EXPECT_EQ(lesen("Holzvolumen", "verwenden"), "0");
    EXPECT_EQ(lesen("Segmentpreise", "Faktor"), "0,00");
    EXPECT_EQ(lesen("Aufschlaege", "Bezeichnung3"), "?");
    EXPECT_EQ(lesen("Sonstiges_variabel", "Bezug1"), "?"); // saved empty, read back as missing
}

// "Zurück" only hides: the typed value stays and a later "Speichern" writes it. A model change
// reads both prices again, dropping what was typed; a missing picture leaves Picture1 empty.
TEST_F(KalkEinstellTest, ZurueckUndModellwechsel)
{
    einstellungen("[Segmentpreise]\nSegment_2_fix=100\nSegment_3_vari=7\n");
    frmKalkEinstell d;
    d.show();
    d.Box("Text4")->setText("3");
    d.Command2_Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(lesen("Unterbauten", "Faktor"), "?");
    d.show();
    EXPECT_EQ(text(d.Box("Text4")), "3");

    d.List1->setCurrentRow(1); // Modell 2
    EXPECT_EQ(text(d.Box("Text1")), "100,00");
    d.Box("Text1")->setText("555");
    d.List1->setCurrentRow(4); // Modell 3
    EXPECT_EQ(text(d.Box("Text2")), "7,00");
    d.List1->setCurrentRow(1);
    EXPECT_EQ(text(d.Box("Text1")), "100,00");
    d.Box("Text1")->setText("555");
    d.Command3_Click();
    EXPECT_EQ(lesen("Segmentpreise", "Segment_2_fix"), "555");

    std::filesystem::remove_all(programm / "Graphics");
    d.List1->setCurrentRow(14); // Solarknick, no picture
    EXPECT_TRUE(d.Picture1->pixmap().isNull());
    EXPECT_EQ(text(d.Box("Text1")), "0,00");

    d.Command1_Click();
    EXPECT_EQ(lesen("Unterbauten", "Faktor"), "3");
}

// A refused box the user cannot reach is named with its list and row; a read-only file is
// reported and the dialog stays open with the file as it was.
TEST_F(KalkEinstellTest, GesperrteZeileUndSchreibgeschuetzteDatei)
{
    einstellungen("[Aufschlaege]\nverwenden=0\nverwenden2=0\nProzent2=1000\n");
    frmKalkEinstell d;
    d.show();
    EXPECT_EQ(text(d.Aufschlaege.Zeilen[1].Zahl), "1000,00");
    d.Command1_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Ungültiger Wert"), std::string::npos);
    EXPECT_NE(meldungen[0].find("Aufschläge auf den Gesamtpreis: Zeile 2"), std::string::npos) << meldungen[0];
    EXPECT_TRUE(d.isVisible());

    d.Aufschlaege.Zeilen[1].Zahl->setText("10");
    std::filesystem::permissions(datei(), std::filesystem::perms::owner_read);
    const std::string vorher = inhalt();
    meldungen.clear();
    d.Command1_Click();
    std::filesystem::permissions(datei(), std::filesystem::perms::owner_all);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("schreibgeschützt"), std::string::npos) << meldungen[0];
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(inhalt(), vorher);
}

// The rows: an empty section, the 50-character label, a row switch against its block switch,
// the scroll bars, a reference saved under another language.
TEST_F(KalkEinstellTest, Zeilen)
{
    testsupport::writeFile(programm / "standards/language.ini", "[m² Dachfl.]\nEnglish=m² roof\n");
    einstellungen("[Sonstiges_fix]\nverwenden=1\nverwenden3=1\nverwenden1=1\n[Sonstiges_variabel]\nBezug2=m² roof\n");
    frmKalkEinstell d;
    for (int n = 0; n < 10; ++n) {
        const auto& z = d.Aufschlaege.Zeilen[n];
        EXPECT_FALSE(z.Schalter->isChecked());
        EXPECT_EQ(z.Bezeichnung->text(), "?");
        EXPECT_EQ(z.Zahl->text(), "0,00");
    }
    EXPECT_EQ(d.Variabel.Zeilen[1].Bezug->currentText(), "m² Dachfl.");
    EXPECT_EQ(d.Variabel.Zeilen[0].Bezug->currentIndex(), -1);

    meldungen.clear();
    d.Fix.Zeilen[0].Bezeichnung->setText(QString(60, QChar(u'ä')));
    EXPECT_EQ(meldungen, std::vector<std::string>{"nur 50 Zeichen erlaubt"});
    EXPECT_EQ(d.Fix.Zeilen[0].Bezeichnung->text().size(), 50);

    auto& reihe3 = d.Fix.Zeilen[2];
    reihe3.Schalter->setChecked(false);
    EXPECT_FALSE(reihe3.Bezeichnung->isEnabled());
    EXPECT_FALSE(reihe3.Zahl->isEnabled());
    d.Schalter("Check6")->setChecked(false);
    EXPECT_FALSE(d.Fix.Zeilen[0].Bezeichnung->isEnabled());
    EXPECT_TRUE(d.Box("Text11")->isEnabled());
    d.Schalter("Check6")->setChecked(true);
    EXPECT_FALSE(reihe3.Bezeichnung->isEnabled());
    EXPECT_TRUE(d.Fix.Zeilen[0].Bezeichnung->isEnabled());
    EXPECT_TRUE(reihe3.Schalter->isEnabled());

    auto& v = d.Variabel;
    const int sicht = v.Rahmen->height();
    auto sichtbar = [&](int n) {
        const QRect r = v.Zeilen[n].Bezeichnung->geometry();
        return r.bottom() >= 0 && r.top() < sicht;
    };
    v.Leiste->setValue(70);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(sichtbar(n), n >= 7) << "Zeile " << n + 1;
    v.Leiste->setValue(100);
    for (int n = 0; n < 10; ++n) EXPECT_FALSE(sichtbar(n)) << "Zeile " << n + 1;
    v.Leiste->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_TRUE(sichtbar(9));
    EXPECT_EQ(v.Zeilen[9].Bezeichnung->y(), 0);

    d.show();
    d.Command1_Click();
    EXPECT_EQ(Inilesen::IniLesen(datei(), "Sonstiges_variabel", "Bezug2"), "m² Dachfl.");
    EXPECT_EQ(Inilesen::IniLesen(datei(), "Sonstiges_fix", "verwenden3"), "0");
    EXPECT_EQ(QString::fromStdString(Inilesen::IniLesen(datei(), "Sonstiges_fix", "Bezeichnung1")), QString(50, QChar(u'ä')));
}

// The demo's settings and profile systems read whole: "Holz-Alu 78" in the system list, the
// long names of the extra rows ("Fundament und Bodenplatte") from their start or in the tooltip.
TEST_F(KalkEinstellTest, JederTextGanz)
{
    einstellungen(testsupport::readFile(testsupport::sourcePath("data/Standards/Kalkulationsgrundlage.ini")));
    frmKalkEinstell d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_EQ(d.Combo1->currentText(), "Holz-Alu 78");
    EXPECT_EQ(testsupport::abgeschnitteneTexte(d).join(u'|').toStdString(), "");
    for (const auto* liste : {&d.Fix, &d.Variabel, &d.Aufschlaege})
        for (const auto& z : liste->Zeilen) EXPECT_EQ(z.Bezeichnung->cursorPosition(), 0) << z.Bezeichnung->text().toStdString();
}

TEST_F(KalkEinstellTest, Bildschirmfoto)
{
    einstellungen("[MwSt]\nProzent=19\n[Segmentpreise]\nverwenden=1\nFaktor=1,5\nSegment_1_fix=1000\n"
                  "[Sonstiges_fix]\nverwenden=1\nverwenden1=1\nBezeichnung1=Fundament\nPreis1=850\n"
                  "[Aufschlaege]\nverwenden=1\nverwenden1=1\nBezeichnung1=Montagepauschale\nProzent1=5\n");
    frmKalkEinstell d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.grab().save(testsupport::ablage("kalkeinstell.png"));
    // Each model name is read whole beside the list's scroll bar ("Modell 2a vari." was cut).
    for (int i = 0; i < d.List1->count(); ++i)
        EXPECT_LE(d.List1->fontMetrics().horizontalAdvance(d.List1->item(i)->text()) + 6, d.List1->viewport()->width())
            << d.List1->item(i)->text().toStdString();
    // The model pictures side by side, as the list shows them one at a time.
    QImage bogen(5 * 90, (d.List1->count() + 4) / 5 * 90, QImage::Format_RGB32);
    bogen.fill(Qt::white);
    QPainter maler(&bogen);
    for (int i = 0; i < d.List1->count(); ++i) {
        d.List1->setCurrentRow(i);
        maler.drawPixmap((i % 5) * 90, (i / 5) * 90, d.Picture1->grab());
    }
    maler.end();
    bogen.save(testsupport::ablage("kalkeinstell_modelle.png"));
}
