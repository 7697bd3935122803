// The main window on the display: its layout, the save question of New and closing, New, the
// template named on the command line and saving through a temporary file. The template reader
// and writer, the offers and the user's answers are fakes that record what the window asked.
#include "BilderJeBearbeitung.h"
#include "HauptfensterTestumgebung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "model/FunktionenWintergartenStandards.h"
#include "platform/common/Einhaengepunkte.h"
#include "platform/common/TalvError.h"
#include "platform/player/O2CPlayer.h"
#include "platform/playerview/O2CPlayerView.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "support/TestSupport.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "programm/Fortschrittstakt.h"
#include "programm/Programmaufbau.h"
#include "ui/common/frmFortschritt.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/main/VorschauLayout.h"
#include "ui/segment/SegmentPanel.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <new>
#include <stdexcept>
#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using Antwort = HauptfensterDienste::Antwort;

namespace {

fs::path laufzeitOrdner() { return testsupport::programmOrdner(); }

struct Hauptfenster : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;

    // What the fakes were asked and will answer.
    std::deque<Antwort> antworten;          // to the save question
    std::deque<std::optional<std::string>> speicherorte;
    std::deque<bool> ueberschreiben;
    std::vector<std::string> fragen, geladen, gespeichert, vorschlaege;
    std::vector<std::int32_t> geloeschteAngebote;
    // The offers a save noted (AbgeloesteAngebote), and those noted now: deleting an offer takes
    // its note along, as the offer store does.
    std::vector<std::vector<std::int32_t>> vormerkungen;
    std::set<std::int32_t> vorgemerkt;
    bool ladenGelingt = true, speichernGelingt = true;
    std::function<void()> speicherFehler; // what a failing write throws
    std::function<void(CWintergarten&)> vorlageInhalt; // what loading puts into the model
    std::int32_t naechstesAngebot = 100, angebotInAlterVorlage = 0;
    int programmEnden = 0;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeitOrdner() / "Standards/talvenor.ini")) << "kein Programmordner in " << laufzeitOrdner();
        zuruecksetzen();
        programmordnerSetzen(laufzeitOrdner().string() + "/");
        neuesModell();
        auto angebote = std::make_shared<Angebote>();
        angebote->t = this;
        VorlagenAngebote::Setzen(angebote);
        f = std::make_unique<frmAssiVorschau>(dienste());
        f->resize(1280, 800);
    }

    void TearDown() override
    {
        f.reset();
        VorlagenAngebote::Setzen(nullptr);
        aufraeumen();
    }

    // The offers of an opened template: the working offer is deleted, the template's offer (a
    // new one when it stores none) copied into the next offer number.
    struct Angebote : VorlagenAngebote {
        Hauptfenster* t = nullptr;
        std::int32_t VorlagenangebotUebernehmen(std::int32_t, const std::string&) override
        {
            if (T::IDAngebot > 0) t->geloeschteAngebote.push_back(T::IDAngebot);
            // The copy, or the new offer of a template without one, takes the next number.
            return T::IDAngebot = T::Wintergarten->ID_Angebot = t->naechstesAngebot++;
        }
    };

    HauptfensterDienste dienste()
    {
        HauptfensterDienste d;
        // As the template reader does, a loaded template's offer is taken over through the
        // installed offers.
        d.VorlageLaden = [this](const std::string& p) {
            geladen.push_back(p);
            if (ladenGelingt && vorlageInhalt) vorlageInhalt(*T::Wintergarten);
            if (ladenGelingt) VorlagenAngebote::Aktuell().VorlagenangebotUebernehmen(T::Wintergarten->ID_Angebot, "");
            return ladenGelingt;
        };
        // As the template writer does, through replaceFile, a write-protected file only when allowed.
        d.VorlageSpeichern = [this](const std::string& p, platform::ReadOnlyTarget schreibgeschuetzt) {
            gespeichert.push_back(p);
            if (speicherFehler) speicherFehler();
            return speichernGelingt && !platform::replaceFile(p, std::string_view("6.04 neu"), schreibgeschuetzt);
        };
        d.VorlageAngebotsId = [this](const std::string&, const std::string&) { return angebotInAlterVorlage; };
        d.NeuerVorgang = [this] { T::IDAngebot = T::Wintergarten->ID_Angebot = naechstesAngebot++; };
        d.VorgangKopieren = [this] { return naechstesAngebot++; };
        d.VorgangsdatenLoeschen = [this](std::int32_t id) {
            if (id) geloeschteAngebote.push_back(id);
            vorgemerkt.erase(id);
        };
        d.AngeboteVormerken = [this](const std::vector<std::int32_t>& ids, const std::string&) {
            vormerkungen.push_back(ids);
            for (const std::int32_t id : ids)
                if (id) vorgemerkt.insert(id);
        };
        d.VormerkungVergessen = [this](std::int32_t id) { vorgemerkt.erase(id); };
        d.ProgrammBeenden = [this] { ++programmEnden; };
        d.SpeicherFrage = [this](const std::string& text) {
            fragen.push_back(text);
            const Antwort a = antworten.empty() ? Antwort::Nein : antworten.front();
            if (!antworten.empty()) antworten.pop_front();
            return a;
        };
        d.JaNeinFrage = [this](const std::string& text, const std::string&) {
            fragen.push_back(text);
            const bool ja = !ueberschreiben.empty() && ueberschreiben.front();
            if (!ueberschreiben.empty()) ueberschreiben.pop_front();
            return ja;
        };
        d.SpeicherortWaehlen = [this](const std::string& vorschlag) {
            vorschlaege.push_back(vorschlag);
            std::optional<std::string> ort;
            if (!speicherorte.empty()) ort = speicherorte.front(), speicherorte.pop_front();
            return ort;
        };
        d.VorlageWaehlen = [](const std::string&) { return std::optional<std::string>(); };
        return d;
    }

    CWintergarten& w() { return *T::Wintergarten; }
    std::string titel() const { return f->windowTitle().toStdString(); }
    std::string datei(const std::string& name) const { return (ordner / name).string(); }
};

} // namespace

