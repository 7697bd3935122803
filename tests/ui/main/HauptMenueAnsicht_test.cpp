// The view commands on a headless scene: named viewpoints in both projections, the projection
// switch, the red marking on both tabs, symbols, background colour and picture, and the manual.
#include "HauptMenueTestumgebung.h"

#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/Markierungsschalter.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "support/TestSupport.h"
#include "ui/main/Ansichtsbefehle.h"

#include <QImage>
#include <QRegularExpression>
#include <QString>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using Funktionen::Ausdehnung;

// Checks the view commands of Ansichtsbefehle and Markierungsschalter on a headless scene. Each
// fixture test runs a command on the fixture's conservatory wg and its player, then reads the
// result back through kamera(), the player's object ids and the model's flags. The camera is read
// as seven values plus a projection flag, so several tests set it by hand first and compare all
// seven afterwards to show that a command kept it. The marking tests swap the current
// ModellUmgebung to choose which tab's marking the switch acts on. The two Handbuch tests need no
// scene: one points ProgrammPfad at a temporary folder, the other walks the manual's pages in the
// source tree.
class Ansichtsbefehl : public HauptMenueSzene {};

// A named viewpoint and a check of the camera against the parts' box; the check tests only on
// which side of the box the eye stands, not its exact place.
struct Standpunkt {
    const char* ansicht;
    // Where the eye must stand against the box of all parts.
    std::function<bool(const HauptMenueSzene::Kamera&, const Ausdehnung&)> richtig;
};

TEST_F(Ansichtsbefehl, BenannteStandpunkteSehenVonIhrerSeiteInDerGewaehltenProjektion)
{
    // For "vorne" the eye's y (werte[4]) must lie below Ymin and its x must equal the reference
    // point's x, so the eye looks straight along y at the parts.
    const Ausdehnung box = Funktionen::TeileBox(Szene());
    ASSERT_FALSE(box.Leer());
    // Camera values: 0-2 reference point, 3-5 eye point.
    const std::vector<Standpunkt> faelle = {
        {"vorne", [](const auto& k, const auto& b) { return k.werte[4] < b.Ymin && k.werte[3] == k.werte[0]; }},
        {"hinten", [](const auto& k, const auto& b) { return k.werte[4] > b.Ymax && k.werte[3] == k.werte[0]; }},
        {"links", [](const auto& k, const auto& b) { return k.werte[3] < b.Xmin; }},
        {"rechts", [](const auto& k, const auto& b) { return k.werte[3] > b.Xmax; }},
        {"oben", [](const auto& k, const auto& b) { return k.werte[5] > b.Zmax && k.werte[3] == k.werte[0]; }},
    };
    // The same five viewpoints run in both projections, with the projection set first, so each
    // viewpoint must also keep the chosen projection (k.par).
    for (const bool parallel : {false, true}) {
        Ansichtsbefehle::Projektion(*wg, parallel);
        for (const auto& f : faelle) {
            Ansichtsbefehle::Betrachterstandpunkt(player, f.ansicht);
            const auto k = kamera();
            EXPECT_TRUE(f.richtig(k, box)) << f.ansicht << (parallel ? " parallel" : " zentral");
            EXPECT_EQ(k.par, parallel) << f.ansicht;
            // Every named viewpoint must leave the seventh camera value above zero.
            EXPECT_GT(k.werte[6], 0.0f) << f.ansicht;
        }
        // The overview is always seen in perspective, from the front left and above.
        Ansichtsbefehle::Betrachterstandpunkt(player, "");
        const auto k = kamera();
        EXPECT_FALSE(k.par);
        EXPECT_LT(k.werte[4], box.Ymin);
        EXPECT_GT(k.werte[5], box.Zmax);
    }
    // The viewpoint commands must leave a positive Auswertbreite in the scene values.
    EXPECT_GT(wg->Szenenwerte.Auswertbreite, 0.0);
}

TEST_F(Ansichtsbefehl, ProjektionWechseltNurDieProjektionUndMerktSichDieWahl)
{
    // Distinct camera values, so any value the projection switch changes shows up in the
    // comparison below.
    player.SetCamera(1.5f, -0.5f, 0.8f, 6.0f, -9.0f, 4.0f, 0.6f, false);
    // Set to true so that the last check can show the switch cleared it, marking the model as
    // changed.
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    // True comes first against the camera's false, so each pass changes the projection.
    for (const bool parallel : {true, false}) {
        Ansichtsbefehle::Projektion(*wg, parallel);
        const auto k = kamera();
        EXPECT_EQ(k.werte, (std::array<float, 7>{1.5f, -0.5f, 0.8f, 6.0f, -9.0f, 4.0f, 0.6f}));
        EXPECT_EQ(k.par, parallel);
        EXPECT_EQ(wg->Parallelperspektive, parallel);
        EXPECT_EQ(wg->Szenenwerte.par, parallel); // camera set 1, applied after every dialog
        EXPECT_EQ(Ansichtsbefehle::AktuellerZustand().parallel, parallel);
    }
    EXPECT_FALSE(ModellUmgebung::Aktuell().SpeichernNichtNachfragen); // templates carry the choice
}

