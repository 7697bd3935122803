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
#include <QStyle>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

using namespace kalkfenstertest;

namespace {

struct KalkEinstellTest : KalkFensterUmgebung {
    std::string lesen(const std::string& sektion, const std::string& schluessel) const
    {
        return Inilesen::IniLesen(datei(), sektion, schluessel);
    }
};

std::string text(QLineEdit* b) { return b->text().toStdString(); }
// Whether a box's tooltip ends in why its value is refused (none for a value taken); the whole text
// of a box too narrow for it may stand before.
bool nenntGrund(QLineEdit* b, const char* grund)
{
    return *grund ? b->toolTip().endsWith(QString::fromUtf8(grund)) : b->toolTip().isEmpty();
}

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
        {"Text7", "", true, "Glas_Dach", "Einheitspreis"}, // the box showed it missing: untouched
        {"Text7", "1.234,5", true, "Glas_Dach", "Einheitspreis"},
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
            const std::map<std::string, std::string> normal = {{"", "?"}, {"2.5", "2,5"}, {"1.234,5", "1234,5"}};
            const std::string erwartet = normal.count(f.eingabe) ? normal.at(f.eingabe) : f.eingabe;
            EXPECT_EQ(lesen(f.sektion, f.schluessel), erwartet) << f.box;
            EXPECT_EQ(lesen("Segmentpreise", "verwenden"), "1");
        } else {
            ASSERT_EQ(meldungen.size(), 1u) << f.box << " " << f.eingabe;
            EXPECT_NE(meldungen[0].find(std::string(": „") + f.eingabe + "“ "), std::string::npos) << meldungen[0];
            EXPECT_EQ(inhalt(), basis) << f.box;
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), d.Box(f.box)) << f.box;
        }
    }
}

// The VAT-only file: numbers missing (empty boxes), the VAT rate 19,00, blocks off (only "1"
// ticks), rows off with "?". A price shows every decimal it is reckoned with, and untouched
// values stay as stored, missing ones missing.
TEST_F(KalkEinstellTest, LadenUndUnberuehrtZurueck)
{
    einstellungen("[MwSt]\nProzent=19\n[Glas_Dach]\nEinheitspreis=0,125\nverwenden=1\n[HOLZVOLUMEN]\nVERWENDEN=0\n");
    frmKalkEinstell d;
    EXPECT_EQ(text(d.Box("Text25")), "19,00");
    EXPECT_EQ(text(d.Box("Text7")), "0,125");
    EXPECT_EQ(text(d.Box("Text3")), "");
    EXPECT_TRUE(d.Schalter("Check4")->isChecked());
    EXPECT_TRUE(d.Rahmen("Frame4")->isEnabled());
    for (const char* s : {"Check1", "Check10", "Check18"}) EXPECT_FALSE(d.Schalter(s)->isChecked()) << s;
    EXPECT_FALSE(d.Box("Text13")->isEnabled()); // Frame14 off
    EXPECT_EQ(d.Fix.Zeilen[0].Bezeichnung->text(), "?");
    d.show();
    d.Command1_Click();
    EXPECT_EQ(lesen("Glas_Dach", "Einheitspreis"), "0,125");
    EXPECT_EQ(lesen("Holzvolumen", "verwenden"), "0");
    EXPECT_EQ(lesen("Segmentpreise", "Faktor"), "?");
    EXPECT_EQ(lesen("Aufschlaege", "Bezeichnung3"), "?");
    EXPECT_EQ(lesen("Sonstiges_variabel", "Bezug1"), "?"); // saved empty, read back as missing
}

// A model change reads both prices again, dropping what was typed; a missing picture leaves
// Picture1 empty.
TEST_F(KalkEinstellTest, Modellwechsel)
{
    einstellungen("[Segmentpreise]\nSegment_2_fix=100\nSegment_3_vari=7\n");
    frmKalkEinstell d;
    d.show();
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
    EXPECT_EQ(text(d.Box("Text1")), "");
}