// Replacing a template deletes the offer it names only where that offer is its own in this
// database: an offer of the same id that another template holds (the file came from another
// program folder) is named as none.
TEST(StandardDienste, ReplacingATemplateNamesOnlyItsOwnOffer)
{
    struct Angebote : VorlagenAngebote {
        bool eigen = true;
        bool GehoertZurVorlage(std::int32_t, const std::string&) override { return eigen; }
    };
    auto angebote = std::make_shared<Angebote>();
    VorlagenAngebote::Setzen(angebote);
    testsupport::TempDir ordner;
    const auto pfad = (ordner / "Alt.wiv").string();
    ASSERT_EQ(Serialisierung::VorlageDateiSchreiben(pfad, CWintergarten{}, 17), "");
    const HauptfensterDienste dienste = StandardDienste(nullptr);
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, ""), 17);
    angebote->eigen = false;
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, ""), 0);
    VorlagenAngebote::Setzen(nullptr);
}

// A copy that cannot be read (here a link whose target is away, as a share not mounted) may open
// with the old template's offer: the replace keeps it and says so and why, naming the copy as the
// user reads it, rather than only "gespeichert" afterwards. Where everything can be read, nothing
// is said.
// The old template of a replace, Alt.wiv, whose offer 17 is its own; the messages recorded.
struct AlteVorlage : ::testing::Test {
    struct Angebote : VorlagenAngebote {
        bool GehoertZurVorlage(std::int32_t, const std::string&) override { return true; }
    };
    std::vector<std::pair<std::string, Meldung::Art>> meldungen;
    Meldung::Handler vorher;
    testsupport::TempDir ordner;
    const std::string pfad = (ordner / "Alt.wiv").string();
    const HauptfensterDienste dienste = StandardDienste(nullptr);

    void SetUp() override
    {
        VorlagenAngebote::Setzen(std::make_shared<Angebote>());
        vorher = Meldung::SetzeHandler(
            [&](const std::string& text, const std::string&, Meldung::Art art) { meldungen.emplace_back(text, art); });
        ASSERT_EQ(Serialisierung::VorlageDateiSchreiben(pfad, CWintergarten{}, 17), "");
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(vorher);
        VorlagenAngebote::Setzen(nullptr);
    }
};

TEST_F(AlteVorlage, AnOfferKeptForACopyThatCannotBeReadIsToldBeforeTheReplace)
{
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, ""), 17);
    EXPECT_TRUE(meldungen.empty());

    std::filesystem::create_symlink(ordner / "Netzablage" / "Alt.wiv", ordner / "Kopie.wiv");
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, ""), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].first.find("bleibt mit seinen Fenstern in der Auftragsdatenbank"), std::string::npos)
        << meldungen[0].first;
    EXPECT_NE(meldungen[0].first.find("\"Kopie.wiv\" kann nicht gelesen werden"), std::string::npos)
        << meldungen[0].first;
    EXPECT_EQ(meldungen[0].second, Meldung::Art::Warnung);

    // Every copy read, but fstab there and not to be opened: a folder may be a share not mounted.
    std::filesystem::remove(ordner / "Kopie.wiv");
    std::filesystem::create_symlink(ordner / "fstab", ordner / "fstab");
    Einhaengepunkte::Aktuelle().Fstab = (ordner / "fstab").string();
    meldungen.clear();
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, ""), 0);
    Einhaengepunkte::Aktuelle() = {};
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].first, "Das Angebot der bisherigen Vorlage bleibt mit seinen Fenstern in der "
                                  "Auftragsdatenbank, denn die Liste der Netzlaufwerke \"" +
                                      (ordner / "fstab").string() +
                                      "\" kann nicht gelesen werden, und so lässt sich nicht sagen, ob ein Ordner mit "
                                      "Vorlagen ein Netzlaufwerk ist, das gerade nicht eingehängt ist und auf dem eine "
                                      "Vorlage liegen kann, die es nennt. Es ist vorgemerkt: Lassen Sie sich das "
                                      "Leserecht darauf geben, dann löscht ein späterer Programmstart das Angebot, wenn "
                                      "keine Vorlage es mehr nennt.");
}

// A copy elsewhere that this run opened or saved keeps the old template's offer: the replace says
// so, naming the copy whole, for the user may not think of it; its question says it before „Ja",
// and it is not said again after it. A copy in the template's own folder,
// which the user sees beside it, is not told.
TEST_F(AlteVorlage, AnOfferKeptForAFileOpenedElsewhereIsToldWithItsName)
{
    testsupport::TempDir anderswo;
    const auto kopie = (anderswo / "Kopie.wiv").string();
    std::filesystem::copy_file(pfad, ordner / "Daneben.wiv");
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, ""), 0);
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].first;

    EXPECT_EQ(dienste.BleibendesAngebot(pfad), "");

    std::filesystem::copy_file(pfad, kopie);
    Angebotszuordnung::Gesehen(kopie);
    const std::string bleibt = "Das Angebot der bisherigen Vorlage bleibt mit seinen Fenstern in der "
                               "Auftragsdatenbank, denn auch die Vorlage \"" + kopie +
                               "\" nennt es; sie wurde in dieser Sitzung geöffnet oder gespeichert und öffnet "
                               "weiter mit seinen Fenstern.";
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, ""), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].first, bleibt);
    EXPECT_EQ(meldungen[0].second, Meldung::Art::Information);

    // The replace question says it before „Ja" in these words; then it is not said again.
    EXPECT_EQ(dienste.BleibendesAngebot(pfad), bleibt);
    meldungen.clear();
    EXPECT_EQ(dienste.VorlageAngebotsId(pfad, bleibt), 0);
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].first;
}

// --- layout ----------------------------------------------------------------------------------------

