// The cross-section and texture dialog on the display: what it shows when it opens, focus and
// hint pictures, tab order, previews found without case, the gutter frame, the system buttons
// and how "Weiter >>" and "Abbrechen" leave the conservatory.
#include "ProfilDialogUmgebung.h"
#include "profiles/Profilrollen.h"
#include "profiles/Profilsysteme.h"
#include "ui/profiles/frmAssi7.h"
#include "ui/profiles/frmProfilEdit.h"
#include "support/GanzeTexte.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <iostream>
#include <set>

using profiltest::ProfilDialogUmgebung;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

struct Assi7 : ProfilDialogUmgebung {
    std::unique_ptr<frmAssi7> d;

    void oeffnen()
    {
        d = std::make_unique<frmAssi7>(nullptr, wg);
    }
    void zeigen()
    {
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    // A user's choice of entry i of a list.
    void waehlen(const char* liste, int i)
    {
        QComboBox* l = d->Liste(q(liste));
        l->setCurrentIndex(i);
        emit l->activated(i);
    }
    QString box(const char* name) const { return d->Box(q(name))->text(); }
    bool vorschau(const char* name) const
    {
        const QLabel* v = d->Vorschau(q(name));
        return !v->pixmap().isNull();
    }
};

TEST_F(Assi7, OpensOnTheConservatorysSystemWithItsProfilesAndMaterials)
{
    wg.Traufe_b = -1;       // negative: the chosen profile's width shows
    wg.Traufe_h = 0.0605;   // the model's own value wins over the catalogue
    oeffnen();
    EXPECT_EQ(d->Combo7->count(), 3);
    EXPECT_EQ(d->Combo7->currentText(), q("Holz 68"));
    EXPECT_EQ(d->Liste(q("Combo13"))->currentText(), q("Traufe 100x140"));
    EXPECT_EQ(box("Text2"), q("100"));
    EXPECT_TRUE(box("Text3") == q("60,5") || box("Text3") == q("60.5")) << box("Text3").toStdString();
    EXPECT_NE(d->ProfilsystemDatei.find("Holz 68.ini"), std::string::npos);
    // Materials: the inside frame list offers the three textures, the floor "<kein>" and four.
    EXPECT_EQ(d->Liste(q("Combo1"))->count(), 3);
    EXPECT_EQ(d->Liste(q("Combo1"))->currentText(), q("Eiche"));
    EXPECT_EQ(d->Liste(q("Combo4"))->count(), 5);
    EXPECT_EQ(d->Liste(q("Combo4"))->currentIndex(), 4);
    EXPECT_EQ(d->Liste(q("Combo15"))->currentIndex(), -1); // outside lists start without a choice
    EXPECT_EQ(d->Liste(q("Combo18"))->currentText(), q("Klinker"));
    EXPECT_TRUE(d->Check1->isChecked());
    EXPECT_TRUE(d->Frame6->isEnabled());
}

// A system and a floor texture the catalogue does not list keep entries of their own, marked,
// after the listed ones; "Weiter >>" on them writes the names back unchanged.
TEST_F(Assi7, NamesNotInTheCatalogueKeepMarkedEntriesOfTheirOwn)
{
    wg.Profilsystem = "holz 68"; // names match exactly
    wg.Profil_Sparren = "Sparren alt";
    wg.Szenenwerte.Material_Fussboden = "Holzdielen";
    oeffnen();
    EXPECT_EQ(d->Combo7->count(), 4);
    EXPECT_EQ(d->Combo7->currentText(), q("holz 68 (nicht im Katalog)"));
    EXPECT_EQ(d->Liste(q("Combo8"))->count(), 1);
    EXPECT_EQ(d->Liste(q("Combo8"))->currentText(), q("Sparren alt (nicht im Katalog)"));
    EXPECT_EQ(d->Liste(q("Combo13"))->count(), 0); // the conservatory names no eaves profile
    EXPECT_EQ(d->ProfilsystemDatei, "");
    EXPECT_EQ(d->Liste(q("Combo4"))->count(), 6);
    EXPECT_EQ(d->Liste(q("Combo4"))->currentText(), q("Holzdielen (nicht im Katalog)"));
    EXPECT_FALSE(vorschau("Image4"));

    // A listed system and back: the profile lists follow the choice.
    waehlen("Combo7", 2);
    EXPECT_GT(d->Liste(q("Combo8"))->count(), 1);
    waehlen("Combo7", 3);
    EXPECT_EQ(d->Liste(q("Combo8"))->currentText(), q("Sparren alt (nicht im Katalog)"));
    // "Neu..." chooses the new system; the kept entry stays last.
    d->Eingabe = [](const std::string&, const std::string&) { return std::string("Test 1"); };
    d->Command5->click();
    EXPECT_EQ(d->Combo7->currentText(), q("Test 1"));
    ASSERT_EQ(d->Combo7->count(), 5);
    EXPECT_EQ(d->Combo7->itemText(4), q("holz 68 (nicht im Katalog)"));

    waehlen("Combo7", 4);
    d->Command1->click();
    EXPECT_TRUE(d->Refreshen);
    EXPECT_EQ(wg.Profilsystem, "holz 68");
    EXPECT_EQ(wg.Profil_Sparren, "Sparren alt");
    EXPECT_EQ(wg.Szenenwerte.Material_Fussboden, "Holzdielen");
    EXPECT_EQ(wg.Szenenwerte.Material_Rahmen, "Eiche");
}

TEST_F(Assi7, PreviewsAreFoundWithoutCaseAndEachPictureIsDecodedOnce)
{
    oeffnen();
    EXPECT_TRUE(vorschau("Image1"));   // "eiche" → Eiche.BMP
    EXPECT_TRUE(vorschau("Image4"));   // "Fliesen" → fliesen.Bmp
    EXPECT_TRUE(vorschau("Image10"));  // Mauerwerk/Klinker → mauerwerk/klinker.bmp
    EXPECT_TRUE(vorschau("Image13"));
    EXPECT_FALSE(vorschau("Image7"));  // outside frame list without a choice
    EXPECT_FALSE(vorschau("Image5"));  // "<kein>"
    const int vorher = d->DekodierteBilder();
    // Kiefer is shown by several lists at once; the file is decoded once all the same: Eiche,
    // Kiefer, Fliesen, Klinker and Putz.
    EXPECT_EQ(vorher, 5);
    const struct { const char* liste; const char* bild; int position; bool sichtbar; } faelle[] = {
        {"Combo1", "Image1", 2, false},  // "Weiß" has no picture: empty, the window goes on
        {"Combo4", "Image4", 0, false},  // "<kein>" clears the preview
        {"Combo15", "Image7", 1, true},  // Eiche, already decoded
        {"Combo26", "Image13", 1, true}, // Klinker
    };
    for (const auto& f : faelle) {
        waehlen(f.liste, f.position);
        EXPECT_EQ(vorschau(f.bild), f.sichtbar) << f.liste;
    }
    EXPECT_EQ(d->DekodierteBilder(), vorher);
}

TEST_F(Assi7, ASelectionByProgramThatKeepsTheIndexStillRunsTheHandler)
{
    oeffnen();
    QComboBox* boden = d->Liste(q("Combo4"));
    d->Vorschau(q("Image4"))->clear();
    d->waehle(boden, boden->currentIndex());
    EXPECT_TRUE(vorschau("Image4"));
    // The profile list's handler puts the catalogue sizes back over what the user typed.
    d->Box(q("Text14"))->setText(q("999"));
    d->waehle(d->Liste(q("Combo8")), d->Liste(q("Combo8"))->currentIndex());
    EXPECT_EQ(box("Text14"), q("60"));
}

TEST_F(Assi7, FocusSelectsTheTextAndShowsTheHintPictureOfItsBox)
{
    oeffnen();
    zeigen();
    EXPECT_EQ(QApplication::focusWidget(), d->Box(q("Text2")));
    EXPECT_EQ(d->HinweisBild(), q("unten_neu_t_b.bmp"));
    EXPECT_EQ(d->Box(q("Text2"))->selectedText(), box("Text2"));
    if (mitHinweisbildern()) { EXPECT_FALSE(d->Picture1->pixmap().isNull()); }
    const struct { const char* box; const char* bild; bool markiert; } faelle[] = {
        {"Text45", "Flügelrahmen_b.bmp", true},
        {"Text24", "Flügelrahmen_b.bmp", true},  // keeps the previous picture
        {"Text44", "Flügelrahmen_h.bmp", true},
        {"Text48", "Flügelrahmen_h.bmp", false}, // changes neither
        {"Text17", "Flügelrahmen_h.bmp", true},
    };
    for (const auto& f : faelle) {
        QLineEdit* b = d->Box(q(f.box));
        b->setText(q("12"));
        b->deselect();
        b->setFocus();
        // The box marks its text a step of the event loop after the focus came.
        EXPECT_TRUE(QTest::qWaitFor([&] { return b->hasFocus(); }, testsupport::Wartefrist)) << f.box;
        QCoreApplication::processEvents();
        EXPECT_EQ(d->HinweisBild(), q(f.bild)) << f.box;
        EXPECT_EQ(b->selectedText() == q("12"), f.markiert) << f.box;
    }
}

TEST_F(Assi7, EveryHintPictureTheBoxesNameIsInTheProgramFolder)
{
    ASSERT_TRUE(mitHinweisbildern()) << "kein Programmordner mit Hinweisbildern";
    oeffnen();
    zeigen();
    std::set<QString> bilder;
    for (QLineEdit* b : d->findChildren<QLineEdit*>()) {
        d->Combo7->setFocus();
        const QString vorher = d->HinweisBild();
        b->setFocus();
        if (d->HinweisBild() == vorher && b->objectName() != QLatin1String("Text2")) continue;
        bilder.insert(d->HinweisBild());
        EXPECT_FALSE(d->Picture1->pixmap().isNull()) << d->HinweisBild().toStdString();
        EXPECT_EQ(d->Picture1->pixmap().size(), QSize(260, 345));
    }
    EXPECT_EQ(bilder.size(), 27u);
}

// The sash picture shows its frame hatched as cut timber: the frame is filled, not left white
// (Qt's SVG renderer knows no fill patterns and drops a fill that names one).
TEST_F(Assi7, TheSashPictureShowsItsFrameFilled)
{
    oeffnen();
    const QImage bild = d->Image12->pixmap().toImage();
    ASSERT_EQ(bild.size(), QSize(124, 80));
    // Inside the frame (8..60 × 40..72 in the picture's units), between two hatch lines.
    EXPECT_NE(bild.pixelColor(20, 66), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(4, 66), QColor(Qt::white)); // beside it the ground stays white
}

TEST_F(Assi7, TabGoesRowByRowThenThroughTheMaterialsToTheButtons)
{
    oeffnen();
    zeigen();
    const std::vector<std::vector<const char*>> ketten = {
        {"Text2", "Text3", "Combo13", "Text24", "Text9"},
        {"Text19", "Combo19", "Text29", "Text40"},
        {"Text45", "Combo25", "Text48", "Text47", "Combo26", "Text30", "Combo1", "Combo15"},
        {"Check1", "Combo20", "Text21", "Text22", "Check2"},
        {"Text18", "Combo7", "Command13"},
        {"Command3", "Command1", "Picture1"},
    };
    for (const auto& kette : ketten) {
        d->findChild<QWidget*>(q(kette[0]))->setFocus();
        for (std::size_t i = 1; i < kette.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(QApplication::focusWidget());
            EXPECT_EQ(QApplication::focusWidget()->objectName(), q(kette[i])) << "after " << kette[i - 1];
        }
    }
}

TEST_F(Assi7, TheGutterSwitchEnablesOnlyTheControlsDirectlyInItsFrame)
{
    oeffnen();
    QTest::mouseClick(d->Check1, Qt::LeftButton, {}, QPoint(6, d->Check1->height() / 2));
    EXPECT_FALSE(d->Check1->isChecked());
    EXPECT_TRUE(d->Check1->isEnabled());
    for (const char* n : {"Frame6", "Combo20", "Image11", "Text21", "Text22", "Text23", "Text32", "Check2", "Check3", "Line1"})
        EXPECT_FALSE(d->findChild<QWidget*>(q(n))->isEnabled()) << n;
    EXPECT_EQ(box("Text21"), q("100")); // filled in either state
    // A frame nested in the one switched is switched, its own controls are left alone.
    d->FrameAktivieren(d->Frame5, false);
    d->FrameAktivieren(d->Frame5, true);
    EXPECT_TRUE(d->Frame6->isEnabled());
    EXPECT_TRUE(d->Check1->isEnabled());
    EXPECT_FALSE(d->Liste(q("Combo20"))->isEnabled());
    d->FrameAktivieren(d->Frame6, true);
    EXPECT_TRUE(d->Liste(q("Combo20"))->isEnabled());
}

// Every caption, heading and entry is read whole at the default font, the demo catalogue's
// longest material names included, and so is the mark of names the catalogue lacks: a system
// and its profiles the index does not list, a floor the texture table does not offer. A list
// cut where it stands shows its choice whole in the tooltip.
TEST_F(Assi7, EveryTextIsWhole)
{
    wg.Profilsystem = "Stahl 90";
    for (const auto& r : Profilrollen::Tabelle()) wg.*r.Profil = "Randsparren 90x160";
    wg.Szenenwerte.Material_Fussboden = "Holzdielen";
    oeffnen();
    for (const char* l : {"Combo1", "Combo15", "Combo4", "Combo18", "Combo20"})
        for (const char* name : {"Aluminium eloxiert", "Verkehrsweiß RAL 9016"}) d->Liste(q(l))->addItem(q(name));
    ASSERT_EQ(d->Liste(q("Combo13"))->currentText(), q("Randsparren 90x160 (nicht im Katalog)"));
    ASSERT_EQ(d->Liste(q("Combo4"))->currentText(), q("Holzdielen (nicht im Katalog)"));
    d->Check1->setChecked(true);
    zeigen();
    EXPECT_EQ(testsupport::abgeschnitteneTexte(*d).join(u'|').toStdString(), "");
}

TEST_F(Assi7, WeiterTakesAnotherSystemIntoTheConservatoryAndAsksForARebuild)
{
    oeffnen();
    waehlen("Combo7", 2); // "Aluminium 60"
    EXPECT_NE(d->ProfilsystemDatei.find("Aluminium 60.ini"), std::string::npos);
    d->Liste(q("Combo1"))->setCurrentIndex(0);
    d->Command1->click();
    EXPECT_TRUE(d->Refreshen);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(wg.Profilsystem, "Aluminium 60");
    EXPECT_EQ(wg.Szenenwerte.Material_Rahmen, "Kiefer");
    EXPECT_FALSE(wg.Profil_Sparren.empty());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

TEST_F(Assi7, ARefusedBoxChangesNothingAndKeepsTheDialogOpen)
{
    oeffnen();
    zeigen();
    waehlen("Combo7", 2);
    const std::string vorher = testsupport::readFile(programm / "Profile/Aluminium 60.ini");
    d->Box(q("Text19"))->setText(q("abc"));
    d->Command1->click();
    EXPECT_FALSE(d->Refreshen);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Dachriegel: d: Bitte einen Wert größer als 0 und höchstens 100000 mm eingeben.");
    EXPECT_EQ(QApplication::focusWidget(), d->Box(q("Text19")));
    EXPECT_EQ(wg.Profilsystem, "Holz 68");
    EXPECT_EQ(testsupport::readFile(programm / "Profile/Aluminium 60.ini"), vorher);
}

TEST_F(Assi7, AbbrechenLeavesModelAndFilesAsTheyWere)
{
    oeffnen();
    waehlen("Combo7", 2);
    d->Box(q("Text2"))->setText(q("77"));
    d->Command3->click();
    EXPECT_FALSE(d->Refreshen);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(wg.Profilsystem, "Holz 68");
    EXPECT_EQ(wg.Traufe_b, 0);
}

TEST_F(Assi7, NewAndDeletedSystemsChangeTheListOnlyWhenWritten)
{
    oeffnen();
    std::string antwort;
    d->Eingabe = [&](const std::string&, const std::string&) { return antwort; };
    d->Frage = [](const std::string&) { return true; };
    const struct { const char* name; int anzahl; const char* meldung; } faelle[] = {
        {"a.b", 3, "Sonderzeichen sind nicht erlaubt."},
        {" X", 3, nullptr},
        {"HOLZ 68", 3, "Der Name ist schon vorhanden"}, // its file is another entry's file
        {"Test 1", 4, nullptr},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        antwort = f.name;
        d->Command5->click();
        EXPECT_EQ(d->Combo7->count(), f.anzahl) << f.name;
        if (f.meldung) {
            ASSERT_EQ(meldungen.size(), 1u) << f.name;
            EXPECT_EQ(meldungen[0], f.meldung);
        } else
            EXPECT_TRUE(meldungen.empty()) << f.name;
    }
    EXPECT_EQ(d->Combo7->currentText(), q("Test 1"));
    EXPECT_EQ(d->Liste(q("Combo8"))->count(), 0);
    EXPECT_TRUE(std::filesystem::exists(programm / "Profile/Test 1.ini"));

    d->Command6->click();
    EXPECT_EQ(d->Combo7->count(), 3);
    EXPECT_EQ(d->Combo7->currentIndex(), 0);
    EXPECT_FALSE(std::filesystem::exists(programm / "Profile/Test 1.ini"));
    // The first system is copied into the conservatory at once.
    EXPECT_EQ(wg.Profilsystem, "Holz-Alu 78");
}

TEST_F(Assi7, EditCopiesTheChoiceIntoTheConservatoryAndChoosesTheSystemAgainAfterwards)
{
    oeffnen();
    waehlen("Combo8", 1);
    const std::string gewaehlt = d->Liste(q("Combo8"))->currentText().toStdString();
    std::string imEditor;
    d->Bearbeiten = [&](frmProfilEdit& editor) {
        imEditor = editor.Profilsystem;
        EXPECT_EQ(wg.Profil_Sparren, gewaehlt);
        // The editor widens the chosen rafter; the row shows it afterwards.
        const auto treffer = editor.List1->findItems(QString::fromStdString(gewaehlt), Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1);
        editor.List1->setCurrentRow(editor.List1->row(treffer.front()));
        editor.Text1->setText(q("66"));
        editor.Command2->click();
    };
    d->Command13->click();
    EXPECT_EQ(imEditor, "Holz 68");
    EXPECT_EQ(d->Liste(q("Combo8"))->currentText().toStdString(), gewaehlt);
    EXPECT_EQ(box("Text14"), q("66"));
}

TEST_F(Assi7, ShowToFirstPaintOnTheDemoTextures)
{
    // The demo's texture table and pictures when the program folder is built.
    const auto laufzeit = testsupport::programmOrdner();
    ASSERT_TRUE(std::filesystem::exists(laufzeit / "Texturen")) << "kein Programmordner in " << laufzeit;
    profiltest::texturtabellenLaden(laufzeit);
    // Every list shows a picture of its own.
    const auto& tab = TALVDeklarationen::WintergartenTexturen;
    auto& s = wg.Szenenwerte;
    std::string* materialien[] = {&s.Material_Rahmen, &s.Material_Fassade, &s.Material_DachHolz, &s.Material_RahmenAussen,
                                  &s.Material_FassadeAussen, &s.Material_DachHolzAussen, &s.Material_Rinne,
                                  &s.Material_Fussboden, &s.GlastexturDach, &wg.GlasTexturUnten};
    for (std::size_t i = 0; i < std::size(materialien); ++i) *materialien[i] = tab[i + 1][0];
    wg.Material_Wand = TALVDeklarationen::MauerwerkTexturen[1][0];
    wg.Material_Balkon = TALVDeklarationen::MauerwerkTexturen[2][0];

    struct Maler : QObject {
        const testsupport::Rechenzeit* uhr = nullptr;
        qint64 ms = -1;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && ms < 0) ms = uhr->verbraucht().count();
            return false;
        }
    } maler;
    // Only a guard against a hang: some 0.4 s of CPU time, on a busy machine up to 0.8 s.
    const testsupport::Rechenzeit uhr(std::chrono::seconds(10));
    maler.uhr = &uhr;
    oeffnen();
    d->installEventFilter(&maler);
    d->show();
    while (maler.ms < 0 && uhr.innerhalb()) QTest::qWait(5);
    std::cout << "frmAssi7: Erstellen bis erstes Zeichnen " << maler.ms << " ms Rechenzeit, " << d->DekodierteBilder()
              << " Bilder dekodiert\n";
    EXPECT_GE(maler.ms, 0);
    // The window opens without a noticeable wait: it decodes only the pictures it shows, twelve
    // previews and the first hint picture.
    EXPECT_EQ(d->DekodierteBilder(), 13);
    EXPECT_TRUE(uhr.innerhalb());
}

} // namespace