// A refused stored value the user cannot reach shows as stored, in red, and stays so; a box
// changed out of reach is named with its list and row; a read-only file is reported and the
// dialog stays open with the file as it was.
TEST_F(KalkEinstellTest, GesperrteZeileUndSchreibgeschuetzteDatei)
{
    einstellungen("[Aufschlaege]\nverwenden=0\nverwenden2=0\nProzent2=1000\n");
    frmKalkEinstell d;
    d.show();
    QLineEdit* box = d.Aufschlaege.Zeilen[1].Zahl;
    EXPECT_EQ(text(box), "1000");
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(box->toolTip(), "liegt nicht zwischen 0 und 900");
    const std::string gespeichert = inhalt();
    d.Command1_Click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(inhalt(), gespeichert);
    d.show();
    box->setText("1001");
    d.Command1_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("„1001“ liegt nicht zwischen 0 und 900."), std::string::npos) << meldungen[0];
    EXPECT_NE(meldungen[0].find("Aufschläge auf den Gesamtpreis: Zeile 2"), std::string::npos) << meldungen[0];
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(inhalt(), gespeichert);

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
    d.show();
    for (int n = 0; n < 10; ++n) {
        const auto& z = d.Aufschlaege.Zeilen[n];
        EXPECT_FALSE(z.Schalter->isChecked());
        EXPECT_EQ(z.Bezeichnung->text(), "?");
        EXPECT_EQ(z.Zahl->text(), "");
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
    EXPECT_EQ(Inilesen::IniLesen(datei(), "Sonstiges_variabel", "Bezug2"), "m² roof"); // untouched: as stored
    EXPECT_EQ(Inilesen::IniLesen(datei(), "Sonstiges_fix", "verwenden3"), "0");
    EXPECT_EQ(QString::fromStdString(Inilesen::IniLesen(datei(), "Sonstiges_fix", "Bezeichnung1")), QString(50, QChar(u'ä')));
}

// Every price box shows the value taken: cleared and saved, each kind (the roof price, the
// segment's Fixpreis, a price of "Sonstiges (fix)", and every other number box) shows 0,00 right
// after "Speichern", when the dialog of the run is shown again and when it is loaded anew,
// where the file and the offer hold 0. "Änderungen speichern" shows it at once as well.
TEST_F(KalkEinstellTest, GeleertePreisboxZeigtNullKommaNull)
{
    const std::map<std::string, std::string> eigene = {
        {"Glas_Dach", "Einheitspreis=145\n"},
        {"Segmentpreise", "Segment_1_fix=1000\nSegment_1_vari=50\n"},
        {"Sonstiges_fix", "verwenden1=1\nBezeichnung1=Fundament\nPreis1=850\n"},
        {"Sonstiges_variabel",
         "verwenden1=1\nBezeichnung1=Fundament und Bodenplatte\nBezug1=m² Grundfl.\nEinheitspreis1=95\n"},
        {"Aufschlaege", "verwenden1=1\nProzent1=5\n"},
    };
    std::string datei = "[MwSt]\nProzent=19\n";
    for (const char* b : {"Segmentpreise", "Unterbauten", "Profil", "Glas_Dach", "Glas_Unten", "Lueftungsklappen",
                          "Holzvolumen", "PreisProStunde", "Sonstiges_fix", "Sonstiges_variabel", "Aufschlaege"})
        datei += std::string("[") + b + "]\nverwenden=1\nFaktor=1\n" + (eigene.count(b) ? eigene.at(b) : "Einheitspreis=7\n");
    einstellungen(datei);
    auto alle = [](frmKalkEinstell& d) {
        std::vector<QLineEdit*> boxen;
        for (const char* n : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text11",
                              "Text13", "Text14", "Text15", "Text22", "Text25", "Text32", "Text33", "Text34", "Text35",
                              "Text36", "Text37"})
            boxen.push_back(d.Box(n));
        for (const auto* liste : {&d.Fix, &d.Variabel, &d.Aufschlaege})
            for (const auto& z : liste->Zeilen) boxen.push_back(z.Zahl);
        return boxen;
    };
    // A box that showed its key missing and is cleared is untouched: the key stays missing.
    std::set<QString> fehlend;
    auto nullen = [&](frmKalkEinstell& d, const char* wann) {
        for (QLineEdit* b : alle(d))
            EXPECT_EQ(text(b), fehlend.count(b->objectName()) ? "" : "0,00") << b->objectName().toStdString() << " " << wann;
    };
    frmKalkEinstell& d = frmKalkEinstell::Instanz();
    d.show();
    for (QLineEdit* b : alle(d))
        if (b->text().isEmpty()) fehlend.insert(b->objectName());
    EXPECT_FALSE(fehlend.count("Text7"));
    EXPECT_EQ(text(d.Box("Text7")), "145,00");
    EXPECT_EQ(text(d.Box("Text1")), "1000,00");
    for (QLineEdit* b : alle(d)) b->clear();
    d.Command1_Click();
    ASSERT_TRUE(meldungen.empty()) << meldungen[0];
    EXPECT_FALSE(d.isVisible());
    nullen(d, "nach Speichern");
    for (const auto& [sektion, schluessel] : {std::pair{"Glas_Dach", "Einheitspreis"}, {"Segmentpreise", "Segment_1_fix"},
                                              {"Sonstiges_fix", "Preis1"}, {"Sonstiges_variabel", "Einheitspreis1"}})
        EXPECT_EQ(lesen(sektion, schluessel), "0") << sektion << "/" << schluessel;
    frmKalkEinstell::Instanz().show();
    nullen(frmKalkEinstell::Instanz(), "wieder gezeigt");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.Variabel.Zeilen[0].Bezeichnung->cursorPosition(), 0); // the label read from its start
    d.grab().save(testsupport::ablage("kalkeinstell_geleert.png"));
    frmKalkEinstell::Entladen();
    nullen(frmKalkEinstell::Instanz(), "neu geladen");

    frmKalkEinstell& neu = frmKalkEinstell::Instanz();
    neu.show();
    neu.Box("Text2")->setText("12");
    neu.Command3_Click();
    EXPECT_EQ(text(neu.Box("Text2")), "12,00");
    neu.Box("Text2")->clear();
    neu.Command3_Click();
    EXPECT_EQ(text(neu.Box("Text2")), "0,00");
    EXPECT_TRUE(neu.isVisible());
    EXPECT_EQ(lesen("Segmentpreise", "Segment_1_vari"), "0");
}

