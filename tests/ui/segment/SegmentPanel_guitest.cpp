// The segment panel on the display, on a chain of test segments: typing and Enter apply a value
// once, a value out of range turns red and is never applied, Esc restores the stored value, a
// refill leaves nothing to apply, the arrows wrap round the chain, and an inner segment is not
// deleted. The model fills the panel through a window interface as the main window's does.
#include "core/Zahlen.h"
#include "model/CWintergartenTestumgebung.h"
#include "ui/segment/SegmentPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The model's window interface of the main window, reduced to the panel.
class PanelUmgebung : public AufzeichnendeUmgebung {
public:
    SegmentPanel* panel = nullptr;
    void PanelText(std::int32_t nummer, const std::string& text) override { panel->PanelText(nummer, text); }
    void PanelCheck1(std::int32_t wert) override { panel->PanelCheck1(wert); }
    void PanelLabel10(const std::string& caption) override { panel->Label10->setText(QString::fromStdString(caption)); }
    void SegmentControlsAktivieren(const std::string& name) override { panel->SegmentControlsAktivieren(name); }
};

class SegmentPanelTest : public WintergartenKette {
protected:
    void SetUp() override
    {
        WintergartenKette::SetUp();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        SegmentModelle::Registrieren({"Modell 3", "Modell 4 halb"}, SegmentModelle::Seite::Jede, &Kettentest::bauen);
        panel = std::make_unique<SegmentPanel>();
        auto u = std::make_shared<PanelUmgebung>();
        u->panel = panel.get();
        umgebung = u;
        ModellUmgebung::Setzen(u);
        const auto echterNeuaufbau = panel->Neuaufbau;
        panel->Neuaufbau = [this, echterNeuaufbau](const SegmentZeiger& s, bool ganz) {
            ++neuaufbauten;
            echterNeuaufbau(s, ganz);
        };
        panel->Dialoge.Meldung = [this](QWidget*, const std::string& t) { panelMeldungen.push_back(t); };
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        WintergartenKette::TearDown();
    }

    // Three segments a – b – c, built, with the given one marked.
    void kette(const std::string& modell = "1. Grundmodell")
    {
        a = segment(modell, "links");
        b = segment(modell, "rechts", a);
        c = segment(modell, "rechts", b);
        for (const auto& s : {a, b, c}) s->TiefeLinks = s->TiefeRechts = 2; // every pitch has a depth
        wg->Aktualisieren();
        wg->MarkiereSegment(a);
        ASSERT_TRUE(umgebung->Nachrichten.empty()) << umgebung->Nachrichten.front();
        neuaufbauten = 0;
    }

