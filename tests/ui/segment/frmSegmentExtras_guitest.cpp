// "Segment-Funktionen" on a real lean-to with 3 × 3 roof fields: opened from its entry it acts
// and gives the camera back; display switches rebuild at once; the roof field walk shows each
// field's flap; the flap controls act only on a chosen field; the blue outline never piles up.
// Pictures: frmSegmentExtras.png (the dialog) and segment_klappe_feld.png (a flap
// and the outline of the chosen field).
#include "SegmentDialogUmgebung.h"

#include "model/ModellUmgebung.h"
#include "ui/segment/frmSegmentExtras.h"
#include "support/Dialogort.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using SegmentExtrasDialog = SegmentDialogTest;

std::int32_t klappenteile(const CSegment& s)
{
    std::int32_t n = 0;
    for (const auto& t : s.Einzelteile) n += t->Art.find("Lueftungsklappe") != std::string::npos && t->Art.rfind("Glas", 0) != 0;
    return n;
}

TEST_F(SegmentExtrasDialog, ActsAndDeletesTheOutlineOnClose)
{
    {
        frmSegmentExtras d(nullptr, seg.get());
        d.Command3->click();
        EXPECT_EQ(d.AktuellesDachfeld(), 1);
        d.Option[4]->click();
        d.Check1->click();
        EXPECT_EQ(seg->Lueftungsklappen.Item(1), 5);
        EXPECT_NE(ModellUmgebung::Aktuell().ID_Dachfeldmarkierung, 0);
        d.done(0); // what closing runs
    }
    EXPECT_EQ(ModellUmgebung::Aktuell().ID_Dachfeldmarkierung, 0);
}

TEST_F(SegmentExtrasDialog, OpenedFromItsEntryRestoresTheCamera)
{
    kameraSetzen(-1);
    const Kamera vorher = kamera();
    bool gelaufen = false;
    wennOffen<frmSegmentExtras>([&](frmSegmentExtras& d) {
        kameraSetzen(5); // the view turned while the dialog is open
        d.Command2->click();
        d.Check1->click();
        EXPECT_EQ(seg->Lueftungsklappen.Item(9), 1);
        gelaufen = true;
        d.Command1->click();
    });
    frmSegmentExtras::Zeigen(nullptr, seg.get());
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(kamera(), vorher);
    EXPECT_EQ(ModellUmgebung::Aktuell().ID_Dachfeldmarkierung, 0);
}

TEST_F(SegmentExtrasDialog, DisplaySwitchSetsItsMemberAndRebuilds)
{
    frmSegmentExtras d(nullptr, seg.get());
    ASSERT_TRUE(d.Schalter("ChkGlas")->isChecked());
    EXPECT_EQ(d.Schalter("Check2")->isChecked(), seg->EndstuetzeL);
    const auto glas = [&] {
        std::int32_t n = 0;
        for (const auto& t : seg->Einzelteile) n += t->Art.rfind("GlasLueftungsklappe", 0) == 0;
        return n;
    };
    ASSERT_EQ(glas(), 9);
    kameraSetzen(2);
    const Kamera vorher = kamera();
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    d.Schalter("ChkGlas")->click();
    EXPECT_EQ(seg->MitGlas, 0);
    EXPECT_EQ(glas(), 0);
    EXPECT_EQ(kamera(), vorher);
    EXPECT_FALSE(ModellUmgebung::Aktuell().SpeichernNichtNachfragen);
    const bool links = seg->EndstuetzeL;
    d.Schalter("Check2")->click();
    EXPECT_EQ(seg->EndstuetzeL, !links);
}

TEST_F(SegmentExtrasDialog, FieldWalkShowsEachFieldsFlap)
{
    for (std::int32_t feld = 1; feld <= 9; ++feld) seg->Lueftungsklappen.Item(feld) = 0;
    seg->Lueftungsklappen.Item(2) = 1;
    seg->Lueftungsklappen.Item(3) = 5;
    frmSegmentExtras d(nullptr, seg.get());
    // No field chosen: the flap controls are off, so nothing can act on "no field".
    EXPECT_FALSE(d.Check1->isEnabled());
    EXPECT_TRUE(d.Option[0]->isChecked());
    struct Fall {
        QPushButton* knopf;
        std::int32_t feld;
        bool darstellen;
        std::size_t option;
    };
    const Fall faelle[] = {{d.Command3, 1, false, 0}, {d.Command3, 2, true, 0}, {d.Command3, 3, true, 4},
                           {d.Command2, 2, true, 0}, {d.Command2, 1, false, 0}, {d.Command2, 9, false, 0}};
    const auto objekte = player.objects().size();
    for (const auto& f : faelle) {
        f.knopf->click();
        EXPECT_EQ(d.AktuellesDachfeld(), f.feld);
        EXPECT_EQ(d.Check1->isChecked(), f.darstellen) << f.feld;
        EXPECT_TRUE(d.Option[f.option]->isChecked()) << f.feld;
        EXPECT_TRUE(d.Check1->isEnabled());
        EXPECT_EQ(player.objects().size(), objekte + 1) << "one outline at a time";
    }
    d.done(0); // what closing runs
    EXPECT_EQ(player.objects().size(), objekte);
}

