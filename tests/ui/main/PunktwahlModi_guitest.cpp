// The point-picking modes in the running main window: entering and leaving them, what the frames
// show, the free facade's "Fertig", the plate's two states with Enter in its boxes, the kinds of
// free parts and the clone frame's boxes.
// Pictures: modus_freie_fassade.png, modus_freie_bauteile.png (and _punkte.png),
// modus_balkon_neu.png, modus_balkon_aendern.png, modus_klon.png.
#include "BilderJeBearbeitung.h"
#include "HauptfensterTestumgebung.h"
#include "platform/player/O2CPlayer.h"
#include "support/TestSupport.h"
#include "ui/profiles/ProfilDialogUmgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

fs::path laufzeitOrdner() { return testsupport::programmOrdner(); }

struct Modi : ::testing::Test, HauptfensterZustand {
    std::unique_ptr<frmAssiVorschau> f;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeitOrdner() / "Standards/talvenor.ini")) << "kein Programmordner in " << laufzeitOrdner();
        zuruecksetzen();
        programmordnerSetzen(laufzeitOrdner().string() + "/");
        profiltest::texturtabellenLaden(laufzeitOrdner());
        neuesModell();
        f = gestartetesHauptfenster();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        meldungen.clear();
    }
    void TearDown() override
    {
        f.reset();
        aufraeumen();
    }
    CWintergarten& w() { return *T::Wintergarten; }
    Knotenwahl& k() { return f->Punktwahl; }

    // The sphere of point p of segment s.
    std::int32_t kugel(std::int32_t s, std::int32_t p) const { return knotenkugel(*f, s, p); }
    // Three points of the first segment a free facade may take: two at one height, one above the
    // second.
    std::vector<std::int32_t> fassadenpunkte()
    {
        const auto s = w().Segmente.Item(1);
        for (std::int32_t a = 1; a <= s->getPunktCount(); ++a)
            for (std::int32_t b = 1; b <= s->getPunktCount(); ++b)
                for (std::int32_t c = 1; c <= s->getPunktCount(); ++c) {
                    const auto &pa = s->Punkt(a), &pb = s->Punkt(b), &pc = s->Punkt(c);
                    if (pa.Z == pb.Z && std::hypot(pa.X - pb.X, pa.Y - pb.Y) > 0.5 && pc.X == pb.X && pc.Y == pb.Y &&
                        pc.Z > pb.Z + 0.5)
                        return {a, b, c};
                }
        return {};
    }
    bool kugelnDa(const std::vector<Knotenpunkt>& kugeln)
    {
        for (const auto& k : kugeln)
            if (k.ID > 0 && f->Player().ObjectExists(k.ID)) return true;
        return false;
    }
    void bild(const QString& datei)
    {
        QApplication::processEvents();
        f->grab().save(datei);
    }
};

TEST_F(Modi, FreeFacadeWithThreePicksEndsTheModeWithEverythingCleared)
{
    f->FreieFassadeEinfuegen();
    EXPECT_TRUE(f->FrameFreieFassade->isVisible());
    EXPECT_TRUE(f->Frame4->isVisible());
    EXPECT_EQ(f->Frame4->parentWidget(), f->FrameFreieFassade);
    ASSERT_GT(k().KnotenKugeln.size(), 4u);
    const auto punkte = fassadenpunkte();
    ASSERT_EQ(punkte.size(), 3u);
    f->Preview1_ObjectClicked(kugel(1, punkte[0]));
    f->Preview1_ObjectClicked(kugel(1, punkte[1]));
    EXPECT_EQ(f->Label56->text(), "2");
    f->Command48->click(); // two points: refused with the count the mode needs
    EXPECT_TRUE(f->FrameFreieFassade->isVisible());
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back(), "Es müssen mindestens 3 Punkte für die freie Fassade markiert sein.");
    f->Preview1_ObjectClicked(kugel(1, punkte[2]));
    EXPECT_EQ(f->Label56->text(), "3");
    // The clone frame works on one pick only.
    f->Command2->click();
    EXPECT_EQ(meldungen.back(), "Es muss genau ein Punkt markiert sein.");
    f->Text1[1]->setText("55");
    bild(testsupport::ablage("modus_freie_fassade.png"));

    const auto kugeln = k().KnotenKugeln;
    const std::int32_t segmente = w().Segmente.Count();
    f->Command48->click();
    EXPECT_EQ(w().Segmente.Count(), segmente + 1);
    EXPECT_EQ(w().Segmente.Item(segmente + 1)->Bezeichnung, "FreieFassade");
    EXPECT_FALSE(f->FrameFreieFassade->isVisible());
    EXPECT_FALSE(f->Frame4->isVisible());
    EXPECT_FALSE(kugelnDa(kugeln));
    EXPECT_EQ(k().KnotenKugeln.size(), 1u);
    EXPECT_EQ(k().AnzahlGewaehlt(), 0);
    for (QLineEdit* box : f->Text1) EXPECT_EQ(box->text(), "0");
    EXPECT_FALSE(f->SpeichernNichtNachfragen());
}

