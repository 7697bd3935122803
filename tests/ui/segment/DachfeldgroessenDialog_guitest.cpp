// "Feldbreiten" and "Feldtiefen" on a real lean-to of 3 × 3 roof fields 3 m wide: the sizes
// shown on opening, "OK" with the rest field and the correction, another rest field, the keys
// Text1 takes, and the refusals that leave the segment as it was. Picture:
// frmFeldaufteilungBreite.png.
#include "SegmentDialogUmgebung.h"

#include "ui/segment/frmFeldaufteilungBreite.h"
#include "ui/segment/frmFeldaufteilungTiefe.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

using Dachfeldteilung::Richtung;

// Fixture on the 3 m by 3 m segment with 3 × 3 fields, so every start size is 3000 / 3 = 1000 mm.
struct FeldaufteilungDialog : SegmentDialogTest {
    std::vector<double> liste(const ColZahl& c) { return {c.begin(), c.end()}; }
    std::vector<std::string> eintraege(const QComboBox* c)
    {
        std::vector<std::string> v;
        // Each entry is read as "text/data", so both the shown name and the field number it
        // carries are checked.
        for (int i = 0; i < c->count(); ++i) v.push_back(c->itemText(i).toStdString() + "/" + c->itemData(i).toString().toStdString());
        return v;
    }
    static void setzen(DachfeldgroessenDialog& d, const char* text)
    {
        // The text is set directly, not typed, so the key filtering of Text1 is bypassed and the
        // check on "OK" alone decides, as with pasted text.
        d.Text1->setText(QString::fromLatin1(text));
        d.Command2->click();
    }
    // The left edge of the second roof field: where the first division rafter lies.
    double zweitesFeldLinks() const { return seg->DachFeldPolys.Item(2).Item(1)->X; }
};

TEST_F(FeldaufteilungDialog, SizesRestAndCorrection)
{
    DachfeldgroessenDialog d(nullptr, Richtung::Breite, *seg, 3.0, "mitte",
                        Dachfeldteilung::Startgroessen(*seg, Richtung::Breite, "mitte", 3.0));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Feldbreiten"));
    EXPECT_EQ(eintraege(d.Combo1), (std::vector<std::string>{"Feld 1/1", "Feld 2/2"}));
    EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("Feld 3"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("1000"));
    EXPECT_EQ(d.Label7->text(), QStringLiteral("1000"));
    EXPECT_EQ(seg->Breitenteilungen.Count(), 0) << "opening writes nothing";

    const double vorher = zweitesFeldLinks();
    // Field 3 takes the rest: 3000 − 1200 − 1000 = 800.
    setzen(d, "1200");
    EXPECT_EQ(liste(seg->Breitenteilungen), (std::vector<double>{1200, 1000, 800}));
    EXPECT_EQ(d.Label7->text(), QStringLiteral("800"));
    // Field 1 grew by 200 mm, so the first division rafter moves by about 0.2 m.
    EXPECT_NEAR(std::abs(zweitesFeldLinks() - vorher), 0.2, 0.05) << "the segment was rebuilt";
    EXPECT_TRUE(meldungen.empty());

    // The other fields already take 1000 mm, so at most 3000 − 1000 = 2000 fits; the value is cut
    // to that and the rest field drops to 0.
    setzen(d, "2500");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Wert zu groß. Wert wird korrigiert.");
    EXPECT_EQ(d.Text1->text(), QStringLiteral("2000"));
    EXPECT_EQ(liste(seg->Breitenteilungen), (std::vector<double>{2000, 1000, 0}));
    EXPECT_EQ(d.Label7->text(), QStringLiteral("0"));

    // Field 2 takes the rest: fields 1 and 3 can be set, and the next "OK" recomputes field 2.
    d.Combo2->setCurrentIndex(1);
    // The slot is called by hand because setCurrentIndex alone does not run it in this test.
    d.Combo2_Click();
    EXPECT_EQ(eintraege(d.Combo1), (std::vector<std::string>{"Feld 1/1", "Feld 3/3"}));
    EXPECT_EQ(d.Label7->text(), QStringLiteral("1000"));
    // Field 2 becomes 3000 − 1500 − 0 = 1500.
    setzen(d, "1500");
    EXPECT_EQ(liste(seg->Breitenteilungen), (std::vector<double>{1500, 1500, 0}));
}