TEST_F(SegmentExtrasDialog, FlapFollowsDarstellenAndTheOptions)
{
    frmSegmentExtras d(nullptr, seg.get());
    d.Command3->click();
    auto& umgebung = ModellUmgebung::Aktuell();
    umgebung.SpeichernNichtNachfragen = true;
    d.Option[2]->click(); // "halboffen" with "darstellen" off: nothing changes
    EXPECT_EQ(seg->Lueftungsklappen.Item(1), 0);
    EXPECT_EQ(klappenteile(*seg), 0);
    EXPECT_TRUE(umgebung.SpeichernNichtNachfragen);
    d.Check1->click();
    EXPECT_EQ(seg->Lueftungsklappen.Item(1), 3);
    EXPECT_GE(klappenteile(*seg), 1);
    EXPECT_FALSE(umgebung.SpeichernNichtNachfragen);
    umgebung.SpeichernNichtNachfragen = true;
    d.Option[3]->click(); // another kind while shown: built and counted as a change
    EXPECT_EQ(seg->Lueftungsklappen.Item(1), 4);
    EXPECT_FALSE(umgebung.SpeichernNichtNachfragen);
    d.Check1->click();
    EXPECT_EQ(seg->Lueftungsklappen.Item(1), 0);
    EXPECT_EQ(klappenteile(*seg), 0);
}

TEST_F(SegmentExtrasDialog, ShortFlapListAndNoSegment)
{
    while (seg->Lueftungsklappen.Count() > 7) seg->Lueftungsklappen.Remove(seg->Lueftungsklappen.Count());
    {
        frmSegmentExtras d(nullptr, seg.get());
        d.Command2->click(); // field 9 has no entry: shown as none
        EXPECT_EQ(d.AktuellesDachfeld(), 9);
        EXPECT_FALSE(d.Check1->isChecked());
        d.Check1->click();
        EXPECT_EQ(seg->Lueftungsklappen.Count(), 9);
        EXPECT_EQ(seg->Lueftungsklappen.Item(9), 1);
    }
    frmSegmentExtras leer(nullptr, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{leer.Frame1, leer.Frame2, leer.Frame4, leer.Command2, leer.Command3,
                                                      leer.Check1, leer.Option[0], leer.Option[5]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(leer.Command1->isEnabled());
    leer.Command3->click();
    EXPECT_EQ(leer.AktuellesDachfeld(), 0);
}

TEST_F(SegmentExtrasDialog, ReopensWhereItWasClosed)
{
    testsupport::oeffnetWoErGeschlossenWurde([&] { return std::make_unique<frmSegmentExtras>(nullptr, seg.get()); });
    // Only the place is kept: no roof field chosen, the flap controls as designed.
    frmSegmentExtras wieder(nullptr, seg.get());
    EXPECT_EQ(wieder.AktuellesDachfeld(), 0);
    EXPECT_TRUE(wieder.Option[0]->isChecked());
}

TEST_F(SegmentExtrasDialog, Bilder)
{
    // The flap objects of the program folder that the build lays out.
    const std::string vorher = TALVDeklarationen::AppPfad;
    TALVDeklarationen::AppPfad = std::filesystem::path(texturOrdner()).parent_path().parent_path().string() + "/";
    frmSegmentExtras d(nullptr, seg.get());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (int i = 0; i < 5; ++i) d.Command3->click();
    d.Option[1]->click();
    d.Check1->click(); // a closed flap in the middle field, the outline on the field right of it
    d.Command3->click();
    d.grab().save(testsupport::ablage("frmSegmentExtras.png"));
    const QImage szene = bild("segment_klappe_feld", -1.5, -1.5, 2.0, -3.0, -8.0, 6.5);
    ASSERT_FALSE(szene.isNull());
    // The outline is blue: some pixel is strongly blue.
    bool blau = false;
    for (int y = 0; y < szene.height() && !blau; y += 2)
        for (int x = 0; x < szene.width() && !blau; x += 2) {
            const QColor c = szene.pixelColor(x, y);
            blau = c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_TRUE(blau);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    TALVDeklarationen::AppPfad = vorher;
    d.close();
}

} // namespace