TEST(VorschauAnordnung, ViewTakesTheWidthTheFixedColumnLeaves)
{
    struct Fall {
        QSize flaeche;
        double massstab;
    };
    for (const Fall& fall : {Fall{{1920, 1080}, 1.0}, Fall{{1280, 800}, 1.0}, Fall{{1920, 1080}, 1.3},
                             Fall{{1280, 800}, 1.3}}) {
        SCOPED_TRACE(std::to_string(fall.flaeche.width()) + " bei " + std::to_string(fall.massstab));
        const auto px = [&](int twips) { return VorschauMasse::Pixel(twips, fall.massstab); };
        const VorschauAnordnung a = VorschauAnordnen(fall.flaeche, fall.massstab);
        const int W = fall.flaeche.width(), S = fall.flaeche.height();
        EXPECT_EQ(a.Vorschau.width(), W - px(60) - px(2565) - px(300) - px(225));
        EXPECT_EQ(a.Vorschau.height(), S - px(120) - px(60) - px(195) - px(225));
        EXPECT_EQ(a.Spalte.width(), px(2565));
        EXPECT_EQ(a.Spalte.left(), a.Vorschau.right() + 1 + px(225) + px(120));
        EXPECT_NEAR(W - (a.Spalte.right() + 1), px(180), 1); // the column ends short of the edge
        EXPECT_EQ(a.Spalte.top(), a.Vorschau.top());
        EXPECT_EQ(a.Spalte.bottom(), a.Hilfe.bottom()); // the column is as tall as view, bar and help
        EXPECT_EQ(a.VScroll.left(), a.Vorschau.right() + 1);
        EXPECT_EQ(a.HScroll.top(), a.Vorschau.bottom() + 1);
        EXPECT_EQ(a.Segmentpanel.top(), a.Spalte.top() + px(300));
        EXPECT_EQ(a.Segmentpanel.bottom(), a.Spalte.bottom());
        EXPECT_EQ(a.Modusrahmen.height(), a.Segmentpanel.height() + px(330));
    }
    // At the smallest window of the design (11000 twips) the view is 7850 twips wide and the
    // column starts at 8255.
    const VorschauAnordnung klein = VorschauAnordnen({11000 / 15, 800}, 1.0);
    EXPECT_EQ(klein.Vorschau.width(), 523);
    EXPECT_EQ(klein.Spalte.left(), 550);
    // Too small an area: no negative sizes, the column keeps its width.
    const VorschauAnordnung zuKlein = VorschauAnordnen({50, 40}, 1.0);
    EXPECT_EQ(zuKlein.Vorschau.width(), 0);
    EXPECT_EQ(zuKlein.Vorschau.height(), 0);
    EXPECT_EQ(zuKlein.Spalte.width(), 171);
}

TEST_F(Hauptfenster, ColumnKeepsItsWidthWhileTheViewFollowsTheWindow)
{
    f->Form_Load("");
    f->show();
    int spalte = -1;
    for (const QSize groesse : {QSize(1920, 1080), QSize(1280, 800)}) {
        SCOPED_TRACE(groesse.width());
        f->resize(groesse);
        QApplication::processEvents();
        const QWidget* flaeche = f->centralWidget();
        const VorschauAnordnung a =
            VorschauAnordnen(flaeche->size(), f->Anordnung->massstab(), f->SSTab1->tabBar()->sizeHint().height());
        EXPECT_EQ(f->PicturePreview1->geometry(), a.Vorschau);
        EXPECT_EQ(f->SSTab1->geometry(), a.Spalte);
        EXPECT_EQ(f->Preview1->size(), f->PicturePreview1->size()); // no background picture: the box
        if (spalte >= 0) { EXPECT_EQ(f->SSTab1->width(), spalte); }
        spalte = f->SSTab1->width();
        EXPECT_GT(f->PicturePreview1->width(), 3 * spalte);
        EXPECT_FALSE(f->HScroll1->isEnabled());
        EXPECT_FALSE(f->VScroll1->isEnabled());
    }
    // The segment panel lies over the page "Segmente" only.
    EXPECT_TRUE(f->FrameSegmenteigenschaften->isVisible());
    f->SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(f->FrameSegmenteigenschaften->isVisible());
    f->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(f->FrameSegmenteigenschaften->isVisible());
}

TEST_F(Hauptfenster, BackgroundPictureWiderThanTheViewMakesItScrollSideways)
{
    f->Form_Load("");
    f->show();
    QApplication::processEvents();
    const QSize box = f->PicturePreview1->size();
    QImage breit(box.width() * 2, box.height(), QImage::Format_RGB32);
    breit.fill(Qt::gray);
    const std::string bild = datei("breit.png");
    ASSERT_TRUE(breit.save(QString::fromStdString(bild)));
    f->Preview1anBildgroesseAnpassen(bild);
    EXPECT_NEAR(f->Preview1->width(), 2 * box.width(), 1);
    EXPECT_TRUE(f->HScroll1->isEnabled());
    EXPECT_FALSE(f->VScroll1->isEnabled());
    f->HScroll1->setValue(f->HScroll1->maximum()); // the end of the bar shows the picture's right edge
    EXPECT_NEAR(f->Preview1->geometry().right(), box.width() - 1,
                VorschauMasse::Pixel(VorschauMasse::Scrollschritt, f->Anordnung->massstab()));
    f->Preview1anBildgroesseAnpassen(""); // removing the picture gives the view the box again
    EXPECT_EQ(f->Preview1->geometry(), QRect(QPoint(0, 0), box));
    EXPECT_FALSE(f->HScroll1->isEnabled());
}

// The demo background pictures through the menu command: the wide one makes the view scroll
// sideways, the tall one up and down; each is recorded in the model. Pictures:
// hintergrund_breit.png, hintergrund_hoch.png.
TEST_F(Hauptfenster, TheDemoBackgroundPicturesLoadAndScrollBothWays)
{
    f->Form_Load("");
    f->resize(1280, 800);
    f->show();
    QApplication::processEvents();
    struct Fall {
        const char* datei;
        bool quer;
    };
    for (const Fall fall : {Fall{"Hauswand_breit.jpg", true}, Fall{"Hauswand_hoch.bmp", false}}) {
        SCOPED_TRACE(fall.datei);
        const fs::path bild = laufzeitOrdner() / "Hintergrundbilder" / fall.datei;
        ASSERT_TRUE(fs::exists(bild));
        f->Dialoge.dateiWaehlen = [&](QWidget*, bool, const QString&, const QString&, const QString&) {
            return QString::fromStdString(bild.string());
        };
        f->HintergrundbildLaden();
        QApplication::processEvents();
        EXPECT_EQ(w().Hintergrundbildname, bild.string());
        EXPECT_EQ(f->HScroll1->isEnabled(), fall.quer);
        EXPECT_EQ(f->VScroll1->isEnabled(), !fall.quer);
        f->grab().save(testsupport::ablage("hintergrund_%1.png").arg(fall.quer ? "breit" : "hoch"));
    }
    f->HintergrundbildLoeschen();
    EXPECT_EQ(w().Hintergrundbildname, "");
}