TEST_F(FeldaufteilungDialog, FractionShownRoundedAndKept)
{
    // A total of 3333.5 mm gives 1111.1666… per field, which the boxes show rounded as 1111.
    DachfeldgroessenDialog d(nullptr, Richtung::Breite, *seg, 3.3335, "mitte",
                        Dachfeldteilung::Startgroessen(*seg, Richtung::Breite, "mitte", 3.3335));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("1111"));
    EXPECT_EQ(d.Label7->text(), QStringLiteral("1111"));
    d.Command2->click();
    ASSERT_EQ(seg->Breitenteilungen.Count(), 3);
    EXPECT_EQ(seg->Breitenteilungen.Item(1), 1111);
    // Only the entered field is rounded: field 2 keeps 3333.5 / 3, and field 3 takes 3333.5 − 1111
    // − 1111.1666… ≈ 1111.33.
    EXPECT_DOUBLE_EQ(seg->Breitenteilungen.Item(3), 3333.5 - 1111 - 3333.5 / 3);
}

TEST_F(FeldaufteilungDialog, KeysAndRefusedText)
{
    DachfeldgroessenDialog d(nullptr, Richtung::Breite, *seg, 3.0, "mitte",
                        Dachfeldteilung::Startgroessen(*seg, Richtung::Breite, "mitte", 3.0));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.Text1->setFocus();
    d.Text1->clear();
    // Only the digits reach the box: 'a', '-', 'e' and the space are dropped, which leaves "125".
    QTest::keyClicks(d.Text1, "a-12e5 ");
    EXPECT_EQ(d.Text1->text(), QStringLiteral("125"));
    QTest::keyClick(d.Text1, Qt::Key_Backspace);
    QTest::keyClick(d.Text1, Qt::Key_Return);
    // After Backspace, 12 is applied with Return, and the rest field takes 3000 − 12 − 1000 =
    // 1988.
    EXPECT_EQ(liste(seg->Breitenteilungen), (std::vector<double>{12, 1000, 1988}));
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open for the next field";

    const auto gesetzt = liste(seg->Breitenteilungen);
    d.Text1->clear();
    d.Command2->click(); // empty: nothing
    EXPECT_TRUE(meldungen.empty());
    // A text with a letter, one more than the largest 32-bit int, a negative value and a decimal
    // comma are each refused with one message and change nothing.
    for (const char* text : {"12a", "2147483648", "-5", "1,5"}) {
        meldungen.clear();
        setzen(d, text); // a pasted text
        EXPECT_EQ(liste(seg->Breitenteilungen), gesetzt) << text;
        ASSERT_EQ(meldungen.size(), 1u) << text;
        EXPECT_EQ(meldungen[0], "Ungültiger Wert !");
    }
    // A typed half millimetre stays as typed and is refused; dropping the comma took it as 6925.
    d.Text1->clear();
    // The comma is kept as typed, so the half millimetre is refused rather than read as 6925.
    QTest::keyClicks(d.Text1, "692,5");
    EXPECT_EQ(d.Text1->text(), QStringLiteral("692,5"));
    meldungen.clear();
    QTest::keyClick(d.Text1, Qt::Key_Return);
    EXPECT_EQ(liste(seg->Breitenteilungen), gesetzt);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Ungültiger Wert !"}));
    d.close();
}