// "Speichern" does not save a row of the extras by area that the user switches on without an area:
// the message names the block, the row, its label and the areas to choose, the reference box
// gets the focus (its row scrolled into view) and the file stays as it was. A reference the
// calculation does not know stays as it stands, in a row priced refused by name, in a row not
// priced saved unchanged, never saved empty.
TEST_F(KalkEinstellTest, FlaechenzeileOhneBezugWirdNichtGespeichert)
{
    einstellungen("[MwSt]\nProzent=19\n[Sonstiges_variabel]\nverwenden=1\nFaktor=1\n"
                  "verwenden1=0\nBezeichnung1=Fundament und Bodenplatte\nBezug1=\nEinheitspreis1=95\n"
                  "verwenden2=0\nBezeichnung2=Pflaster\nBezug2=Grundfläche\n"
                  "verwenden3=0\nBezeichnung3=Dämmung\nBezug3=m2 Grundfl.\nEinheitspreis3=20\n");
    const std::string vorher = inhalt();
    frmKalkEinstell d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Untouched, rows without an area they know stay as the file holds them.
    d.Command1_Click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(inhalt(), vorher);
    d.show();
    auto& zeilen = d.Variabel.Zeilen;
    // Switched on by the user, they must name one.
    zeilen[0].Schalter->setChecked(true);
    zeilen[2].Schalter->setChecked(true);
    EXPECT_EQ(zeilen[0].Bezug->currentIndex(), -1);
    EXPECT_EQ(zeilen[1].Bezug->currentText(), "Grundfläche");
    EXPECT_EQ(zeilen[2].Bezug->currentText(), "m2 Grundfl.");
    const std::string auswahl = " Bitte wählen Sie unter „pro“ „m² Grundfl.“, „m² Frontfl.“ oder „m² Dachfl.“.";

    d.Command1_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Sonstiges (variabel): Zeile 1 „Fundament und Bodenplatte“ hat keinen Bezug." + auswahl);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), zeilen[0].Bezug);
    EXPECT_EQ(inhalt(), vorher);

    zeilen[0].Bezug->setCurrentIndex(zeilen[0].Bezug->findText("m² Grundfl."));
    meldungen.clear();
    d.Command1_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Sonstiges (variabel): Zeile 3 „Dämmung“ hat den unbekannten Bezug „m2 Grundfl.“." + auswahl);
    EXPECT_EQ(d.focusWidget(), zeilen[2].Bezug);
    EXPECT_EQ(zeilen[2].Bezug->y(), 0); // its row at the top of the list
    EXPECT_EQ(inhalt(), vorher);
    d.grab().save(testsupport::ablage("kalkeinstell_bezug.png"));

    zeilen[2].Bezug->setCurrentIndex(zeilen[2].Bezug->findText("m² Dachfl."));
    meldungen.clear();
    d.Command1_Click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(lesen("Sonstiges_variabel", "Bezug1"), "m² Grundfl.");
    EXPECT_EQ(lesen("Sonstiges_variabel", "Bezug2"), "Grundfläche");
    EXPECT_EQ(lesen("Sonstiges_variabel", "Bezug3"), "m² Dachfl.");
}