// --- start-up -----------------------------------------------------------------------------------------

TEST_F(Hauptfenster, StartsOnAMarkedFirstSegmentWithTheStartCameraAndANewOffer)
{
    f->Form_Load("");
    ASSERT_EQ(w().Segmente.Count(), 1);
    EXPECT_EQ(w().Segmente.Item(1)->Bezeichnung, "1. Grundmodell");
    EXPECT_EQ(w().Segmente.Item(1)->wo, "links");
    EXPECT_EQ(w().MarkiertesSegment.lock(), w().Segmente.Item(1));
    EXPECT_GT(w().ID_Markierung, 0);
    EXPECT_TRUE(f->Player().ObjectVisible(w().ID_Markierung));
    EXPECT_EQ(f->Label10->text().toStdString(), "1. Grundmodell");
    float px, py, pz, ex, ey, ez, tanw;
    bool par;
    f->Player().GetCamera(px, py, pz, ex, ey, ez, tanw, par);
    EXPECT_FLOAT_EQ(ex, 2.2f);
    EXPECT_FLOAT_EQ(ey, -9.9f);
    EXPECT_FLOAT_EQ(tanw, 0.7f);
    EXPECT_FALSE(par);
    EXPECT_EQ(T::IDAngebot, 100);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
    EXPECT_EQ(titel(), "Talvenor     []");
    EXPECT_TRUE(geladen.empty());
}

TEST_F(Hauptfenster, TemplateOnTheCommandLineIsLoadedWholeAndKeepsItsDimensionSwitches)
{
    // Unquoted, the shell splits a path with blanks into several arguments; it is one path.
    const std::string pfad = datei("Mein  Garten am Haus.wiv");
    QStringList argumente{"talvenor"};
    argumente << QString::fromStdString(pfad).split(' ');
    vorlageInhalt = [](CWintergarten& m) {
        m.Szenenwerte.MasseVonLinks = 1;
        m.Szenenwerte.MasseVonVorne = 0;
        m.ID_Angebot = 0;
    };
    f->Form_Load(frmAssiVorschau::Kommandozeile(argumente));
    ASSERT_EQ(geladen, std::vector<std::string>{pfad});
    EXPECT_EQ(T::VorlagePfad, pfad);
    EXPECT_EQ(T::VorlageDateiname, "Mein  Garten am Haus.wiv");
    EXPECT_EQ(titel(), "Talvenor     [Mein  Garten am Haus.wiv]");
    EXPECT_EQ(w().Szenenwerte.MasseVonLinks, 1); // as saved, not the defaults of a new one
    EXPECT_EQ(w().Szenenwerte.MasseVonVorne, 0);
    EXPECT_TRUE(geloeschteAngebote.empty()); // the start made no offer of its own
    EXPECT_EQ(T::IDAngebot, 100);            // a template without offer gets a new one
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
}

TEST_F(Hauptfenster, RefusedTemplateOnTheCommandLineKeepsTheNewConservatory)
{
    ladenGelingt = false;
    f->Form_Load("/nirgends/kaputt.wiv");
    EXPECT_EQ(geladen.size(), 1u);
    EXPECT_EQ(w().Segmente.Count(), 1);
    EXPECT_EQ(T::VorlageDateiname, "");
    EXPECT_EQ(T::IDAngebot, 100);
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
}

// --- the save question -------------------------------------------------------------------------------

TEST_F(Hauptfenster, NewAsksOnlyForAChangedModelAndStopsWhenTheSaveDoesNotComplete)
{
    struct Fall {
        const char* name;
        bool geaendert;
        std::deque<Antwort> antwort;
        std::optional<std::string> ort; // the save dialog's answer
        bool schreibenGelingt;
        std::size_t fragen;
        bool neuGelaufen;
    };
    const std::string ziel = datei("Garten.wiv");
    const std::vector<Fall> faelle = {
        {"unverändert", false, {}, {}, true, 0, true},
        {"Nein", true, {Antwort::Nein}, {}, true, 1, true},
        {"Abbrechen", true, {Antwort::Abbrechen}, {}, true, 1, false},
        {"Ja, Dialog abgebrochen", true, {Antwort::Ja}, std::nullopt, true, 1, false},
        {"Ja, Schreiben misslingt", true, {Antwort::Ja}, ziel, false, 1, false},
        {"Ja, gespeichert", true, {Antwort::Ja}, ziel, true, 1, true},
    };
    f->Form_Load("");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove(ziel);
        fragen.clear();
        antworten = fall.antwort;
        speicherorte = {fall.ort};
        speichernGelingt = fall.schreibenGelingt;
        T::VorlageDateiname = "Alt.wiv";
        T::VorlagePfad.clear();
        if (fall.geaendert) f->ModellGeaendert();
        f->Neu();
        EXPECT_EQ(fragen.size(), fall.fragen);
        EXPECT_EQ(T::VorlageDateiname.empty(), fall.neuGelaufen);
        EXPECT_EQ(f->SpeichernNichtNachfragen(), fall.neuGelaufen || !fall.geaendert);
        EXPECT_EQ(fs::exists(ziel), fall.schreibenGelingt && fall.ort.has_value());
        for (const auto& e : fs::directory_iterator(ordner.path())) // no temporary file stays
            EXPECT_EQ(e.path().filename().string().rfind(".~", 0), std::string::npos) << e.path();
    }
}

TEST_F(Hauptfenster, ClosingWithAChangedModelAsksAndCancelKeepsTheWindowOpen)
{
    f->Form_Load("");
    f->show();
    QApplication::processEvents();
    EXPECT_TRUE(f->close()); // unchanged: closes without a question
    EXPECT_TRUE(fragen.empty());
    f->show();
    f->ModellGeaendert();
    antworten = {Antwort::Abbrechen};
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    antworten = {Antwort::Nein};
    EXPECT_TRUE(f->close());
    EXPECT_EQ(fragen.size(), 2u);
    EXPECT_EQ(programmEnden, 2); // each completed close ends the program
}

// --- New -------------------------------------------------------------------------------------------------