TEST_F(Modi, EnteringAModeEndsThePlateModeFirst)
{
    f->BalkonplatteEinfuegen();
    EXPECT_TRUE(f->FrameBalkonplatte->isVisible());
    f->Preview1_ObjectClicked(kugel(1, 1));
    EXPECT_EQ(f->Label60->text(), "1");
    const auto alte = k().KnotenKugeln;
    f->FreieFassadeEinfuegen();
    EXPECT_FALSE(f->FrameBalkonplatte->isVisible());
    EXPECT_FALSE(kugelnDa(alte));
    EXPECT_TRUE(kugelnDa(k().KnotenKugeln));
    EXPECT_EQ(k().AnzahlGewaehlt(), 0);
    EXPECT_EQ(f->Label56->text(), "0");
}

TEST_F(Modi, ThePlateModeHasTwoStatesAndEnterActsOnlyInTheSecond)
{
    f->BalkonplatteEinfuegen();
    EXPECT_TRUE(f->Command49->isVisible());
    EXPECT_FALSE(f->Command52->isVisible());
    EXPECT_TRUE(f->Frame4->isVisible());
    for (std::int32_t p : {1, 2, 3}) f->Preview1_ObjectClicked(kugel(1, p));
    // Enter in the new-plate state builds nothing and leaves the focus in the box.
    f->Text44->setFocus();
    QTest::keyClick(f->Text44, Qt::Key_Return);
    EXPECT_EQ(w().Balkone.Count(), 0);
    EXPECT_EQ(f->focusWidget(), f->Text44);
    bild(testsupport::ablage("modus_balkon_neu.png"));
    // "Fertig" builds the plate, clears the spheres and ends the mode in one frame of the view.
    EXPECT_EQ(testsupport::bilderFuer(*f->Preview1, [&] { f->Command49->click(); }), 1u);
    ASSERT_EQ(w().Balkone.Count(), 1);
    EXPECT_FALSE(f->Command49->isVisible());
    EXPECT_TRUE(f->Command52->isVisible());
    EXPECT_FALSE(f->Frame4->isVisible());

    // Entering again with a plate shows its values and no spheres.
    const auto platte = w().Balkone.Item(1);
    platte->Hoehe = 2.4, platte->Dicke = 0.25, platte->dU = 0.05;
    f->BalkonplatteEinfuegen();
    EXPECT_EQ(f->Text43->text(), "2400");
    EXPECT_EQ(f->Text44->text(), "250");
    EXPECT_EQ(f->Text45->text(), "50");
    EXPECT_EQ(k().KnotenKugeln.size(), 1u);
    EXPECT_EQ(k().KnotenKugeln[0].ID, 0);
    bild(testsupport::ablage("modus_balkon_aendern.png"));
    // Enter in the changed-plate state redraws the plate with the new thickness.
    f->Text44->setText("300");
    f->Text44->setFocus();
    QTest::keyClick(f->Text44, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(platte->Dicke, 0.3);
    // Bad values keep the plate.
    f->Text43->setText("1-2");
    f->Command52->click();
    EXPECT_EQ(meldungen.back(),
              "Höhe der Unterkante der Balkonplatte: Bitte einen Wert zwischen -100000 und 100000 mm eingeben.");
    EXPECT_DOUBLE_EQ(platte->Hoehe, 2.4);
    EXPECT_EQ(f->focusWidget(), f->Text43);

    // Deleting ends the mode; entering again starts the new-plate state with the last texts.
    f->Umgebung().SpeichernNichtNachfragen = true;
    f->BalkonplatteLoeschen();
    EXPECT_EQ(w().Balkone.Count(), 0);
    EXPECT_FALSE(f->FrameBalkonplatte->isVisible());
    EXPECT_FALSE(f->SpeichernNichtNachfragen());
    f->BalkonplatteLoeschen(); // without a plate it only ends the mode
    f->BalkonplatteEinfuegen();
    EXPECT_TRUE(f->Command49->isVisible());
    EXPECT_EQ(f->Text43->text(), "1-2");
    EXPECT_EQ(f->Text44->text(), "300");
}

// The plate's boxes check what is typed as the segment panel's boxes do: red while refused, the
// box and its range named once when it is left by Tab or Enter; a thickness must be more than 0.
TEST_F(Modi, PlateBoxesNameARefusedTypedValueWhenLeft)
{
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->BalkonplatteEinfuegen();
    for (std::int32_t p : {1, 2, 3}) f->Preview1_ObjectClicked(kugel(1, p));
    const std::string hoehe = "Höhe der Unterkante der Balkonplatte: Bitte einen Wert zwischen -100000 und 100000 mm eingeben.";
    const std::string dicke = "Dicke der Balkonplatte: Bitte einen Wert größer als 0 und höchstens 100000 mm eingeben.";
    struct Fall {
        QLineEdit* box;
        const char* text;
        Qt::Key taste;
        std::vector<std::string> meldungen;
    } const faelle[] = {
        {f->Text43, "100001", Qt::Key_Tab, {hoehe}}, {f->Text43, "100001", Qt::Key_Return, {hoehe}},
        {f->Text44, "-300", Qt::Key_Tab, {dicke}},   {f->Text44, "0", Qt::Key_Return, {dicke}},
        {f->Text44, "0.5", Qt::Key_Tab, {}},         {f->Text45, "-50", Qt::Key_Tab, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.text) + (fall.taste == Qt::Key_Tab ? " Tab" : " Enter"));
        fall.box->setFocus();
        fall.box->selectAll();
        QTest::keyClicks(fall.box, QString::fromLatin1(fall.text));
        const bool abgelehnt = !fall.meldungen.empty();
        EXPECT_EQ(fall.box->palette().color(QPalette::Text),
                  abgelehnt ? QColor(255, 0, 0) : f->palette().color(QPalette::Text));
        meldungen.clear();
        QTest::keyClick(fall.box, fall.taste);
        QCoreApplication::sendPostedEvents(); // leaving is judged once the key is dispatched
        EXPECT_EQ(meldungen, fall.meldungen);
        // Named once: leaving again without typing says nothing more.
        f->Command50->setFocus();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(meldungen, fall.meldungen);
    }
    // "Fertig" waits for a refused thickness too, and no plate is drawn.
    for (auto [box, text] : {std::pair{f->Text43, "2500"}, {f->Text44, "-300"}}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    meldungen.clear();
    f->Command49->click();
    EXPECT_EQ(meldungen, std::vector<std::string>{dicke});
    EXPECT_EQ(f->Text44->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(w().Balkone.Count(), 0);
}

// Esc in a plate box puts back what the box stands for, as in the segment panel: before there is
// a plate the text it held as the mode began, afterwards the plate's stored value; the box is
// no longer red, and leaving it applies and names nothing.
TEST_F(Modi, EscRestoresThePlateBoxes)
{
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QPalette dunkel = f->palette();
    dunkel.setColor(QPalette::Text, QColor(230, 230, 200));
    dunkel.setColor(QPalette::Base, QColor(40, 40, 40));
    f->setPalette(dunkel);
    f->BalkonplatteEinfuegen();
    for (std::int32_t p : {1, 2, 3}) f->Preview1_ObjectClicked(kugel(1, p));
    const auto tippenUndEsc = [&](QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Escape);
        meldungen.clear();
        f->Command50->setFocus();
    };
    tippenUndEsc(f->Text43, "100001");
    EXPECT_EQ(f->Text43->text(), "2500");
    EXPECT_EQ(f->Text43->palette().color(QPalette::Text), QColor(230, 230, 200));
    EXPECT_TRUE(meldungen.empty());
    f->Command49->click();
    ASSERT_EQ(w().Balkone.Count(), 1);
    const auto platte = w().Balkone.Item(1);
    EXPECT_DOUBLE_EQ(platte->Hoehe, 2.5);
    tippenUndEsc(f->Text44, "0");
    EXPECT_EQ(f->Text44->text(), "200");
    EXPECT_EQ(f->Text44->palette().color(QPalette::Text), QColor(230, 230, 200));
    EXPECT_TRUE(meldungen.empty());
    tippenUndEsc(f->Text45, "-80");
    EXPECT_EQ(f->Text45->text(), "-50");
    QTest::keyClick(f->Text45, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(platte->Dicke, 0.2);
    EXPECT_DOUBLE_EQ(platte->dU, -0.05);
}

TEST_F(Modi, FreePartsStartWithRaftersAndAKindChangeDropsThePicks)
{
    f->FreieBauteileEinfuegen();
    EXPECT_TRUE(f->FrameFreieBauteile->isVisible());
    EXPECT_EQ(f->CmbFreieBauteilArten->currentText(), "Sparren");
    EXPECT_EQ(f->Label64[15]->text(), "2");
    EXPECT_EQ(f->Label64[17]->text().toStdString(),
              "Der zweite Punkt muss höher oder in gleicher Höhe wie der erste Punkt liegen.");
    EXPECT_EQ(f->KennungFreiesBauteilArt, "FreiesBauteil_Sparren");
    EXPECT_EQ(f->CmbFreieBauteilArten->findText("Fallrohr"), -1);
    f->Preview1_ObjectClicked(kugel(1, 1));
    EXPECT_EQ(f->Label77->text(), "1");

    // Glass shows the texture choice; the choice stays when the kind changes.
    f->CmbFreieBauteilArten->setCurrentIndex(f->CmbFreieBauteilArten->findText("Glasfläche"));
    f->CmbFreieBauteilArten_Click();
    EXPECT_EQ(f->Label77->text(), "0");
    EXPECT_EQ(k().AnzahlGewaehlt(), 0);
    EXPECT_TRUE(f->ComboTex->isVisible());
    EXPECT_FALSE(f->txtTransparenz->isVisible());
    f->ComboTex->setCurrentIndex(2);
    f->ComboTex_Click();
    EXPECT_TRUE(f->txtTransparenz->isVisible());
    f->txtTransparenz->setText("0,4");
    bild(testsupport::ablage("modus_freie_bauteile.png"));
    f->CmbFreieBauteilArten->setCurrentIndex(f->CmbFreieBauteilArten->findText("Dachriegel"));
    f->CmbFreieBauteilArten_Click();
    EXPECT_EQ(f->Label64[15]->text(), "3");
    EXPECT_FALSE(f->ComboTex->isVisible());
    for (std::int32_t p : {1, 2}) f->Preview1_ObjectClicked(kugel(1, p));
    f->Command12->click();
    EXPECT_EQ(meldungen.back(), "Es müssen mindestens 3 Punkte für diese Bauteilart markiert sein.");
    f->CmbFreieBauteilArten->setCurrentIndex(0);
    f->CmbFreieBauteilArten_Click();
    for (std::int32_t p : {1, 2}) f->Preview1_ObjectClicked(kugel(1, p));
    bild(testsupport::ablage("modus_freie_bauteile_punkte.png"));
    const std::int32_t segmente = w().Segmente.Count();
    f->Command12->click();
    ASSERT_EQ(w().Segmente.Count(), segmente + 1);
    const auto teil = w().Segmente.Item(segmente + 1);
    EXPECT_EQ(teil->AbweichendeGlasTextur, T::WintergartenTexturen[1][1] + ".bmp");
    EXPECT_DOUBLE_EQ(teil->AbweichendeGlasTransparenz, 0.4);
    EXPECT_EQ(f->Label77->text(), "0");
    EXPECT_TRUE(f->FrameFreieBauteile->isVisible()); // the mode stays on with the same kind

    // Leaving and entering again keeps the kind.
    f->StandardModus();
    f->FreieBauteileEinfuegen();
    EXPECT_EQ(f->CmbFreieBauteilArten->currentText(), "Sparren");
    EXPECT_EQ(f->ComboTex->currentIndex(), 2);
}

TEST_F(Modi, CloneBoxesRefuseBadOffsetsAndFollowTheDraggedPreview)
{
    f->FreieBauteileEinfuegen();
    EXPECT_FALSE(f->Text1[0]->isEnabled());
    f->Preview1_ObjectClicked(kugel(1, 1));
    f->Command2->click();
    EXPECT_TRUE(f->Text1[0]->isEnabled());
    EXPECT_TRUE(f->Command10->isEnabled());
    f->Text1[1]->setText("abc");
    f->Command3->click();
    EXPECT_EQ(meldungen.back(), "Abstand dY: Bitte einen Wert zwischen -100000 und 100000 mm eingeben.");
    EXPECT_EQ(f->focusWidget(), f->Text1[1]);
    EXPECT_EQ(k().ID_Klonpunkt, 0);
    f->Text1[1]->setText("0");
    f->Command3->click();
    const std::int32_t id = k().ID_Klonpunkt;
    ASSERT_GT(id, 0);
    bild(testsupport::ablage("modus_klon.png"));
    f->Preview1_ObjectClicked(id);
    f->Player().CurrentObject(id);
    f->Player().ObjectTranslate(0.0123456f, 0, 0);
    f->Preview1_ObjectMoved(id, 1);
    EXPECT_EQ(f->Text1[0]->text(), "12");
    f->Text1[2]->setText("1000");
    f->Command10->click();
    EXPECT_FALSE(f->Text1[0]->isEnabled());
    EXPECT_EQ(w().Segmente.Item(1)->KlonPunkte.Count(), 1);
    EXPECT_GT(kugel(1, w().Segmente.Item(1)->getPunktCount()), 0);
    EXPECT_EQ(f->Label77->text(), "0");
    EXPECT_FALSE(f->SpeichernNichtNachfragen());
    f->StandardModus();
    EXPECT_EQ(f->Text1[0]->text(), "0");
}

} // namespace

namespace {

// The demo template with free parts: a free facade on clone points, a tinted pane, a gutter and a
// balcony plate, all back after loading. Picture: vorlage_freie_teile.png.
TEST_F(Modi, DemoTemplateWithFreePartsLoadsWhole)
{
    ASSERT_TRUE(f->LadeDateiVonParameterstring((laufzeitOrdner() / "Vorlagen/Freie-Teile-Wintergarten.wiv").string()));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    std::map<std::string, SegmentZeiger> freie;
    std::int32_t klonpunkte = 0;
    for (const auto& s : w().Segmente) {
        if (s->Bezeichnung.rfind("Frei", 0) == 0) freie[s->Bezeichnung] = s;
        klonpunkte += s->KlonPunkte.Count();
    }
    EXPECT_EQ(klonpunkte, 4);
    EXPECT_EQ(w().Segmente.Count(), 5); // two lean-tos and three free segments
    ASSERT_TRUE(freie.count("FreieFassade"));
    EXPECT_EQ(freie["FreieFassade"]->Fassaden.Item(1)->Knoten.size(), 32u);
    EXPECT_GT(freie["FreieFassade"]->Fassaden.Item(1)->KonturPunkte.Count(), 3);
    ASSERT_TRUE(freie.count("FreiesBauteil_Glas"));
    EXPECT_EQ(freie["FreiesBauteil_Glas"]->AbweichendeGlasTextur, T::WintergartenTexturen[1][1] + ".bmp");
    EXPECT_GT(freie["FreiesBauteil_Glas"]->Einzelteile.Count(), 0);
    ASSERT_TRUE(freie.count("FreiesBauteil_Regenrinne"));
    EXPECT_GT(freie["FreiesBauteil_Regenrinne"]->Einzelteile.Count(), 0);
    ASSERT_EQ(w().Balkone.Count(), 1);
    EXPECT_GT(w().Balkone.Item(1)->ID, 0);
    bild(testsupport::ablage("vorlage_freie_teile.png"));
}

} // namespace