// Saved untouched, the dialog writes nothing: factors with five decimals, which the offer prints
// "ohne Preis" naming, show as stored, in red, with why; a missing segment price shows missing.
// The file stays byte for byte as it was, so the offer does too.
TEST_F(KalkEinstellTest, UnberuehrtGespeichertBleibtDieDateiByteFuerByte)
{
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1,00005\nSegment_1_vari=10\n[Unterbauten]\nverwenden=1\n"
                  "Faktor = 0,99995\n[Sonstiges_fix]\nverwenden=1\nFaktor=0.00004\nverwenden1=1\nBezeichnung1=Fundament\n"
                  "Preis1=100\n[Glas_Dach]\nFaktor=1,00000000000000001\n[MwSt]\nProzent=19\n");
    const std::string vorher = inhalt();
    frmKalkEinstell d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QColor rot(255, 0, 0);
    const struct {
        const char* box;
        const char* zeigt;
        const char* grund;
    } boxen[] = {
        {"Text3", "1,00005", "hat mehr als 4 Nachkommastellen"},
        {"Text4", "0,99995", "hat mehr als 4 Nachkommastellen"},
        {"Text11", "0.00004", "hat mehr als 4 Nachkommastellen"},
        {"Text6", "1,00000000000000001", "hat mehr als 4 Nachkommastellen"},
        {"Text1", "", "fehlt"},
        {"Text2", "10,00", ""},
    };
    for (const auto& b : boxen) {
        QLineEdit* box = d.Box(b.box);
        EXPECT_EQ(text(box), b.zeigt) << b.box;
        EXPECT_TRUE(nenntGrund(box, b.grund)) << b.box << " " << box->toolTip().toStdString();
        EXPECT_EQ(box->palette().color(QPalette::Text) == rot, *b.grund != 0) << b.box;
    }
    EXPECT_EQ(d.Box("Text1")->placeholderText(), "fehlt");
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(inhalt(), vorher);
}

// A stored number the calculation refuses is shown whole where it stands, so that a value cut to
// a valid one ("145,12345" to "145,1234") is never read: in its red box, at a smaller font where
// the box is too narrow for it. Typed over, the box has its window's font again.
TEST_F(KalkEinstellTest, AbgelehnterGespeicherterWertStehtGanz)
{
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1,00000000000000001\n[Sonstiges_fix]\nverwenden=1\n"
                  "verwenden1=1\nBezeichnung1=Fundament\nPreis1=145,12345\n[MwSt]\nProzent=19\n");
    frmKalkEinstell d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The room inside the frame and the box's margin of 2 pixels on either side.
    const auto passt = [](QLineEdit* b) {
        const int raum = b->contentsRect().width() - 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) - 4;
        return b->fontMetrics().horizontalAdvance(b->text()) <= raum;
    };
    QLineEdit* preis = d.Fix.Zeilen[0].Zahl;
    for (QLineEdit* box : {d.Box("Text3"), preis}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_TRUE(passt(box)) << text(box);
    }
    EXPECT_EQ(text(preis), "145,12345");
    preis->setFocus();
    preis->selectAll();
    QTest::keyClicks(preis, QStringLiteral("145"));
    EXPECT_EQ(preis->font(), d.font());
}