// New starts from the program's own look, whatever the conservatory before had: a template's
// profiles, materials and background colour, and a floor texture that is missing there (which
// draws no floor), give way to the settings file's defaults and the view's own white.
TEST_F(Hauptfenster, NewStartsFromTheProgramsOwnLookAndAFreshOffer)
{
    f->Form_Load("");
    CWintergarten eigen;
    Programmaufbau::StandardsLaden(eigen);
    w().Profilsystem = "Testsystem";
    w().Profil_Sparren = "Sparren 60x160";
    w().DachSparren_h = 0.2;
    w().Szenenwerte.Material_DachHolz = "Eiche";
    w().Szenenwerte.Material_Fussboden = "Fehlender Boden";
    ASSERT_NE(eigen.Szenenwerte.Material_Fussboden, w().Szenenwerte.Material_Fussboden);
    w().Hintergrundfarbe = 0x336699;
    f->Player().BackColor(0x336699);
    w().Hintergrundbildname = "/irgendwo/hinten.png";
    w().Kun_Name = "Müller";
    w().Szenenwerte.MasseVonLinks = 1;
    w().Szenenwerte.EyeX = 50;
    T::VorlageDateiname = "Vorher.wiv";
    w().SegmentHinzufuegen("rechts", "1. Grundmodell");
    ASSERT_EQ(w().Segmente.Count(), 2);
    EXPECT_FALSE(f->SpeichernNichtNachfragen()); // adding a segment is a change
    antworten = {Antwort::Nein};

    f->Neu();
    EXPECT_EQ(w().Profilsystem, eigen.Profilsystem);
    EXPECT_EQ(w().Profil_Sparren, eigen.Profil_Sparren);
    EXPECT_DOUBLE_EQ(w().DachSparren_h, eigen.DachSparren_h);
    EXPECT_EQ(w().Szenenwerte.Material_DachHolz, eigen.Szenenwerte.Material_DachHolz);
    EXPECT_EQ(w().Szenenwerte.Material_Fussboden, eigen.Szenenwerte.Material_Fussboden);
    EXPECT_EQ(w().Hintergrundfarbe, 0);
    EXPECT_EQ(f->Player().BackColor(), 0xFFFFFF);
    EXPECT_EQ(w().Hintergrundbildname, "");
    EXPECT_EQ(w().Kun_Name, "");
    EXPECT_EQ(w().Szenenwerte.MasseVonLinks, 0);
    EXPECT_FLOAT_EQ(w().Szenenwerte.EyeX, 2.2f);
    ASSERT_EQ(w().Segmente.Count(), 1);
    EXPECT_EQ(w().MarkiertesSegment.lock(), w().Segmente.Item(1));
    EXPECT_EQ(titel(), "Talvenor     []");
    EXPECT_EQ(T::IDAngebot, 101);
    EXPECT_EQ(geloeschteAngebote, std::vector<std::int32_t>{100});
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
}

// --- Save ------------------------------------------------------------------------------------------------

TEST_F(Hauptfenster, SaveAppendsTheEndingAndReplacesAnOldTemplateOnlyWhenTheNewOneIsWritten)
{
    f->Form_Load("");
    const std::string ziel = datei("Garten.wiv");
    testsupport::writeFile(ziel, "6.04 alt");
    angebotInAlterVorlage = 7;

    // "No" to overwriting shows the dialog again; a failed write keeps the old file and its offer.
    speicherorte = {datei("Garten"), datei("Garten")};
    ueberschreiben = {false, true};
    speichernGelingt = false;
    EXPECT_FALSE(f->VorlageSichern());
    EXPECT_EQ(vorschlaege.size(), 2u);
    EXPECT_EQ(vorschlaege[1], ziel);
    EXPECT_EQ(testsupport::readFile(ziel), "6.04 alt");
    EXPECT_TRUE(std::find(geloeschteAngebote.begin(), geloeschteAngebote.end(), 7) == geloeschteAngebote.end());
    EXPECT_EQ(T::VorlageDateiname, "");
    EXPECT_TRUE(vorgemerkt.empty()) << "a refused save keeps no note";

    speicherorte = {datei("Garten")};
    ueberschreiben = {true};
    speichernGelingt = true;
    const std::int32_t aktuell = T::IDAngebot;
    EXPECT_TRUE(f->VorlageSichern());
    EXPECT_EQ(testsupport::readFile(ziel), "6.04 neu");
    EXPECT_EQ(gespeichert.back(), ziel); // replaced as a whole only once written
    EXPECT_TRUE(std::find(geloeschteAngebote.begin(), geloeschteAngebote.end(), 7) != geloeschteAngebote.end());
    // Both offers were noted before the write; once the save is done neither note stays: one left
    // would have a later start delete the offer the new file names once the file is moved away.
    ASSERT_FALSE(vormerkungen.empty());
    EXPECT_EQ(vormerkungen.back().size(), 2u);
    EXPECT_EQ(vormerkungen.back().back(), 7);
    EXPECT_TRUE(vorgemerkt.empty()) << "kept note of offer " << *vorgemerkt.begin();
    EXPECT_EQ(T::VorlageDateiname, "Garten.wiv");
    EXPECT_EQ(T::VorlagePfad, ziel);
    EXPECT_EQ(T::IDAngebot, aktuell); // the user goes on with the current offer
    EXPECT_EQ(w().ID_Angebot, aktuell);
    EXPECT_TRUE(fs::exists(datei("Garten.aco"))); // the 3D preview beside it
    EXPECT_GT(w().ID_Markierung, 0);             // and the marking is back in the view
    EXPECT_EQ(titel(), "Talvenor     [Garten.wiv]");
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
}