// The stored list is kept as it is, even though its sum of 6000 mm exceeds the 3000 mm total.
TEST_F(FeldaufteilungDialog, OtherFieldsAlreadyTooLarge)
{
    // A list kept from when the segment was wider.
    for (double v : {1000.0, 1000.0, 4000.0}) seg->Breitenteilungen.Add(v);
    DachfeldgroessenDialog d(nullptr, Richtung::Breite, *seg, 3.0, "mitte",
                        Dachfeldteilung::Startgroessen(*seg, Richtung::Breite, "mitte", 3.0));
    d.Combo2->setCurrentIndex(1);
    d.Combo2_Click();
    // Field 3 alone (4000) is larger than the total, so no size for field 1 leaves a rest for
    // field 2, and the list stays unchanged.
    setzen(d, "100");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die übrigen Felder sind zusammen größer als das Gesamtmaß.");
    EXPECT_EQ(liste(seg->Breitenteilungen), (std::vector<double>{1000, 1000, 4000}));
}

TEST_F(FeldaufteilungDialog, EntriesOpenOnlyAnEditableDivision)
{
    // With a total of 0 there is nothing to divide, so no dialog opens; a negative total is
    // refused the same way.
    EXPECT_FALSE(frmFeldaufteilungBreite::Zeigen(nullptr, *seg, 0, "mitte"));
    seg->TeilungBreiteLinks = 1;
    EXPECT_FALSE(frmFeldaufteilungBreite::Zeigen(nullptr, *seg, 3.0, "links")); // one field on that side
    EXPECT_FALSE(frmFeldaufteilungTiefe::Zeigen(nullptr, *seg, -1, "mitte"));

    DachfeldgroessenDialog d(nullptr, Richtung::Tiefe, *seg, 3.0, "mitte",
                        Dachfeldteilung::Startgroessen(*seg, Richtung::Tiefe, "mitte", 3.0));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Feldtiefen"));
    // In the depth direction only Tiefenteilungen is written; field 3 takes 3000 − 800 − 1000 =
    // 1200.
    setzen(d, "800");
    EXPECT_EQ(liste(seg->Tiefenteilungen), (std::vector<double>{800, 1000, 1200}));
    EXPECT_EQ(seg->Breitenteilungen.Count(), 0);
}

TEST_F(FeldaufteilungDialog, OpenedFromItsEntryRestoresTheCameraAndWritesOnlyOnOK)
{
    // The camera is set before opening, and the step moves it while the dialog is modal, so the
    // later comparison shows that leaving restores the state from before opening.
    kameraSetzen(-1);
    const Kamera vorher = kamera();
    bool gelaufen = false;
    // Zeigen blocks in the modal loop, so the step is queued first and runs once the dialog is the
    // active modal widget.
    wennOffen<DachfeldgroessenDialog>([&](DachfeldgroessenDialog& d) {
        kameraSetzen(4);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Feldtiefen"));
        setzen(d, "800");
        gelaufen = true;
        // Command1 leaves the dialog; the depths set with "OK" just before are kept.
        d.Command1->click();
    });
    EXPECT_TRUE(frmFeldaufteilungTiefe::Zeigen(nullptr, *seg, 3.0, "mitte"));
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(kamera(), vorher);
    EXPECT_EQ(liste(seg->Tiefenteilungen), (std::vector<double>{800, 1000, 1200}));

    // Leaving with "Zurück" writes nothing: the fields keep following the width.
    wennOffen<DachfeldgroessenDialog>([](DachfeldgroessenDialog& d) { d.Command1->click(); });
    EXPECT_TRUE(frmFeldaufteilungBreite::Zeigen(nullptr, *seg, 3.0, "mitte"));
    EXPECT_EQ(seg->Breitenteilungen.Count(), 0);
}

TEST_F(FeldaufteilungDialog, Bild)
{
    // Both directions are shown and saved as pictures for visual comparison.
    DachfeldgroessenDialog d(nullptr, Richtung::Breite, *seg, 3.0, "mitte",
                        Dachfeldteilung::Startgroessen(*seg, Richtung::Breite, "mitte", 3.0));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.grab().save(testsupport::ablage("frmFeldaufteilungBreite.png"));
    DachfeldgroessenDialog t(nullptr, Richtung::Tiefe, *seg, 3.0, "mitte",
                        Dachfeldteilung::Startgroessen(*seg, Richtung::Tiefe, "mitte", 3.0));
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    t.grab().save(testsupport::ablage("frmFeldaufteilungTiefe.png"));
    d.close();
    t.close();
}

} // namespace