    // Clears the box and types text as the user does.
    void tippen(int nummer, const QString& text)
    {
        QLineEdit* box = panel->Text(nummer);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<SegmentPanel> panel;
    SegmentZeiger a, b, c;
    int neuaufbauten = 0;
    std::vector<std::string> panelMeldungen;
};

TEST_F(SegmentPanelTest, EnterWendetEinmalAnUndVerlassenBautNichtNochmalAuf)
{
    kette();
    ASSERT_EQ(panel->Text(9)->text(), "3000");
    tippen(9, "3500");
    EXPECT_EQ(panel->PruefungVon(9), SegmentPanel::Pruefung::Gueltig);
    QTest::keyClick(panel->Text(9), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(a->Tiefe, 3.5);
    EXPECT_EQ(neuaufbauten, 1);
    EXPECT_EQ(panel->Text(9)->text(), "3500"); // refilled by the rebuild's marking
    panel->Text(8)->setFocus();                // leaving the box
    panel->Text_LostFocus(9);
    EXPECT_EQ(neuaufbauten, 1);
}

// A typed width shows one number in the panel, refilled by the rebuild: half millimetres go away
// from zero there, as the calculation prices them. The dimension lines of the view state the same
// width, its own and the overall one beside its neighbour, each length alone, a half to the even
// millimetre ("1.234,5" reads 1235 in the box and 1234 on its line).
TEST_F(SegmentPanelTest, EinMillimeterWirdImFeldUndAnDenMasslinienNachIhrerRegelGezeigt)
{
    kette();
    const struct {
        const char* text;
        std::int32_t feld, linie;
    } faelle[] = {{"1.234,5", 1235, 1234}, {"12,5", 13, 12},        {"999,5", 1000, 1000},
                  {"2.000,4", 2000, 2000},  {"1234,49", 1234, 1234}, {"3000", 3000, 3000}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        tippen(8, QString::fromUtf8(f.text));
        QTest::keyClick(panel->Text(8), Qt::Key_Return);
        EXPECT_EQ(panel->Text(8)->text(), QString::number(f.feld));
        EXPECT_EQ(Zahlen::Millimeter(a->Breite), f.feld);
        EXPECT_EQ(Zahlen::Masszahl(a->Breite), f.linie);
    }
}

TEST_F(SegmentPanelTest, UngueltigerTextWirdRotUndNieAngewendet)
{
    kette();
    struct Fall {
        QString text;
        bool gueltig;
        double tiefe; // after Enter
    } faelle[] = {
        {"9", false, 3}, {"100001", false, 3}, {"abc", false, 3}, {"-", false, 3}, {"", false, 3},
        {"10", true, 0.01}, {"100000", true, 100}, {"2500,5", true, 2.5005}, {"2600.5", true, 2.6005},
        // A German reader's thousands are thousands; what reads two ways is refused.
        {"12.000", true, 12}, {"10.500", true, 10.5}, {"12,5", true, 0.0125}, {"12.5", true, 0.0125},
        {"1.2.3", false, 3}, {"12abc", false, 3}, {" 12 ", true, 0.012},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        a->Tiefe = 3;
        wg->MarkiereSegment(a);
        neuaufbauten = 0;
        tippen(9, f.text);
        if (f.text.isEmpty()) panel->Text_Change(9); // clearing an empty box changes nothing
        EXPECT_EQ(panel->PruefungVon(9), f.gueltig ? SegmentPanel::Pruefung::Gueltig : SegmentPanel::Pruefung::Ungueltig);
        EXPECT_EQ(panel->Text(9)->palette().color(QPalette::Text),
                  f.gueltig ? panel->palette().color(QPalette::Text) : QColor(255, 0, 0));
        panelMeldungen.clear();
        QTest::keyClick(panel->Text(9), Qt::Key_Return);
        panel->Text_LostFocus(9);
        EXPECT_DOUBLE_EQ(a->Tiefe, f.tiefe);
        EXPECT_EQ(neuaufbauten, f.gueltig ? 1 : 0);
        // A refused text is named once with the box's range.
        const auto erwartet = f.gueltig
                                  ? std::vector<std::string>{}
                                  : std::vector<std::string>{"Gesamttiefe: Bitte einen Wert zwischen 10 und 100000 mm eingeben."};
        EXPECT_EQ(panelMeldungen, erwartet);
    }
}

TEST_F(SegmentPanelTest, EscStelltDenGespeichertenWertWiederHer)
{
    kette();
    a->Tiefe = 3.0004;
    wg->MarkiereSegment(a);
    EXPECT_EQ(panel->Text(9)->text(), "3000"); // the fill rounds to whole millimetres
    tippen(9, "1");
    ASSERT_EQ(panel->PruefungVon(9), SegmentPanel::Pruefung::Ungueltig);
    QTest::keyClick(panel->Text(9), Qt::Key_Escape);
    EXPECT_EQ(panel->Text(9)->text(), "3000,4"); // Esc writes the full stored value
    EXPECT_EQ(panel->PruefungVon(9), SegmentPanel::Pruefung::Gueltig);
    panel->Text_LostFocus(9);
    EXPECT_DOUBLE_EQ(a->Tiefe, 3.0004);
    EXPECT_EQ(neuaufbauten, 0);
}

// A box checked black earlier and refilled with a rounded value since applies nothing on
// leaving: only what the user typed since the fill counts.
TEST_F(SegmentPanelTest, NachDemNeufuellenGibtEsNichtsAnzuwenden)
{
    kette();
    tippen(9, "3500");
    QTest::keyClick(panel->Text(9), Qt::Key_Return);
    a->Tiefe = 3.5004;
    wg->MarkiereSegment(a);
    ASSERT_EQ(panel->Text(9)->text(), "3500");
    neuaufbauten = 0;
    panel->Text_LostFocus(9);
    panel->Text_Enter(9);
    EXPECT_DOUBLE_EQ(a->Tiefe, 3.5004);
    EXPECT_EQ(neuaufbauten, 0);
}

TEST_F(SegmentPanelTest, TeilungMitGleicherGerundeterAnzahlBehaeltDieFeldbreiten)
{
    kette();
    a->TeilungBreite = 3;
    a->Breitenteilungen.Add(0.5);
    a->Breitenteilungen.Add(1.2);
    wg->MarkiereSegment(a);
    tippen(13, "3,4");
    QTest::keyClick(panel->Text(13), Qt::Key_Return);
    EXPECT_EQ(a->TeilungBreite, 3);
    EXPECT_EQ(a->Breitenteilungen.Count(), 2);
    EXPECT_EQ(neuaufbauten, 0);
    EXPECT_EQ(panel->Text(13)->text(), "3");
    tippen(13, "4");
    QTest::keyClick(panel->Text(13), Qt::Key_Return);
    EXPECT_EQ(a->TeilungBreite, 4);
    EXPECT_EQ(a->Breitenteilungen.Count(), 0);
    EXPECT_EQ(neuaufbauten, 1);
}

TEST_F(SegmentPanelTest, PfeileLaufenUmDieKette)
{
    kette();
    const struct {
        QPushButton* pfeil;
        SegmentZeiger von, nach;
    } schritte[] = {
        {panel->Command14, a, b}, {panel->Command14, c, a}, {panel->Command15, a, c}, {panel->Command15, b, a},
    };
    for (const auto& s : schritte) {
        wg->MarkiereSegment(s.von);
        QTest::mouseClick(s.pfeil, Qt::LeftButton);
        EXPECT_EQ(wg->MarkiertesSegment.lock(), s.nach);
    }
}

TEST_F(SegmentPanelTest, InneresSegmentWirdNichtGeloescht)
{
    kette();
    wg->MarkiereSegment(b);
    QTest::mouseClick(panel->Command36, Qt::LeftButton);
    EXPECT_EQ(wg->Segmente.Count(), 3);
    EXPECT_EQ(panelMeldungen, std::vector<std::string>{"Nur Endsegmente dürfen gelöscht werden."});

    // An end segment goes, and the model counts as changed.
    umgebung->SpeichernNichtNachfragen = true;
    wg->MarkiereSegment(c);
    QTest::mouseClick(panel->Command36, Qt::LeftButton);
    EXPECT_EQ(wg->Segmente.Count(), 2);
    EXPECT_FALSE(umgebung->SpeichernNichtNachfragen);
    EXPECT_EQ(wg->MarkiertesSegment.lock(), b);
}

TEST_F(SegmentPanelTest, ZeilenFolgenDemMarkiertenModell)
{
    kette("Modell 3");
    EXPECT_EQ(panel->Label10->text(), "Modell 3");
    EXPECT_TRUE(panel->Check1->isEnabled());
    EXPECT_FALSE(panel->Text(13)->isEnabled());
    EXPECT_FALSE(panel->Beschriftung(13)->isEnabled()); // label and box go together
    EXPECT_FALSE(panel->Knopf(13)->isEnabled());
    EXPECT_TRUE(panel->Text(14)->isEnabled());
    EXPECT_FALSE(panel->Frame2->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->GetParamTextfeld("Glasstoss"), panel->Check1);
    EXPECT_EQ(panel->GetParamTextfeld("Gesamtbreite "), nullptr);
    EXPECT_EQ(panelMeldungen, std::vector<std::string>{"Ungültiger Eingangswert in GetParamTextfeld"});
    // Ticking the glass joint rebuilds once; the fill's setting of the box rebuilds nothing.
    QTest::mouseClick(panel->Check1, Qt::LeftButton);
    EXPECT_EQ(a->Glasstoss, 1);
    EXPECT_EQ(neuaufbauten, 1);
    EXPECT_TRUE(panel->Check1->isChecked());
}

// A greyed box shows nothing rather than a value its segment does not build with: the width of a
// hipped end follows its depths, and the box showed the width kept from its neighbour.
TEST_F(SegmentPanelTest, GraueBoxZeigtKeinenFremdenWert)
{
    kette();
    const auto ende = segment("Modell 4 halb", "rechts", c);
    ende->Breite = 1.235;
    ende->TiefeLinks = ende->TiefeRechts = 2;
    wg->Aktualisieren();
    wg->MarkiereSegment(ende);
    ASSERT_FALSE(panel->Text(8)->isEnabled());
    EXPECT_EQ(panel->Text(8)->text(), "");
    EXPECT_EQ(panel->Text(9)->text(), "");      // nor its overall depth
    EXPECT_EQ(panel->Text(25)->text(), "2000"); // the depth it is built with
    wg->MarkiereSegment(c);
    EXPECT_EQ(panel->Text(8)->text(), "2000");
}

TEST_F(SegmentPanelTest, TeilungsknoepfeOeffnenDenDialogDerSeiteAbZweiFeldern)
{
    kette();
    struct Aufruf {
        bool breite;
        std::string wo;
        double gesamt;
    };
    std::vector<Aufruf> aufrufe;
    panel->Dialoge.Feldaufteilung = [&](QWidget*, bool breite, const std::string& wo, double gesamt) {
        aufrufe.push_back({breite, wo, gesamt});
    };
    a->TeilungsbezugsmassBreite = 2.5, a->TeilungsbezugsmassTiefeLinks = 1.75, a->TeilungsbezugsmassBreiteRechts = 3.25;
    const struct {
        int box;
        std::int32_t CSegment::*anzahl;
        bool breite;
        const char* wo;
        double gesamt;
    } faelle[] = {
        {13, &CSegment::TeilungBreite, true, "mitte", 2.5},
        {24, &CSegment::TeilungTiefeLinks, false, "links", 1.75},
        {17, &CSegment::TeilungBreiteRechts, true, "rechts", 3.25},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.box);
        aufrufe.clear();
        (*a).*(f.anzahl) = 1; // one field: nothing to divide
        panel->Teilung_Click(f.box);
        EXPECT_TRUE(aufrufe.empty());
        (*a).*(f.anzahl) = 3;
        panel->Teilung_Click(f.box);
        ASSERT_EQ(aufrufe.size(), 1u);
        EXPECT_EQ(aufrufe[0].breite, f.breite);
        EXPECT_EQ(aufrufe[0].wo, f.wo);
        EXPECT_DOUBLE_EQ(aufrufe[0].gesamt, f.gesamt);
    }
    EXPECT_EQ(neuaufbauten, 0);
}

TEST_F(SegmentPanelTest, UebernahmeSchreibtDenWertUndWendetIhnAn)
{
    kette();
    std::optional<std::string> antwort = "3200";
    std::vector<std::string> gefragt;
    QWidget* nebenKnopf = nullptr;
    panel->Dialoge.Uebernahme = [&](QWidget*, const std::string& wert, QWidget* knopf) {
        gefragt.push_back(wert);
        nebenKnopf = knopf;
        return antwort;
    };
    QTest::mouseClick(panel->Knopf(9), Qt::LeftButton);
    EXPECT_EQ(gefragt, std::vector<std::string>{"Gesamttiefe"});
    EXPECT_EQ(nebenKnopf, panel->Knopf(9));
    EXPECT_DOUBLE_EQ(a->Tiefe, 3.2);
    EXPECT_EQ(neuaufbauten, 1);

    antwort.reset(); // "Abbrechen": the box keeps its text and nothing is applied
    QTest::mouseClick(panel->Knopf(10), Qt::LeftButton);
    EXPECT_EQ(gefragt.back(), "Fronthoehe");
    EXPECT_DOUBLE_EQ(a->Fronthoehe, 2);
    EXPECT_EQ(neuaufbauten, 1);
}

// The pitches follow the stored heights while a height is typed; the typed one counts once applied.
TEST_F(SegmentPanelTest, AnlehnhoeheFrischtDieNeigungenAusDenGespeichertenWertenAuf)
{
    kette();
    a->Wandhoehe = 4; // stored, not yet shown
    tippen(11, "3500");
    EXPECT_EQ(panel->Text(12)->text(), "33,69"); // atan((4 − 2) / 3)
    EXPECT_EQ(panel->Text(31)->text(), "45,00"); // atan((4 − 2) / 2)
    a->Wandhoehe = 5;
    tippen(11, "5"); // out of range: no refresh
    EXPECT_EQ(panel->Text(12)->text(), "33,69");
}

TEST_F(SegmentPanelTest, EinSeitenueberstandSetztDenAnderenAufNull)
{
    kette("Modell 4 halb");
    a->DachueberstandLi = 0.2;
    wg->MarkiereSegment(a);
    ASSERT_EQ(panel->Text(42)->text(), "200");
    tippen(41, "300");
    QTest::keyClick(panel->Text(41), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(a->DachueberstandRe, 0.3);
    EXPECT_DOUBLE_EQ(a->DachueberstandLi, 0);
    EXPECT_EQ(panel->Text(42)->text(), "0");
    EXPECT_EQ(neuaufbauten, 1);
    panel->Text_LostFocus(42); // the other box has nothing of the user's to apply
    EXPECT_EQ(neuaufbauten, 1);
}

// A text valid while typed that a partner's change puts out of range is refused on Enter with the
// box's own message, in millimetres as while typing, and not applied.
TEST_F(SegmentPanelTest, PartnerAenderungNachDemTippenMeldetDasFeld)
{
    SegmentModelle::Registrieren({"Modell 3a"}, SegmentModelle::Seite::Jede, &Kettentest::bauen);
    a = segment("Modell 3a", "links"); // its sloped depth stays below the depth
    a->Tiefe = 3, a->TiefeDerSchraege = 0.5, a->TiefeLinks = a->TiefeRechts = 2;
    wg->Aktualisieren();
    wg->MarkiereSegment(a);
    ASSERT_TRUE(umgebung->Nachrichten.empty()) << umgebung->Nachrichten.front();
    tippen(15, "1500");
    ASSERT_EQ(panel->PruefungVon(15), SegmentPanel::Pruefung::Gueltig);
    a->Tiefe = 1; // the sloped depth must now stay below 998 mm
    const double vorher = a->TiefeDerSchraege;
    neuaufbauten = 0;
    panelMeldungen.clear();
    QTest::keyClick(panel->Text(15), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(a->TiefeDerSchraege, vorher);
    EXPECT_EQ(neuaufbauten, 0);
    EXPECT_EQ(panel->PruefungVon(15), SegmentPanel::Pruefung::Ungueltig);
    EXPECT_EQ(panelMeldungen,
              std::vector<std::string>{"Tiefe Schräge: Bitte einen Wert zwischen 10 und 998 mm eingeben."});
}

} // namespace