// A failed write is told in one sentence naming the template, its folder and the reason.
// The reason is German whatever failed: the writer's own reason, and what the standard library
// raises (whose own text is English) as well.
TEST_F(Hauptfenster, AFailedSaveNamesTheFolderAndTheReasonInGerman)
{
    f->Form_Load("");
    const struct {
        const char* fall;
        std::function<void()> fehler;
        std::string grund;
    } faelle[] = {
        {"eigener Grund", [] { throw TalvError(4100, "Es fehlt die Berechtigung, dort zu schreiben.", "VorlageSpeichern"); },
         "Es fehlt die Berechtigung, dort zu schreiben."},
        {"kein Speicher", [] { throw std::bad_alloc(); }, "Es ist nicht genug Speicher frei."},
        {"Datenträger voll",
         [] { throw fs::filesystem_error("write", std::make_error_code(std::errc::no_space_on_device)); },
         "Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut."},
        {"Bibliotheksfehler", [] { throw std::length_error("basic_string::_M_create"); },
         "Im Programm ist ein unerwarteter Fehler aufgetreten."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        speicherorte = {datei("Garten")};
        speicherFehler = fall.fehler;
        meldungen.clear();
        EXPECT_FALSE(f->VorlageSichern());
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], "Die Vorlage \"Garten.wiv\" konnte nicht im Ordner \"" + ordner.path().string() +
                                    "\" gespeichert werden: " + fall.grund);
        EXPECT_FALSE(fs::exists(datei("Garten.wiv")));
    }
}

// A write-protected template is replaced only after a second "Ja"; "Nein" there keeps it and
// shows the dialog again.
TEST_F(Hauptfenster, AWriteProtectedTemplateIsReplacedOnlyAfterASecondYes)
{
    f->Form_Load("");
    const std::string ziel = datei("Garten.wiv");
    testsupport::writeFile(ziel, "6.04 alt");
    fs::permissions(ziel, fs::perms::owner_read | fs::perms::group_read);
    speichernGelingt = true;

    speicherorte = {ziel};
    ueberschreiben = {true, false};
    EXPECT_FALSE(f->VorlageSichern());
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_NE(fragen[1].find("schreibgeschützt"), std::string::npos) << fragen[1];
    EXPECT_EQ(vorschlaege.size(), 2u);
    EXPECT_EQ(testsupport::readFile(ziel), "6.04 alt");

    fragen.clear();
    speicherorte = {ziel};
    ueberschreiben = {true, true};
    EXPECT_TRUE(f->VorlageSichern());
    EXPECT_EQ(fragen.size(), 2u);
    EXPECT_EQ(testsupport::readFile(ziel), "6.04 neu");
}

// The 3D preview beside the template asks before it replaces a write-protected one, as the
// template does: "Nein" keeps it (the template is saved all the same), "Ja" replaces it and it
// stays write-protected. A link planted at the preview's name is replaced, never written through.
TEST_F(Hauptfenster, AWriteProtectedPreviewIsReplacedOnlyAfterYes)
{
    f->Form_Load("");
    const std::string ziel = datei("Garten.wiv"), vorschau = datei("Garten.aco");
    testsupport::writeFile(vorschau, "alt");
    fs::permissions(vorschau, fs::perms::owner_read | fs::perms::group_read);
    speichernGelingt = true;

    speicherorte = {ziel};
    ueberschreiben = {true, false};
    EXPECT_TRUE(f->VorlageSichern());
    ASSERT_EQ(fragen.size(), 2u); // the file at the preview's name, then its protection
    EXPECT_NE(fragen[1].find("'Garten.aco' ist schreibgeschützt"), std::string::npos) << fragen[1];
    EXPECT_EQ(testsupport::readFile(ziel), "6.04 neu");
    EXPECT_EQ(testsupport::readFile(vorschau), "alt");

    fragen.clear();
    speicherorte = {ziel};
    ueberschreiben = {true, true};
    EXPECT_TRUE(f->VorlageSichern());
    EXPECT_EQ(fragen.size(), 2u); // the template exists; the preview is write-protected
    EXPECT_EQ(testsupport::readFile(vorschau).substr(0, 4), "glTF");
    EXPECT_EQ(testsupport::rechte(vorschau), fs::perms::owner_read | fs::perms::group_read);

    fs::remove(vorschau);
    fragen.clear();
    const testsupport::Linkfalle falle({vorschau});
    speicherorte = {ziel};
    ueberschreiben = {true};
    EXPECT_TRUE(f->VorlageSichern());
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_TRUE(falle.unberuehrt());
    EXPECT_EQ(testsupport::readFile(vorschau).substr(0, 4), "glTF");
    EXPECT_FALSE(fs::is_symlink(vorschau));
}