TEST_F(Ansichtsbefehl, MarkierungAufDemSegmenttabAusUndWiederAn)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    // The id is kept so that, after switching back on, the marking can be shown to be a newly
    // drawn object, not the old one shown again.
    const std::int32_t vorher = wg->ID_Markierung;
    ASSERT_TRUE(player.ObjectExists(vorher));

    Markierungsschalter::MarkierungAnAus(*wg, umgebung, player);
    EXPECT_FALSE(player.ObjectExists(vorher));
    EXPECT_TRUE(umgebung.MarkierungVersteckt);
    EXPECT_TRUE(Ansichtsbefehle::AktuellerZustand().markierungVersteckt);

    Markierungsschalter::MarkierungAnAus(*wg, umgebung, player);
    EXPECT_TRUE(player.ObjectExists(wg->ID_Markierung));
    EXPECT_NE(wg->ID_Markierung, vorher);
    EXPECT_FALSE(umgebung.MarkierungVersteckt);
}

// The window with the tab "Unterbauten" shown.
class UnterbautenTab : public ModellUmgebung {
public:
    // With this tab the switch acts on the marked facade element instead of the segment marking.
    bool SegmenteTabAktiv() const override { return false; }
};

TEST_F(Ansichtsbefehl, MarkierungAufDemUnterbautentabZeichnetDasElementNeu)
{
    auto tab = std::make_shared<UnterbautenTab>();
    ModellUmgebung::Setzen(tab);
    const auto segment = wg->Segmente.Item(1);
    ASSERT_GE(segment->Fassaden.Count(), 1);
    const auto element = segment->Fassaden.Item(1)->Fassadenelemente.Item(1);
    // The segment marking is removed first, so the last check can show that the switch leaves it
    // undrawn.
    wg->LoescheMarkierung();
    tab->MarkiertesFassadenelement = element;
    // The drawn element marking's id is stored on the tab, where the switch looks for it.
    tab->ID_MarkiertesFassadenelement = element->MarkierungDarstellen();
    const std::int32_t vorher = tab->ID_MarkiertesFassadenelement;
    ASSERT_TRUE(player.ObjectExists(vorher));

    Markierungsschalter::MarkierungAnAus(*wg, *tab, player);
    EXPECT_FALSE(player.ObjectExists(vorher));
    // Hiding deletes the object and clears the stored id to 0.
    EXPECT_EQ(tab->ID_MarkiertesFassadenelement, 0);
    EXPECT_TRUE(tab->MarkierungVersteckt);

    Markierungsschalter::MarkierungAnAus(*wg, *tab, player);
    EXPECT_TRUE(player.ObjectExists(tab->ID_MarkiertesFassadenelement));
    EXPECT_NE(tab->ID_MarkiertesFassadenelement, vorher);
    EXPECT_FALSE(tab->MarkierungVersteckt);
    EXPECT_FALSE(player.ObjectExists(wg->ID_Markierung)); // the segment stays unmarked
}

TEST_F(Ansichtsbefehl, SymboleUndMarkierungRuhenImEinrichtungsmodus)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    const auto objekte = player.ObjectIds();
    // In setup mode both switches must change no flag and leave the player's object ids exactly as
    // they were.
    Szene().EinrichtungsModus = true;
    Ansichtsbefehle::SymboleAnAus(*wg);
    Markierungsschalter::MarkierungAnAus(*wg, umgebung, player);
    EXPECT_FALSE(wg->SymboleVersteckt);
    EXPECT_FALSE(umgebung.MarkierungVersteckt);
    EXPECT_EQ(player.ObjectIds(), objekte);

    // Out of it, the symbol switch flips and rebuilds the whole scene.
    Szene().EinrichtungsModus = false;
    Ansichtsbefehle::SymboleAnAus(*wg);
    EXPECT_TRUE(wg->SymboleVersteckt);
    EXPECT_FALSE(Ansichtsbefehle::AktuellerZustand().symboleGezeigt);
    const auto neu = player.ObjectIds();
    ASSERT_FALSE(neu.empty());
    // The first id of the new list lies above the last id of the old one, so the rebuild left none
    // of the old objects in place.
    EXPECT_GT(neu.front(), objekte.back()); // every object is new
}

TEST_F(Ansichtsbefehl, HintergrundfarbeKommtAusDerAnsichtInsModell)
{
    // The camera is set only to show that the colour command leaves it untouched.
    player.SetCamera(1, 2, 3, 4, 5, 6, 0.5f, false);
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    // The colour reaches both the player and the model's Hintergrundfarbe.
    Ansichtsbefehle::HintergrundfarbeSetzen(player, *wg, 0x336699);
    EXPECT_EQ(player.BackColor(), 0x336699);
    EXPECT_EQ(wg->Hintergrundfarbe, player.BackColor());
    EXPECT_EQ(kamera().werte, (std::array<float, 7>{1, 2, 3, 4, 5, 6, 0.5f}));
    EXPECT_FALSE(ModellUmgebung::Aktuell().SpeichernNichtNachfragen);
}