// A number typed through the keyboard, with and without Enter, is judged on every key as the
// save will judge it: more decimals than the field takes, no number ("1.2.3" in a row of
// "Sonstiges (fix)") and a value out of range turn the box red at once with why as its tooltip,
// Enter names the box and why, and "Speichern" refuses it naming the same; "1.234,5" is read as
// every box reads it.
TEST_F(KalkEinstellTest, GetippteZahlenWerdenBeimTippenGeprueft)
{
    const struct {
        const char* box; // "" for the price of row 1 of "Sonstiges (fix)"
        const char* tippen;
        const char* grund; // "" when taken
        const char* sektion;
        const char* schluessel;
        const char* gespeichert;
    } faelle[] = {
        {"Text3", "1,00005", "hat mehr als 4 Nachkommastellen", "Segmentpreise", "Faktor", ""},
        {"Text3", "1,00000000000000001", "hat mehr als 4 Nachkommastellen", "Segmentpreise", "Faktor", ""},
        {"Text3", "1,2345", "", "Segmentpreise", "Faktor", "1,2345"},
        {"Text7", "1.234,5", "", "Glas_Dach", "Einheitspreis", "1234,5"},
        {"Text7", "12,34567", "hat mehr als 4 Nachkommastellen", "Glas_Dach", "Einheitspreis", ""},
        {"Text25", "101", "liegt nicht zwischen 0 und 100", "MwSt", "Prozent", ""},
        {"", "1.2.3", "ist keine Zahl", "Sonstiges_fix", "Preis1", ""},
        {"", "1.250", "", "Sonstiges_fix", "Preis1", "1250"},
    };
    const std::string basis = "[Segmentpreise]\nverwenden=1\n[Glas_Dach]\nverwenden=1\n[Sonstiges_fix]\nverwenden=1\n"
                              "verwenden1=1\nBezeichnung1=Fundament\nPreis1=100\n[MwSt]\nProzent=19\n";
    for (const bool enter : {false, true})
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.tippen) + (enter ? " mit Enter" : " ohne Enter"));
            einstellungen(basis);
            frmKalkEinstell d;
            d.show();
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QLineEdit* box = *f.box ? d.Box(f.box) : d.Fix.Zeilen[0].Zahl;
            box->setFocus();
            box->selectAll();
            meldungen.clear();
            QTest::keyClicks(box, QString::fromUtf8(f.tippen));
            EXPECT_TRUE(nenntGrund(box, f.grund)) << box->toolTip().toStdString();
            EXPECT_EQ(box->palette().color(QPalette::Text) == QColor(255, 0, 0), *f.grund != 0);
            const std::string ablehnung = std::string(": „") + f.tippen + "“ " + f.grund + ".";
            if (enter) {
                QTest::keyClick(box, Qt::Key_Return);
                if (*f.grund) {
                    ASSERT_EQ(meldungen.size(), 1u);
                    EXPECT_NE(meldungen[0].find(ablehnung), std::string::npos) << meldungen[0];
                    EXPECT_NE(meldungen[0].find(std::string("(") + f.sektion + "/" + f.schluessel + ")"),
                              std::string::npos) << meldungen[0];
                } else {
                    EXPECT_TRUE(meldungen.empty());
                }
                meldungen.clear();
            }
            QTest::mouseClick(d.Command1, Qt::LeftButton);
            if (*f.grund) {
                ASSERT_EQ(meldungen.size(), 1u);
                EXPECT_NE(meldungen[0].find(ablehnung), std::string::npos) << meldungen[0];
                EXPECT_EQ(inhalt(), basis);
                EXPECT_TRUE(d.isVisible());
            } else {
                EXPECT_TRUE(meldungen.empty());
                EXPECT_EQ(lesen(f.sektion, f.schluessel), f.gespeichert);
            }
        }
}

// "Zurück", Escape and the close box leave the dialog without writing, from a box with a refused
// value typed in too; the next showing reads the file again, as the calculation does, so a later
// "Speichern" writes only what was typed then.
TEST_F(KalkEinstellTest, VerlassenOhneSpeichernVerwirftDasGetippte)
{
    einstellungen("[Glas_Dach]\nverwenden=1\nEinheitspreis=10\n[Unterbauten]\nFaktor=1,5\n[MwSt]\nProzent=19\n");
    const std::string vorher = inhalt();
    frmKalkEinstell d;
    const std::pair<const char*, std::function<void(QLineEdit*)>> wege[] = {
        {"Zurück", [&](QLineEdit*) { QTest::mouseClick(d.Command2, Qt::LeftButton); }},
        {"Escape", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"Schließen", [&](QLineEdit*) { d.close(); }},
    };
    // The dialog shown and active, the text typed over the box's value.
    const auto tippenIn = [&d](const char* name, const char* text) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QLineEdit* box = d.Box(QString::fromLatin1(name));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
        return box;
    };
    const QString geladen = d.Box("Text7")->text();
    for (const auto& [weg, verlassen] : wege)
        for (const char* tippen : {"400", "12,34567"}) {
            SCOPED_TRACE(std::string(weg) + " " + tippen);
            QLineEdit* box = tippenIn("Text7", tippen);
            verlassen(box);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Rejected);
            EXPECT_EQ(inhalt(), vorher);
            d.show();
            EXPECT_EQ(box->text(), geladen);
            EXPECT_NE(box->palette().color(QPalette::Text), QColor(255, 0, 0));
            d.hide();
        }
    tippenIn("Text25", "16");
    d.Command1_Click();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(lesen("MwSt", "Prozent"), "16");
    EXPECT_EQ(lesen("Glas_Dach", "Einheitspreis"), "10");
    EXPECT_EQ(lesen("Unterbauten", "Faktor"), "1,5");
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