// A template saved beside a file of its preview's name (an earlier export, say) asks first, with
// a question naming both files: "Nein" keeps that file and writes nothing, "Ja" puts the preview
// there. Saved again, the template and its preview are asked about in one question.
TEST_F(Hauptfenster, ATemplateBesideAFileOfItsPreviewsNameAsksBeforeReplacingIt)
{
    f->Form_Load("");
    const std::string ziel = datei("Ziel.wiv"), vorschau = datei("Ziel.aco");
    speichernGelingt = true;
    const struct {
        const char* fall;
        bool ja;
    } faelle[] = {{"Nein", false}, {"Ja", true}, {"wieder gespeichert", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        fragen.clear();
        testsupport::writeFile(vorschau, "Export");
        speicherorte = {datei("Ziel")};
        ueberschreiben = {fall.ja};
        EXPECT_EQ(f->VorlageSichern(), fall.ja);
        ASSERT_EQ(fragen.size(), 1u);
        for (const char* name : {"'Ziel.aco'", "'Ziel.wiv'"}) EXPECT_NE(fragen[0].find(name), std::string::npos) << fragen[0];
        if (fall.ja) {
            EXPECT_EQ(testsupport::readFile(ziel), "6.04 neu");
            EXPECT_EQ(testsupport::readFile(vorschau).substr(0, 4), "glTF");
        } else {
            EXPECT_EQ(testsupport::readFile(vorschau), "Export");
            EXPECT_FALSE(fs::exists(ziel));
            EXPECT_TRUE(gespeichert.empty());
        }
    }
}

// --- the 3D view --------------------------------------------------------------------------------------

TEST_F(Hauptfenster, MouseTurnsMovesAndZoomsTheViewAndActivationBringsTheStoredCameraBack)
{
    f->Form_Load("");
    f->resize(1280, 800);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    O2CPlayerView* view = f->Preview1;
    const QPoint mitte = view->rect().center();
    struct Kamera {
        Vec3 ziel, auge;
    };
    const auto kamera = [&] {
        float px, py, pz, ex, ey, ez, tanw;
        bool par;
        f->Player().GetCamera(px, py, pz, ex, ey, ez, tanw, par);
        return Kamera{{px, py, pz}, {ex, ey, ez}};
    };
    const auto abstand = [](const Vec3& a, const Vec3& b) { return (a - b).length(); };
    const auto ziehen = [&](Qt::MouseButton knopf, Qt::KeyboardModifiers tasten) {
        QTest::mousePress(view, knopf, tasten, mitte);
        for (int i = 1; i <= 5; ++i) {
            QMouseEvent bewegt(QEvent::MouseMove, QPointF(mitte + QPoint(12 * i, 6 * i)), view->mapToGlobal(QPointF(mitte + QPoint(12 * i, 6 * i))),
                               Qt::NoButton, knopf, tasten);
            QApplication::sendEvent(view, &bewegt);
        }
        QTest::mouseRelease(view, knopf, tasten, mitte + QPoint(60, 30));
    };

    // Turning keeps the reference point and moves the eye around it at the same distance; the
    // view is drawn once for the move.
    Kamera vorher = kamera();
    EXPECT_EQ(testsupport::bilderFuer(*view, [&] { ziehen(Qt::LeftButton, Qt::NoModifier); }), 1u);
    Kamera nachher = kamera();
    EXPECT_LT(abstand(vorher.ziel, nachher.ziel), 1e-4);
    EXPECT_GT(abstand(vorher.auge, nachher.auge), 0.1);
    EXPECT_NEAR(abstand(nachher.auge, nachher.ziel), abstand(vorher.auge, vorher.ziel), 1e-3);
    view->grabView().save(testsupport::ablage("hauptfenster_gedreht.png"));

    // Moving shifts eye and reference point alike.
    vorher = nachher;
    ziehen(Qt::RightButton, Qt::NoModifier);
    nachher = kamera();
    EXPECT_GT(abstand(vorher.ziel, nachher.ziel), 0.01);
    EXPECT_NEAR(abstand(nachher.auge, nachher.ziel), abstand(vorher.auge, vorher.ziel), 1e-3);

    // The wheel comes nearer.
    vorher = nachher;
    QWheelEvent rad(QPointF(mitte), view->mapToGlobal(QPointF(mitte)), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &rad);
    nachher = kamera();
    EXPECT_LT(abstand(nachher.auge, nachher.ziel), abstand(vorher.auge, vorher.ziel) - 0.01);

    // Becoming the active window again shows the model's stored camera.
    f->Form_Activate();
    EXPECT_FLOAT_EQ(kamera().auge.x, 2.2f);
    EXPECT_FLOAT_EQ(kamera().auge.y, -9.9f);
    view->grabView().save(testsupport::ablage("hauptfenster_start.png"));
}

// A width typed into the segment panel rebuilds the segment, refills the panel, marks the segment
// and draws the dimension lines anew: the view shows all of it in one frame.
TEST_F(Hauptfenster, AWidthTypedIntoThePanelDrawsTheViewOnce)
{
    f->Form_Load("");
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    QLineEdit* breite = f->Segmentpanel->Text(8);
    ASSERT_TRUE(breite && breite->isEnabled());
    const double vorher = w().Segmente.Item(1)->Breite;
    const auto bilder = testsupport::bilderFuer(*f->Preview1, [&] {
        breite->setFocus();
        breite->selectAll();
        QTest::keyClick(breite, Qt::Key_Backspace);
        QTest::keyClicks(breite, QString::number(std::lround(vorher * 1000) + 250));
        QTest::keyClick(breite, Qt::Key_Return);
    });
    EXPECT_NEAR(w().Segmente.Item(1)->Breite, vorher + 0.25, 1e-9);
    EXPECT_EQ(bilder, 1u);
}

TEST_F(Hauptfenster, AddingOrDeletingASegmentMakesClosingAsk)
{
    struct Fall {
        const char* name;
        std::function<void(CWintergarten&)> aenderung;
    };
    const std::vector<Fall> faelle = {
        {"hinzufügen", [](CWintergarten& m) { m.SegmentHinzufuegen("rechts", "1. Grundmodell"); }},
        {"löschen", [](CWintergarten& m) { m.SegmentLoeschen("rechts"); }},
        {"letztes löschen", [](CWintergarten& m) { m.SegmentLoeschen("links"); }},
    };
    f->Form_Load("");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f->Umgebung().SpeichernNichtNachfragen = true;
        fall.aenderung(w());
        EXPECT_FALSE(f->SpeichernNichtNachfragen());
    }
    EXPECT_EQ(w().Segmente.Count(), 0);
}

// --- picking -----------------------------------------------------------------------------------------

TEST_F(Hauptfenster, ClickPicksNodeSpheresOnlyInAPointPickingMode)
{
    f->Form_Load("");
    f->show();
    const auto ids = f->Player().ObjectIds();
    ASSERT_GE(ids.size(), 2u);
    const std::int32_t a = ids[0], b = ids[1];
    f->Punktwahl.KnotenKugeln = {Knotenpunkt{a, 3, 1, w().Segmente.Item(1), false, 1, 2, 3}, Knotenpunkt{b, 4, 1, {}, false, 0, 0, 0}};
    const auto farbe = [&](std::int32_t id) {
        f->Player().CurrentObject(id);
        std::int32_t c = 0, c2 = 0, fl = 0;
        float x1, x2, x3, t;
        f->Player().GetMaterial(f->Player().GetMaterialCount() - 1, c, c2, x1, x2, x3, t, fl);
        return std::pair{c, c2};
    };
    const auto farbeVorher = farbe(a);

    f->Preview1_ObjectClicked(a); // standard mode: nothing
    EXPECT_FALSE(f->Punktwahl.KnotenKugeln[0].Markiert);
    EXPECT_EQ(farbe(a), farbeVorher);

    f->FrameBalkonplatte->show();
    f->Preview1_ObjectClicked(0); // nothing hit
    f->Preview1_ObjectClicked(a);
    f->Preview1_ObjectClicked(a); // a red sphere is not picked twice
    EXPECT_EQ(f->Label60->text(), "1");
    ASSERT_EQ(f->Punktwahl.AusgewaehlteKnoten.size(), 1u);
    EXPECT_EQ(f->Punktwahl.AusgewaehlteKnoten[0].ID, a);
    EXPECT_EQ(f->Punktwahl.AusgewaehlteKnoten[0].PunktIndex, 3);
    EXPECT_TRUE(f->Punktwahl.AusgewaehlteKnoten[0].Markiert);
    EXPECT_EQ(f->Punktwahl.AusgewaehlteKnoten[0].Segment.lock(), w().Segmente.Item(1));
    EXPECT_EQ(farbe(a), (std::pair{255, 255}));
    f->Preview1_ObjectClicked(b);
    EXPECT_EQ(f->Label60->text(), "2");
    EXPECT_EQ(f->Punktwahl.AusgewaehlteKnoten.size(), 2u);

    // A full free facade refuses every further click.
    f->FrameBalkonplatte->hide();
    f->FrameFreieFassade->show();
    f->Punktwahl.ZaehlerFreieFassade = 9;
    f->Preview1_ObjectClicked(ids[2]);
    EXPECT_EQ(meldungen.back(), "Maximal 9 Punkte möglich");
    EXPECT_EQ(f->Punktwahl.AusgewaehlteKnoten.size(), 2u);
}