TEST_F(Ansichtsbefehl, HintergrundbildSetzenUndEntfernen)
{
    testsupport::TempDir ordner;
    const std::string bild = (ordner / "Garten.bmp").string();
    QImage farbig(40, 20, QImage::Format_RGB32);
    farbig.fill(Qt::darkGreen);
    ASSERT_TRUE(farbig.save(QString::fromStdString(bild)));
    // A parallel camera, so the last checks can show that setting and removing the picture keep
    // both the camera values and the projection.
    player.SetCamera(1, 2, 3, 4, 5, 6, 0.5f, true);

    std::vector<std::string> angepasst;
    // Collects every path the command hands over for fitting the view, one entry per call.
    const auto anpassen = [&](const std::string& d) { angepasst.push_back(d); };
    Ansichtsbefehle::HintergrundbildSetzen(player, *wg, bild, anpassen);
    EXPECT_EQ(player.BackPicMode(), 1);
    EXPECT_EQ(player.BackPictureURL(), bild);
    EXPECT_TRUE(player.backPicture());
    EXPECT_EQ(wg->Hintergrundbildname, bild);

    // An empty path removes the picture from both the player and the model.
    Ansichtsbefehle::HintergrundbildSetzen(player, *wg, "", anpassen);
    EXPECT_EQ(player.BackPictureURL(), "");
    EXPECT_FALSE(player.backPicture());
    EXPECT_EQ(wg->Hintergrundbildname, "");
    EXPECT_EQ(angepasst, (std::vector<std::string>{bild, ""})); // the view fits itself each time
    // Redrawing must be switched on again after the picture changes.
    EXPECT_TRUE(player.RedrawEnabled());
    const auto k = kamera();
    EXPECT_EQ(k.werte, (std::array<float, 7>{1, 2, 3, 4, 5, 6, 0.5f}));
    EXPECT_TRUE(k.par);
}

TEST(Handbuch, WirdImProgrammordnerOhneRuecksichtAufGrossschreibungGefunden)
{
    testsupport::TempDir programm;
    testsupport::writeFile(programm / "handbuch/Index.HTML", "<html></html>");
    // The path is restored before any check, so a failed comparison does not leave later tests
    // with the temporary folder.
    const std::string alt = TALVDeklarationen::ProgrammPfad;
    TALVDeklarationen::ProgrammPfad = programm.str();
    const std::string datei = Ansichtsbefehle::HandbuchDatei();
    TALVDeklarationen::ProgrammPfad = alt;
    // The page is written as "Index.HTML" and must be found under that spelling, not under a fixed
    // lower-case name.
    EXPECT_EQ(datei, (programm / "handbuch/Index.HTML").string());
}

// Every page of the shipped manual links only to pages, pictures and anchors that exist, and
// names its style sheet.
TEST(Handbuch, VerweiseFuehrenNurZuVorhandenenZielen)
{
    const std::filesystem::path ordner = testsupport::sourcePath("data/Handbuch");
    ASSERT_TRUE(std::filesystem::exists(ordner / "index.html"));
    // verweis captures each href or src value, anker each id attribute of a target page.
    const QRegularExpression verweis(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    const QRegularExpression anker(QStringLiteral(R"re(id="([^"]*)")re"));
    int seiten = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
        if (eintrag.path().extension() != ".html") continue;
        ++seiten;
        const QString text = QString::fromStdString(testsupport::readFile(eintrag.path()));
        EXPECT_TRUE(text.contains(QStringLiteral("stylesheet"))) << eintrag.path();
        for (auto it = verweis.globalMatch(text); it.hasNext();) {
            const QString ziel = it.next().captured(1);
            // Links starting with http lead outside the manual and are not checked.
            if (ziel.startsWith(QStringLiteral("http"))) continue;
            // "seite.html#teil" splits into datei "seite.html" and marke "teil"; "#teil" leaves
            // datei empty, which means the page itself.
            const QString datei = ziel.section(QLatin1Char('#'), 0, 0);
            const QString marke = ziel.section(QLatin1Char('#'), 1);
            const auto pfad = datei.isEmpty() ? eintrag.path() : ordner / datei.toStdString();
            // ASSERT stops the test at the first missing target, since its anchors cannot be read.
            ASSERT_TRUE(std::filesystem::exists(pfad)) << ziel.toStdString() << " in " << eintrag.path();
            if (marke.isEmpty()) continue;
            // The ids are gathered anew for each link with an anchor, from the page the link
            // points to.
            std::set<QString> ids;
            const QString zieltext = QString::fromStdString(testsupport::readFile(pfad));
            for (auto a = anker.globalMatch(zieltext); a.hasNext();) ids.insert(a.next().captured(1));
            EXPECT_TRUE(ids.count(marke)) << ziel.toStdString() << " in " << eintrag.path();
        }
    }
    // At least one page must have been read, so an empty folder cannot pass.
    EXPECT_GE(seiten, 1);
}

} // namespace