TEST_F(Hauptfenster, AFailingStartStepIsReportedAndTheOthersStillRun)
{
    f->Dienste().NeuerVorgang = [] { throw TalvError(3021, "Keine Verbindung zur Auftragsdatenbank", "NeuerVorgang"); };
    ladenGelingt = false; // the template brings no offer, so the start makes one
    f->Form_Load("/Vorlagen/Garten.wiv");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Keine Verbindung zur Auftragsdatenbank"), std::string::npos) << meldungen[0];
    EXPECT_EQ(w().Segmente.Count(), 1);
    EXPECT_EQ(geladen, std::vector<std::string>{"/Vorlagen/Garten.wiv"});
    EXPECT_TRUE(f->SpeichernNichtNachfragen()); // the steps after it ran
}

TEST_F(Hauptfenster, OpenAsksFirstAndLoadsTheChosenTemplate)
{
    f->Form_Load("");
    f->Fortschritt().Verzoegerung = {}; // the open shows its progress however quick it is
    std::vector<std::string> ordnerGefragt;
    std::optional<std::string> wahl = datei("Haus am See.wiv");
    f->Dienste().VorlageWaehlen = [&](const std::string& o) {
        ordnerGefragt.push_back(o);
        return wahl;
    };
    f->ModellGeaendert();
    antworten = {Antwort::Abbrechen};
    f->Oeffnen();
    EXPECT_TRUE(ordnerGefragt.empty()); // cancelled before the file was chosen
    EXPECT_FALSE(f->Refreshen);

    antworten = {Antwort::Nein};
    wahl.reset();
    f->Oeffnen(); // no file chosen: nothing loaded, the model stays changed
    EXPECT_EQ(ordnerGefragt.size(), 1u);
    EXPECT_TRUE(geladen.empty());
    EXPECT_FALSE(f->SpeichernNichtNachfragen());

    antworten = {Antwort::Nein};
    wahl = datei("Haus am See.wiv");
    f->Oeffnen();
    EXPECT_EQ(geladen, std::vector<std::string>{datei("Haus am See.wiv")});
    EXPECT_TRUE(f->Refreshen);
    EXPECT_EQ(titel(), "Talvenor     [Haus am See.wiv]");
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
    ASSERT_EQ(w().Segmente.Count(), 1);
    EXPECT_GT(w().Segmente.Item(1)->Einzelteile.Count(), 0); // rebuilt into the view
    const auto* fortschritt = f->findChild<frmFortschritt*>(); // the open showed its progress
    ASSERT_NE(fortschritt, nullptr);
    EXPECT_FALSE(fortschritt->isVisible());
}

TEST_F(Hauptfenster, BoundingBoxFollowsTheChosenObjectAndAStartedDragRemovesIt)
{
    f->Form_Load("");
    const std::int32_t teil = f->Player().ObjectIds().front();
    f->SetBoundingBox(teil);
    const std::int32_t box = f->Umgebung().ID_BoundingBox;
    ASSERT_GT(box, 0);
    EXPECT_TRUE(f->Player().ObjectVisible(box));
    EXPECT_EQ(f->Player().CurrentObject(), teil); // the chosen object stays current
    f->SetBoundingBox(teil);                      // one box at a time
    EXPECT_FALSE(f->Player().ObjectExists(box));
    f->Preview1_ObjectMoved(teil, 0);
    EXPECT_EQ(f->Umgebung().ID_BoundingBox, 0);
    EXPECT_EQ(f->Player().CurrentObject(), teil);
}

// A save is long work on a large conservatory: past the delay (here none, the machine need not be
// slow) it shows its progress, named as a save, the bar to its end, and the window is gone
// before the message that the conservatory was saved.
TEST_F(Hauptfenster, SaveShowsItsProgress)
{
    f->Form_Load("");
    f->Fortschritt().Verzoegerung = {};
    struct Fortschrittsfenster : QObject {
        std::vector<std::string> texte;
        int wertBeimSchliessen = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (auto* fenster = qobject_cast<frmFortschritt*>(o)) {
                if (e->type() == QEvent::Show) texte.push_back(fenster->Label1->text().toStdString());
                if (e->type() == QEvent::Hide) wertBeimSchliessen = fenster->ProgressBar1->value();
            }
            return false;
        }
    } fenster;
    qApp->installEventFilter(&fenster);
    bool fortschrittBeiDerMeldung = true;
    Meldung::SetzeHandler([&](const std::string& t, const std::string&, Meldung::Art) {
        meldungen.push_back(t);
        const auto* fortschritt = f->findChild<frmFortschritt*>();
        fortschrittBeiDerMeldung = fortschritt && fortschritt->isVisible();
    });
    speicherorte = {datei("Garten.wiv")};
    EXPECT_TRUE(f->VorlageSichern());
    qApp->removeEventFilter(&fenster);
    EXPECT_EQ(fenster.texte, std::vector<std::string>{"Wintergarten wird gespeichert:"});
    EXPECT_EQ(fenster.wertBeimSchliessen, 100);
    ASSERT_EQ(meldungen, std::vector<std::string>{"Wintergarten wurde gespeichert."});
    EXPECT_FALSE(fortschrittBeiDerMeldung);
}
