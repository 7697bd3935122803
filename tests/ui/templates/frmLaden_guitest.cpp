// The template browser on folders of templates written by the program: listing and preview,
// opening, an empty folder, deleting with the preview and the offer data, a damaged header,
// and every way of closing without opening.
#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/common/Einhaengepunkte.h"
#include "platform/common/TalvError.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "platform/playerview/O2CPlayerView.h"
#include "platform/registry/TempRegistryStore.h"
#include "scene/SzenenZustand.h"
#include "support/ModalerDialog.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"
#include "templates/VorlagenTestumgebung.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/Vorlagenloeschung.h"
#include "ui/templates/frmLaden.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

const std::string belegtText = "Die Datenbank 'Auftragsdaten.mdb' ist gesperrt: Ein anderes Programm benutzt sie "
                               "gerade. Schließen Sie das andere Programm oder warten Sie, bis es fertig ist, und "
                               "versuchen Sie es dann erneut.";

// Records what the browser asks of the offers; the offers in fremd belong to other templates.
// While the database is held (belegtBeim…) the question raises as the database does; waehrendDesWartens
// runs while a delete waits for the database, as another program may act then.
struct AngeboteProtokoll : VorlagenAngebote {
    std::vector<std::int32_t> uebernommen, geloescht;
    std::set<std::int32_t> fremd;
    bool belegtBeimNachsehen = false, belegtBeimLoeschen = false;
    std::function<void()> waehrendDesWartens, nachDemLoeschen;
    bool VorgangsdatenLoeschenWenn(std::int32_t id, const std::function<bool()>& nochLoeschen) override
    {
        if (waehrendDesWartens) waehrendDesWartens();
        const bool geloescht = VorlagenAngebote::VorgangsdatenLoeschenWenn(id, nochLoeschen);
        if (nachDemLoeschen) nachDemLoeschen();
        return geloescht;
    }
    std::int32_t VorlagenangebotUebernehmen(std::int32_t id, const std::string&) override
    {
        uebernommen.push_back(id);
        return 0;
    }
    void VorgangsdatenLoeschen(std::int32_t id) override
    {
        if (belegtBeimLoeschen) throw TalvError(TalvErrorNr::DatenbankBelegt, belegtText);
        geloescht.push_back(id);
    }
    bool GehoertZurVorlage(std::int32_t id, const std::string&) override
    {
        if (belegtBeimNachsehen) throw TalvError(TalvErrorNr::DatenbankBelegt, belegtText);
        return !fremd.count(id);
    }
};

// Answers the questions the browser asks, in turn, by the caption of a button, and keeps their
// texts. A question beyond the answers given is a failure and is answered "Nein".
class Beantworter {
public:
    explicit Beantworter(std::vector<QString> antworten) : antworten_(std::move(antworten))
    {
        QObject::connect(&takt_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            fragen.push_back(box->text().toStdString());
            QString antwort = QStringLiteral("Nein");
            if (antworten_.empty()) ADD_FAILURE() << "unexpected question: " << fragen.back();
            else antwort = antworten_.front(), antworten_.erase(antworten_.begin());
            for (QAbstractButton* b : box->buttons())
                if (testsupport::beschriftung(*b) == antwort) return b->click();
            ADD_FAILURE() << "no button " << antwort.toStdString();
            box->reject();
        });
        takt_.start(20);
    }
    std::vector<std::string> fragen;

private:
    std::vector<QString> antworten_;
    QTimer takt_;
};

// Saves a picture of the window when TALV_DIALOGBILDER names a folder, to look at the layout.
void bildSpeichern(QWidget* w, const char* name)
{
    const QByteArray ordner = qgetenv("TALV_DIALOGBILDER");
    if (ordner.isEmpty()) return;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    w->grab().save(QString::fromUtf8(ordner) + "/dlg_" + name + ".png");
}

// A small house as the preview object: a box under a gabled roof, seen from the front left.
void vorschauSchreiben(const std::string& vorlage)
{
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    konstruktor.SetPlayer(player);
    auto flaeche = konstruktor.NewArea();
    auto wand = konstruktor.NewMaterial();
    wand->SetColor(0x3C78B4);
    auto dach = konstruktor.NewMaterial();
    dach->SetColor(0x2030A0);
    const float x[] = {0, 3, 3, 0}, y[] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i) { // walls
        const int j = (i + 1) % 4;
        flaeche->SetVertex(0, x[i], y[i], 0, 0, 0);
        flaeche->SetVertex(1, x[j], y[j], 0, 1, 0);
        flaeche->SetVertex(2, x[j], y[j], 2, 1, 1);
        flaeche->SetVertex(3, x[i], y[i], 2, 0, 1);
        flaeche->AddQuad(15, wand, "");
    }
    for (float seite : {0.f, 2.f}) { // roof
        flaeche->SetVertex(0, 0, seite, 2, 0, 0);
        flaeche->SetVertex(1, 3, seite, 2, 1, 0);
        flaeche->SetVertex(2, 3, 1, 3, 1, 1);
        flaeche->SetVertex(3, 0, 1, 3, 0, 1);
        flaeche->AddQuad(15, dach, "");
    }
    flaeche->CreateObject("Haus", 0);
    player.SetCamera(1.5f, 1, 1.3f, -4, -6, 4, 0.5f, false);
    ASSERT_EQ(Serialisierung::VorschauSpeichern(vorlage, player), "");
}

class Vorlagenbrowser : public VorlagenTest {
protected:
    void SetUp() override
    {
        VorlagenTest::SetUp();
        TALVDeklarationen::IDAngebot = 0;
        angebote = std::make_shared<AngeboteProtokoll>();
        VorlagenAngebote::Setzen(angebote);
        vorlage("Haus Berg.wiv", "Berg", 17);
        vorschauSchreiben((ordner / "Haus Berg.wiv").string());
        vorlage("Terrasse.wiv", "Terrasse", 23);
    }
    void TearDown() override
    {
        VorlagenTest::TearDown();
        SzenenZustandZuruecksetzen();
    }

    // A template of an empty conservatory whose customer is kunde and whose offer is idAngebot.
    std::string vorlage(const std::string& name, const std::string& kunde, std::int32_t idAngebot,
                        const TempDir* in = nullptr, bool parallel = false)
    {
        CWintergarten wg;
        wg.Kun_Name = kunde;
        wg.Parallelperspektive = parallel;
        wg.Hintergrundfarbe = 0x102030;
        const std::string pfad = ((in ? *in : ordner) / name).string();
        EXPECT_EQ(Serialisierung::VorlageDateiSchreiben(pfad, wg, idAngebot), "");
        return pfad;
    }

    // Shows the browser through the Open command's call and runs aktion once it is on screen;
    // returns what the main window is told. A browser that aktion leaves open fails the test.
    bool zeigen(const std::string& start, const std::function<void(frmLaden&)>& aktion, QWidget* besitzer = nullptr,
                const LadenHauptfenster& hauptfenster = {})
    {
        QTimer::singleShot(0, [aktion] {
            auto* fenster = qobject_cast<frmLaden*>(QApplication::activeModalWidget());
            ASSERT_NE(fenster, nullptr);
            aktion(*fenster);
            if (QApplication::activeModalWidget() == fenster) {
                ADD_FAILURE() << "browser left open";
                fenster->Command3->click();
            }
        });
        return frmLaden::Zeigen(besitzer, start, hauptfenster);
    }

    static std::vector<std::string> eintraege(const frmLaden& f)
    {
        std::vector<std::string> namen;
        for (int i = 0; i < f.File1->count(); ++i) namen.push_back(f.File1->item(i)->text().toStdString());
        return namen;
    }

    TempRegistryStore registry;
    TempDir ordner;
    std::shared_ptr<AngeboteProtokoll> angebote;
};

using Namen = std::vector<std::string>;

TEST_F(Vorlagenbrowser, ListsTheTemplatesAndPreviewsOnlyWhereAnObjectLiesBeside)
{
    testsupport::writeFile(ordner / "Notiz.txt", "keine Vorlage");
    zeigen(ordner.str(), [&](frmLaden& f) {
        EXPECT_EQ(eintraege(f), (Namen{"Haus Berg.wiv", "Terrasse.wiv"}));
        EXPECT_EQ(f.Drive1->currentText(), QDir::rootPath()); // the temporary folder is not below home
        // the first template is selected at once, with its preview
        EXPECT_EQ(f.File1->currentRow(), 0);
        EXPECT_EQ(f.Text1->text(), "Haus Berg.wiv");
        EXPECT_TRUE(f.Preview1->isVisible());
        EXPECT_FALSE(f.Preview1->player().objects().empty());
        EXPECT_TRUE(f.Command1->isEnabled());
        bildSpeichern(&f, "frmLaden");

        f.File1->setCurrentRow(1);
        EXPECT_EQ(f.Text1->text(), "Terrasse.wiv");
        EXPECT_FALSE(f.Preview1->isVisible());
        EXPECT_TRUE(f.Picture1->isVisible());
        EXPECT_EQ(f.Label2->text(), "Vorschau nicht verfügbar");
        bildSpeichern(&f, "frmLaden_ohneVorschau");

        f.File1->setCurrentRow(0);
        EXPECT_TRUE(f.Preview1->isVisible());
        f.Command3->click();
    });
}

// Without a start folder the browser begins in the program's templates folder, and the folder
// list shows what lies below it, not the file system from its root with the folders beside it.
TEST_F(Vorlagenbrowser, StartsInTheProgramsTemplatesFolderAndListsOnlyWhatLiesBelow)
{
    TempDir programm;
    const fs::path vorlagen = programm / "Vorlagen";
    fs::create_directories(vorlagen / "Kunden");
    fs::create_directories(programm / "CMakeFiles");
    vorlage("Haus Tal.wiv", "Tal", 31);
    fs::rename(ordner / "Haus Tal.wiv", vorlagen / "Haus Tal.wiv");
    const std::string alterPfad = TALVDeklarationen::ProgrammPfad;
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    zeigen("", [&](frmLaden& f) {
        EXPECT_EQ(f.File1Pfad().toStdString(), vorlagen.string());
        EXPECT_EQ(eintraege(f), Namen{"Haus Tal.wiv"});
        EXPECT_EQ(f.Drive1->currentText().toStdString(), vorlagen.string());
        EXPECT_EQ(f.Dir1Modell->filePath(f.Dir1->rootIndex()).toStdString(), vorlagen.string());
        // The folder model fills in the background: wait for it, however loaded the machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Dir1Modell->rowCount(f.Dir1->rootIndex()) > 0; }, 10000));
        Namen ordnerliste;
        for (int i = 0; i < f.Dir1Modell->rowCount(f.Dir1->rootIndex()); ++i)
            ordnerliste.push_back(f.Dir1Modell->index(i, 0, f.Dir1->rootIndex()).data().toString().toStdString());
        EXPECT_EQ(ordnerliste, Namen{"Kunden"});
        // the root and the home folder stay starting points to choose
        EXPECT_GE(f.Drive1->findText(QDir::rootPath()), 0);
        bildSpeichern(&f, "frmLaden_Vorlagenordner");
        f.Command3->click();
    });
    TALVDeklarationen::ProgrammPfad = alterPfad;
}

// "Weiter >>" opens the selected template and hands the main view its settings; the folder is
// remembered only when asked, and a remembered folder wins over the start folder next time.
TEST_F(Vorlagenbrowser, WeiterOpensTheTemplateAndRefreshesTheMainWindow)
{
    vorlage("Terrasse.wiv", "Terrasse", 23, nullptr, true);
    QMainWindow haupt;
    auto* tabs = new QTabWidget(&haupt);
    tabs->setObjectName("SSTab1");
    tabs->addTab(new QWidget, "Unterbauten");
    tabs->addTab(new QWidget, "Segmente");
    haupt.setCentralWidget(tabs);
    auto* fluchtpunkt = new QAction("anpassen...", &haupt);
    fluchtpunkt->setObjectName("mnu_Fluchtpunkt");
    O2CPlayer hauptansicht;
    Szene().Preview1 = &hauptansicht;
    std::vector<std::string> gerufen;
    const LadenHauptfenster hauptfenster{[&] { gerufen.push_back("Markierung"); },
                                         [&](const std::string& bild) { gerufen.push_back("Bild:" + bild); }};
    const auto vorher = TALVDeklarationen::Wintergarten;

    for (const bool merken : {false, true}) {
        SCOPED_TRACE(merken);
        gerufen.clear();
        EXPECT_TRUE(zeigen(ordner.str(), [&](frmLaden& f) {
            f.File1->setCurrentRow(1);
            f.Check1->setChecked(merken);
            f.Command1->click();
        }, &haupt, hauptfenster));
        ASSERT_NE(TALVDeklarationen::Wintergarten, vorher);
        EXPECT_EQ(TALVDeklarationen::Wintergarten->Kun_Name, "Terrasse");
        EXPECT_EQ(TALVDeklarationen::VorlageDateiname, "Terrasse.wiv");
        EXPECT_EQ(haupt.windowTitle(), "Talvenor     [Terrasse.wiv]");
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_FALSE(fluchtpunkt->isEnabled()); // the template keeps a parallel view
        EXPECT_EQ(hauptansicht.BackColor(), 0x102030);
        EXPECT_EQ(gerufen, (Namen{"Markierung", "Bild:"}));
        EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Vorlagenpfad", "?"),
                  merken ? ordner.path().string() : "?");
        tabs->setCurrentIndex(0);
    }
    EXPECT_EQ(angebote->uebernommen, (std::vector<std::int32_t>{23, 23}));
    EXPECT_TRUE(meldungen.empty());

    // the remembered folder wins over the start folder while it exists
    TempDir anderer;
    const auto startetIn = [&](const fs::path& erwartet) {
        zeigen(anderer.str(), [&](frmLaden& f) {
            EXPECT_EQ(f.File1Pfad().toStdString(), erwartet.string());
            f.Command3->click();
        });
    };
    startetIn(ordner.path());
    MRegistry::RegistrySchreiben("Talvenor", "Programmeinstellungen", "Vorlagenpfad", (ordner / "weg").string());
    startetIn(anderer.path());
}

// A folder without templates: "Weiter >>" is disabled; its handler, run by a double-click on the
// empty list, closes at once, loads nothing and still asks for a rebuild.
TEST_F(Vorlagenbrowser, EmptyFolderClosesAtOnceAndRefreshes)
{
    TempDir leer;
    const auto vorher = TALVDeklarationen::Wintergarten;
    EXPECT_TRUE(zeigen(leer.str(), [](frmLaden& f) {
        EXPECT_EQ(f.File1->count(), 0);
        EXPECT_FALSE(f.Command1->isEnabled());
        EXPECT_FALSE(f.Preview1->isVisible());
        QTest::mouseDClick(f.File1->viewport(), Qt::LeftButton);
    }));
    EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
    EXPECT_TRUE(angebote->uebernommen.empty());
}

const std::string mitAngebot = "Wollen Sie diese Vorlage wirklich löschen?\n\n"
                               "Mit ihr wird ihr Angebot mit seinen Fenstern aus der Auftragsdatenbank gelöscht.";

TEST_F(Vorlagenbrowser, DeleteRemovesTemplatePreviewAndOfferDataAfterTheQuestion)
{
    Beantworter antworten({"Nein", "Ja", "Ja"});
    zeigen(ordner.str(), [&](frmLaden& f) {
        f.Command4->click(); // "Nein": nothing happens
        EXPECT_EQ(eintraege(f), (Namen{"Haus Berg.wiv", "Terrasse.wiv"}));
        EXPECT_TRUE(angebote->geloescht.empty());

        f.Command4->click();
        EXPECT_FALSE(fs::exists(ordner / "Haus Berg.wiv"));
        EXPECT_FALSE(fs::exists(ordner / "Haus Berg.aco"));
        EXPECT_EQ(angebote->geloescht, (std::vector<std::int32_t>{17}));
        EXPECT_EQ(eintraege(f), (Namen{"Terrasse.wiv"}));
        EXPECT_EQ(f.Text1->text(), "Terrasse.wiv");
        EXPECT_FALSE(f.Preview1->isVisible());

        f.Command4->click(); // the last one: nothing left to open
        EXPECT_EQ(f.File1->count(), 0);
        EXPECT_FALSE(f.Command1->isEnabled());
        EXPECT_FALSE(f.Preview1->isVisible());
        f.Command3->click();
    });
    EXPECT_EQ(antworten.fragen, Namen(3, mitAngebot));
    EXPECT_EQ(angebote->geloescht, (std::vector<std::int32_t>{17, 23}));
    EXPECT_TRUE(fs::is_empty(ordner.path()));
}

// A template brought from another program folder names an offer of this database that is
// another template's: deleting the template leaves that offer alone.
// The preview shown and deleted with a template is the one beside it under its own name (the
// extension in any case, as older installations wrote it), never another template's: "Haus
// Berg.aco" is not the preview of "haus berg.wiv".
TEST_F(Vorlagenbrowser, ThePreviewOfATemplateIsTheFileOfItsOwnName)
{
    const auto vorschau = testsupport::readFile(ordner / "Haus Berg.aco");
    testsupport::writeFile(ordner / "ALT.ACO", vorschau);
    const struct {
        const char* vorlage;
        const char* vorschau; // the preview file beside, by the template's own name or not
        bool seine;
    } faelle[] = {{"haus berg.wiv", "Haus Berg.aco", false}, {"ALT.WIV", "ALT.ACO", true}};
    for (const auto& f : faelle) vorlage(f.vorlage, "Kunde", 0);
    Beantworter antworten(std::vector<QString>(std::size(faelle), QStringLiteral("Ja")));
    zeigen(ordner.str(), [&](frmLaden& f) {
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.vorlage);
            const auto treffer = f.File1->findItems(QString::fromUtf8(fall.vorlage), Qt::MatchExactly);
            ASSERT_EQ(treffer.size(), 1);
            f.File1->setCurrentItem(treffer.front());
            EXPECT_EQ(f.Preview1->isVisible(), fall.seine);
            f.Command4->click();
            EXPECT_FALSE(fs::exists(ordner / fall.vorlage));
            EXPECT_EQ(fs::exists(ordner / fall.vorschau), !fall.seine);
        }
        f.Command3->click();
    });
    EXPECT_EQ(antworten.fragen.size(), std::size(faelle));
    EXPECT_TRUE(fs::exists(ordner / "Haus Berg.wiv"));
}

TEST_F(Vorlagenbrowser, DeleteKeepsAnOfferOfTheSameIdThatIsNotTheTemplates)
{
    angebote->fremd = {17};
    Beantworter antworten({"Ja", "Ja"});
    zeigen(ordner.str(), [&](frmLaden& f) {
        f.Command4->click();
        EXPECT_FALSE(fs::exists(ordner / "Haus Berg.wiv"));
        EXPECT_TRUE(angebote->geloescht.empty());
        f.Command4->click();
        f.Command3->click();
    });
    EXPECT_EQ(angebote->geloescht, (std::vector<std::int32_t>{23}));
    EXPECT_EQ(antworten.fragen, (Namen{"Wollen Sie diese Vorlage wirklich löschen?\n\nNur die Datei wird gelöscht: Die "
                                       "Auftragsdatenbank hält kein Angebot dieser Vorlage.",
                                       mitAngebot}));
}

// A copy of a template made beside it with a file manager names the same offer: deleting the copy
// keeps the offer for the original, and the question says so; the last file takes it along.
TEST_F(Vorlagenbrowser, DeletingACopyKeepsTheOfferOfTheOriginal)
{
    fs::copy_file(ordner / "Haus Berg.wiv", ordner / "Haus Berg Kopie.wiv");
    fs::copy_file(ordner / "Haus Berg.wiv", ordner / "Haus Berg 2.wiv");
    Beantworter antworten({"Ja", "Ja", "Ja"});
    zeigen(ordner.str(), [&](frmLaden& f) {
        ASSERT_EQ(eintraege(f), (Namen{"Haus Berg 2.wiv", "Haus Berg Kopie.wiv", "Haus Berg.wiv", "Terrasse.wiv"}));
        f.Command4->click();
        f.Command4->click();
        EXPECT_TRUE(angebote->geloescht.empty());
        ASSERT_EQ(eintraege(f), (Namen{"Haus Berg.wiv", "Terrasse.wiv"}));
        f.Command4->click();
        f.Command3->click();
    });
    EXPECT_EQ(angebote->geloescht, (std::vector<std::int32_t>{17}));
    const std::string bleibt = "Wollen Sie diese Vorlage wirklich löschen?\n\nIhr Angebot mit seinen Fenstern bleibt in "
                               "der Auftragsdatenbank, denn auch ";
    EXPECT_EQ(antworten.fragen, (Namen{bleibt + "die Vorlagen \"Haus Berg Kopie.wiv\", \"Haus Berg.wiv\" nennen es.",
                                       bleibt + "die Vorlage \"Haus Berg.wiv\" nennt es.", mitAngebot}));
}

// A copy in a folder below the program's templates folder opens with the same offer as well,
// also where that folder is a link to one elsewhere, which the browser shows like any other:
// deleting the file keeps the offer for it, and the question names it by its path from there.
TEST_F(Vorlagenbrowser, DeletingKeepsTheOfferForACopyBelowTheTemplatesFolder)
{
    for (const bool verknuepft : {false, true}) {
        SCOPED_TRACE(verknuepft ? "a linked folder" : "a folder");
        TempDir programm, anderswo;
        const fs::path archiv = programm / "Vorlagen" / "Archiv";
        fs::create_directories(programm / "Vorlagen");
        if (verknuepft) fs::create_directory_symlink(anderswo.path(), archiv);
        else fs::create_directory(archiv);
        fs::copy_file(ordner / "Haus Berg.wiv", archiv / "Haus Berg.wiv");
        const std::string datei = testsupport::readFile(ordner / "Haus Berg.wiv");
        TALVDeklarationen::ProgrammPfad = programm.str() + "/";
        Beantworter antworten({"Ja"});
        zeigen(ordner.str(), [&](frmLaden& f) {
            f.Command4->click();
            f.Command3->click();
        });
        EXPECT_FALSE(fs::exists(ordner / "Haus Berg.wiv"));
        testsupport::writeFile(ordner / "Haus Berg.wiv", datei);
        EXPECT_TRUE(angebote->geloescht.empty());
        EXPECT_EQ(antworten.fragen, Namen{"Wollen Sie diese Vorlage wirklich löschen?\n\nIhr Angebot mit seinen Fenstern "
                                          "bleibt in der Auftragsdatenbank, denn auch die Vorlage \"Archiv/Haus Berg.wiv\" "
                                          "nennt es."});
        // The browser shows the copy in its folder and opens it.
        zeigen(archiv.string(), [&](frmLaden& f) {
            EXPECT_EQ(eintraege(f), Namen{"Haus Berg.wiv"});
            f.Command1->click();
        });
        EXPECT_EQ(angebote->uebernommen, std::vector<std::int32_t>{17});
        angebote->uebernommen.clear();
    }
}

// A copy on a share that is away at the moment (a folder below the templates folder that is a
// link to nowhere now) may open with the offer once the share is back: deleting the template
// keeps the offer, and the question names the link that could not be read as it names templates,
// from "Vorlagen", and says what the user can do.
TEST_F(Vorlagenbrowser, DeletingKeepsTheOfferWhileALinkedFolderIsAway)
{
    TempDir programm, anderswo;
    const fs::path archiv = programm / "Vorlagen" / "Archiv", freigabe = anderswo / "Freigabe";
    fs::create_directories(programm / "Vorlagen");
    fs::create_directories(freigabe);
    fs::copy_file(ordner / "Haus Berg.wiv", freigabe / "Haus Berg.wiv");
    fs::create_directory_symlink(freigabe, archiv);
    fs::rename(freigabe, anderswo / "ausgehaengt");
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    Beantworter antworten({"Ja"});
    zeigen(ordner.str(), [&](frmLaden& f) {
        f.Command4->click();
        f.Command3->click();
    });
    EXPECT_FALSE(fs::exists(ordner / "Haus Berg.wiv"));
    EXPECT_TRUE(angebote->geloescht.empty());
    EXPECT_EQ(antworten.fragen,
              Namen{"Wollen Sie diese Vorlage wirklich löschen?\n\nIhr Angebot mit seinen Fenstern bleibt in der "
                    "Auftragsdatenbank, denn \"Archiv\" kann nicht gelesen werden, und dort kann eine Vorlage liegen, "
                    "die es nennt. Soll das Angebot mit der Vorlage gehen, wählen Sie \"Nein\", machen Sie den Ort "
                    "wieder lesbar (das Netzlaufwerk einhängen, das Ziel der Verknüpfung wiederherstellen oder das "
                    "Leserecht geben) und löschen Sie die Vorlage dann erneut."});
}

// A share the system names (the test's own fstab) that is not mounted, its mount point
// "Netzablage" a link written with a closing "/" (as Tab completion writes it): the delete keeps
// the offer and says the share is not connected and to connect it; beside a link that is away,
// it says both.
TEST_F(Vorlagenbrowser, DeletingKeepsTheOfferWhileAShareIsNotConnected)
{
    TempDir programm, anderswo;
    const fs::path vorlagen = programm / "Vorlagen", mnt = anderswo / "mnt";
    fs::create_directories(vorlagen);
    fs::create_directories(mnt);
    fs::create_directory_symlink(mnt.string() + "/", vorlagen / "Netzablage");
    testsupport::writeFile(anderswo / "fstab", "//server/a " + (vorlagen / "Netzablage").string() + " cifs noauto 0 0\n");
    testsupport::writeFile(anderswo / "mountinfo", "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n");
    Einhaengepunkte::Aktuelle() = {(anderswo / "fstab").string(), {}, (anderswo / "mountinfo").string()};
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    const std::string frage = "Wollen Sie diese Vorlage wirklich löschen?\n\nIhr Angebot mit seinen Fenstern bleibt in "
                              "der Auftragsdatenbank, denn ";
    const struct {
        bool archivWeg;
        std::string grund;
    } faelle[] = {
        {false, "das Netzlaufwerk \"Netzablage\" ist gerade nicht verbunden (nicht eingehängt), und dort kann eine "
                "Vorlage liegen, die es nennt. Soll das Angebot mit der Vorlage gehen, wählen Sie \"Nein\", verbinden "
                "Sie das Netzlaufwerk (hängen Sie es ein) und löschen Sie die Vorlage dann erneut."},
        {true, "\"Archiv\" kann nicht gelesen werden, und das Netzlaufwerk \"Netzablage\" ist gerade nicht verbunden "
               "(nicht eingehängt), und dort können Vorlagen liegen, die es nennen. Soll das Angebot mit der Vorlage "
               "gehen, wählen Sie \"Nein\", machen Sie diese Orte wieder lesbar (das Netzlaufwerk einhängen, das Ziel "
               "der Verknüpfung wiederherstellen oder das Leserecht geben) und löschen Sie die Vorlage dann erneut."},
    };
    const std::string datei = testsupport::readFile(ordner / "Haus Berg.wiv");
    for (const auto& f : faelle) {
        if (f.archivWeg) fs::create_directory_symlink(anderswo / "weg", vorlagen / "Archiv");
        testsupport::writeFile(ordner / "Haus Berg.wiv", datei);
        Beantworter antworten({"Ja"});
        zeigen(ordner.str(), [&](frmLaden& fenster) {
            fenster.Command4->click();
            fenster.Command3->click();
        });
        EXPECT_TRUE(angebote->geloescht.empty());
        EXPECT_EQ(antworten.fragen, Namen{frage + f.grund});
    }
}

// The browser begins in the templates folder: where that is a link whose share is away, the
// user is told so and what to do, and the browser begins in the home folder, not at the file
// system's root without a word.
TEST_F(Vorlagenbrowser, SaysSoWhereTheTemplatesFolderIsALinkToNowhere)
{
    TempDir programm, anderswo;
    fs::create_directory_symlink(anderswo / "ausgehaengt", programm / "Vorlagen");
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    zeigen("", [&](frmLaden& f) {
        EXPECT_EQ(f.Drive1->currentText().toStdString(), QDir::homePath().toStdString());
        EXPECT_EQ(f.File1Pfad().toStdString(), QDir::homePath().toStdString());
        f.Command3->click();
    });
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Der Vorlagenordner \"" + (programm / "Vorlagen").string() +
                                     "\" ist eine Verknüpfung, deren Ziel \"" + (anderswo / "ausgehaengt").string() +
                                     "\" gerade nicht erreichbar ist (etwa ein Netzlaufwerk, das nicht eingehängt ist). "
                                     "Hängen Sie das Netzlaufwerk ein oder stellen Sie das Ziel der Verknüpfung wieder "
                                     "her. Sie können eine Vorlage aus einem anderen Ordner wählen; die Auswahl "
                                     "beginnt in Ihrem persönlichen Ordner.");
    EXPECT_EQ(meldungen[0].art, Meldung::Art::Warnung);
    // A folder given to begin in is no templates folder: nothing to say there.
    meldungen.clear();
    zeigen(ordner.str(), [&](frmLaden& f) { f.Command3->click(); });
    EXPECT_TRUE(meldungen.empty());
}

// Folders on a share the system names (here /etc/fstab, the test's own) that is not mounted: the
// folder the browser shows is the computer's own, which the share hides once it is back. The
// list says so over it, naming the folder, for the mount point, a folder below it, a mount
// point named through a link ("Netzablage" a link to the folder the share is mounted on) and
// "Vorlagen" itself as the browser opens on it; not once the share is mounted, nor elsewhere.
TEST_F(Vorlagenbrowser, SaysWhereAFolderIsAShareNotMounted)
{
    TempDir programm, tabellen;
    const fs::path vorlagen = programm / "Vorlagen", netz = tabellen / "mnt" / "netz";
    const fs::path netzablage = vorlagen / "Netzablage", kunden = netzablage / "Kunden";
    fs::create_directories(netz / "Kunden");
    fs::create_directories(vorlagen);
    fs::create_directory_symlink(netz, netzablage);
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    const std::string wurzel = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n";
    testsupport::writeFile(tabellen / "mountinfo", wurzel);
    Einhaengepunkte::Aktuelle() = {(tabellen / "fstab").string(), {}, (tabellen / "mountinfo").string()};
    const std::string nichtEingehaengt = " eines Netzlaufwerks, das gerade nicht verbunden (nicht eingehängt) ist: Die "
                                         "Liste zeigt nicht die Vorlagen des Netzlaufwerks, nur was auf diesem Rechner im "
                                         "Ordner darunter liegt. Verbinden Sie das Netzlaufwerk (hängen Sie es ein), "
                                         "schließen Sie dieses Fenster und öffnen Sie es dann erneut.";
    // The line over the preview, the names of the list in view.
    const auto hinweis = [&](const std::string& start, const Namen& liste = {}) {
        std::string text = "-";
        zeigen(start, [&](frmLaden& f) {
            EXPECT_EQ(eintraege(f), liste);
            text = f.Netzhinweis->isVisible() ? f.Netzhinweis->text().toStdString() : "";
            if (!text.empty()) {
                // The whole sentence in its place.
                EXPECT_LE(f.Netzhinweis->heightForWidth(f.Netzhinweis->width()), f.Netzhinweis->height());
                bildSpeichern(&f, "laden_netzhinweis");
            }
            f.Command3->click();
        });
        return text;
    };
    testsupport::writeFile(tabellen / "fstab", "//server/a " + netzablage.string() + " cifs noauto,user 0 0\n");
    EXPECT_EQ(hinweis(netzablage.string()), "Der Ordner \"Netzablage\" ist der Einhängepunkt" + nichtEingehaengt);
    EXPECT_EQ(hinweis(kunden.string()),
              "Der Ordner \"Netzablage/Kunden\" liegt im Einhängepunkt \"Netzablage\"" + nichtEingehaengt);
    EXPECT_EQ(hinweis(vorlagen.string()), "");
    testsupport::writeFile(tabellen / "mountinfo", wurzel + "36 22 0:33 / " + netz.string() + " rw - cifs //server/a rw\n");
    EXPECT_EQ(hinweis(netzablage.string()), "") << "mounted";

    testsupport::writeFile(tabellen / "fstab", "//server/v " + vorlagen.string() + " cifs noauto,user 0 0\n");
    fs::copy_file(ordner / "Haus Berg.wiv", vorlagen / "Haus Berg.wiv"); // the computer's, below the share
    EXPECT_EQ(hinweis("", {"Haus Berg.wiv"}),
              "Der Ordner \"Vorlagen\" ist der Einhängepunkt" + nichtEingehaengt);
    EXPECT_TRUE(meldungen.empty());
}

// Where the list of shares (/etc/fstab) is there but cannot be read, any folder may be a share
// not mounted that holds a copy: the delete keeps the offer and the question says why and what
// to do. Where there is no such list at all, the offer goes with the template.
TEST_F(Vorlagenbrowser, DeletingKeepsTheOfferWhereTheListOfSharesCannotBeRead)
{
    TempDir tabellen;
    fs::create_symlink(tabellen / "fstab", tabellen / "fstab"); // not to be opened, as one the user may not read
    Einhaengepunkte::Aktuelle() = {(tabellen / "fstab").string(), {}, "/proc/self/mountinfo"};
    const std::string datei = testsupport::readFile(ordner / "Haus Berg.wiv");
    Beantworter antworten({"Ja", "Ja"});
    const auto loeschen = [&] {
        zeigen(ordner.str(), [&](frmLaden& f) {
            f.Command4->click();
            f.Command3->click();
        });
    };
    loeschen();
    EXPECT_FALSE(fs::exists(ordner / "Haus Berg.wiv"));
    EXPECT_TRUE(angebote->geloescht.empty());
    ASSERT_EQ(antworten.fragen.size(), 1u);
    EXPECT_EQ(antworten.fragen[0],
              "Wollen Sie diese Vorlage wirklich löschen?\n\nIhr Angebot mit seinen Fenstern bleibt in der "
              "Auftragsdatenbank, denn die Liste der Netzlaufwerke \"" + (tabellen / "fstab").string() +
                  "\" kann nicht gelesen werden, und so lässt sich nicht sagen, ob ein Ordner mit Vorlagen ein "
                  "Netzlaufwerk ist, das gerade nicht eingehängt ist und auf dem eine Vorlage liegen kann, die es "
                  "nennt. Soll das Angebot mit der Vorlage gehen, wählen Sie \"Nein\", lassen Sie sich das Leserecht "
                  "darauf geben und löschen Sie die Vorlage dann erneut.");

    testsupport::writeFile(ordner / "Haus Berg.wiv", datei);
    Einhaengepunkte::Aktuelle().Fstab = (tabellen / "fehlt").string();
    loeschen();
    EXPECT_EQ(angebote->geloescht, std::vector<std::int32_t>{17});
}

// While another program holds the order database the delete is whole or nothing: where it cannot
// be told which offer goes, nothing is asked; where the offer cannot be deleted, the template and
// its preview stay, still naming it. Either way the user is told why and to try again, and once
// the database is free again the delete takes both.
TEST_F(Vorlagenbrowser, DeleteWhileTheDatabaseIsHeldKeepsTemplateAndOffer)
{
    const std::string meldung = "Die Vorlage \"Haus Berg.wiv\" wird nicht gelöscht, denn ";
    const struct {
        const char* wann;
        bool AngeboteProtokoll::*belegt;
        std::vector<QString> antworten;
        std::string grund;
    } faelle[] = {
        {"beim Nachsehen", &AngeboteProtokoll::belegtBeimNachsehen, {},
         "in der Auftragsdatenbank lässt sich nicht nachsehen, ob ihr Angebot mit ihr gelöscht werden darf. "},
        {"beim Löschen", &AngeboteProtokoll::belegtBeimLoeschen, {"Ja"},
         "ihr Angebot kann nicht aus der Auftragsdatenbank gelöscht werden. "},
    };
    const auto inhalt = [&] {
        Namen namen;
        for (const auto& e : fs::directory_iterator(ordner.path())) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    };
    const Namen vorher = inhalt();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wann);
        meldungen.clear();
        (*angebote).*f.belegt = true;
        Beantworter antworten(f.antworten);
        zeigen(ordner.str(), [&](frmLaden& fenster) {
            fenster.Command4->click();
            EXPECT_EQ(eintraege(fenster), (Namen{"Haus Berg.wiv", "Terrasse.wiv"}));
            fenster.Command3->click();
        });
        EXPECT_EQ(inhalt(), vorher) << "no file deleted, none left aside";
        EXPECT_TRUE(angebote->geloescht.empty());
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, meldung + f.grund + belegtText);
        EXPECT_EQ(meldungen[0].art, Meldung::Art::Fehler);
        (*angebote).*f.belegt = false;
    }
    Beantworter antworten({"Ja"});
    zeigen(ordner.str(), [&](frmLaden& f) {
        f.Command4->click();
        f.Command3->click();
    });
    EXPECT_EQ(antworten.fragen, Namen{mitAngebot});
    EXPECT_EQ(angebote->geloescht, (std::vector<std::int32_t>{17}));
    EXPECT_FALSE(fs::exists(ordner / "Haus Berg.wiv"));
    EXPECT_FALSE(fs::exists(ordner / "Haus Berg.aco"));
}

// A second program started on the same program folder while the delete waits for the order
// database (another program holds it) leaves the template being deleted alone: it is deleted with
// its preview and its offer, and nothing is back. Where a program of the earlier release brings it
// back meanwhile, the delete is refused before its offer goes, and the user is told: the template
// is back with its preview and still has its offer.
TEST_F(Vorlagenbrowser, DeleteWhileAnotherProgramStartsOnTheSameFolder)
{
    TempDir programm;
    fs::create_directory_symlink(ordner.path(), programm / "Vorlagen");
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    vorschauSchreiben((ordner / "Terrasse.wiv").string());
    Vorlagenloeschung::Rueckholung zweiterStart;
    angebote->waehrendDesWartens = [&] { zweiterStart = Vorlagenloeschung::Aufraeumen(); };
    Beantworter antworten({"Ja", "Ja"});
    zeigen(ordner.str(), [&](frmLaden& f) {
        f.Command4->click();
        EXPECT_EQ(eintraege(f), Namen{"Terrasse.wiv"});
        // the earlier release's start takes back whatever lies aside
        angebote->waehrendDesWartens = [&] {
            for (const auto& e : fs::directory_iterator(ordner.path()))
                if (e.path().filename().string().starts_with(".Terrasse.wiv.wird-geloescht"))
                    fs::rename(e.path() / "Terrasse.wiv", ordner / "Terrasse.wiv");
        };
        f.Command4->click();
        EXPECT_EQ(eintraege(f), Namen{"Terrasse.wiv"});
        f.Command3->click();
    });
    EXPECT_TRUE(zweiterStart.Leer()) << Vorlagenloeschung::Meldungstext(zweiterStart);
    EXPECT_EQ(angebote->geloescht, (std::vector<std::int32_t>{17}));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Vorlage \"Terrasse.wiv\" wird nicht gelöscht, denn ein anderes Programm hat sie "
                                 "zurückgeholt oder verschoben, während auf die Auftragsdatenbank gewartet wurde. Ihr "
                                 "Angebot bleibt in der Auftragsdatenbank. Löschen Sie die Vorlage erneut, wenn Sie sie "
                                 "nicht mehr brauchen.");
    Namen namen;
    for (const auto& e : fs::directory_iterator(ordner.path())) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (Namen{"Terrasse.aco", "Terrasse.wiv"}));
}

// Between the offer's deletion and the files' another program takes the put-aside template: a
// start on another computer, which the lock of this computer does not hold back, finishes the
// delete (the offer is gone), and the delete is done without a word; a program of the earlier
// release brings it back under its name, and the user is told that it opens without its offer.
TEST_F(Vorlagenbrowser, DeleteTellsWhatAnotherProgramDidWithTheTemplateAside)
{
    const struct {
        const char* fall;
        bool zurueck; // brought back under its name, else deleted
        std::vector<std::string> meldungen;
    } faelle[] = {
        {"beendet", false, {}},
        {"zurueckgeholt", true,
         {"Das Angebot der Vorlage \"Haus Berg.wiv\" ist gelöscht, die Vorlage selbst aber hat ein anderes Programm "
          "eben zurückgeholt oder verschoben: Sie öffnet nun ohne ihr Angebot. Löschen Sie sie erneut, wenn Sie sie "
          "nicht mehr brauchen."}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        vorlage("Haus Berg.wiv", "Kunde", 17);
        meldungen.clear();
        angebote->nachDemLoeschen = [&] {
            for (const auto& e : fs::directory_iterator(ordner.path()))
                if (e.path().filename().string().starts_with(".Haus Berg.wiv.wird-geloescht")) {
                    if (fall.zurueck) fs::rename(e.path() / "Haus Berg.wiv", ordner / "Haus Berg.wiv");
                    else fs::remove(e.path() / "Haus Berg.wiv");
                }
        };
        Beantworter antworten({"Ja"});
        zeigen(ordner.str(), [&](frmLaden& f) {
            f.Command4->click();
            f.Command3->click();
        });
        std::vector<std::string> texte;
        for (const auto& m : meldungen) texte.push_back(m.text);
        EXPECT_EQ(texte, fall.meldungen);
        EXPECT_EQ(fs::exists(ordner / "Haus Berg.wiv"), fall.zurueck);
    }
}

// A template whose name is as long as a file name may be, or nearly so with umlauts (two bytes
// each), is deleted with its offer like any other: the name it is put aside under on the way fits
// beside it, and nothing is left aside. The deletes are bounded: without room for that name the
// search for one would never end.
TEST_F(Vorlagenbrowser, DeletesATemplateWhoseNameIsAsLongAsAFileNameMayBe)
{
    std::string umlaute = "x";
    while (umlaute.size() < 241) umlaute += "ä";
    const std::vector<std::string> namen = {umlaute + ".wiv", std::string(251, 'z') + ".wiv"};
    ASSERT_EQ(namen[0].size(), 245u);
    ASSERT_EQ(namen[1].size(), 255u);
    std::int32_t idAngebot = 40;
    for (const std::string& name : namen) {
        SCOPED_TRACE(name.size());
        TempDir lang;
        vorlage(name, "Lang", ++idAngebot, &lang);
        Beantworter antworten({"Ja"});
        const testsupport::Rechenzeit uhr(std::chrono::seconds(3));
        zeigen(lang.str(), [&](frmLaden& f) {
            ASSERT_EQ(eintraege(f), Namen{name});
            f.Command4->click();
            EXPECT_EQ(f.File1->count(), 0);
            f.Command3->click();
        });
        EXPECT_TRUE(uhr.innerhalb());
        EXPECT_EQ(antworten.fragen, Namen{mitAngebot});
        EXPECT_TRUE(meldungen.empty()) << meldungen.front().text;
        EXPECT_TRUE(fs::is_empty(lang.path())) << "nothing left aside";
        EXPECT_EQ(angebote->geloescht, std::vector<std::int32_t>{idAngebot});
        angebote->geloescht.clear();
    }
}

// From a folder below the templates folder the user goes back to its top by choosing it once more
// among the starting points; the folder list marks the folder shown, none at the top.
TEST_F(Vorlagenbrowser, ChoosingTheTemplatesFolderAgainGoesBackToItsTop)
{
    TempDir programm;
    const fs::path vorlagen = programm / "Vorlagen";
    fs::create_directories(vorlagen / "Kunden");
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    const auto markiert = [](const frmLaden& f) {
        Namen namen;
        for (const QModelIndex& i : f.Dir1->selectionModel()->selectedRows())
            namen.push_back(f.Dir1Modell->filePath(i).toStdString());
        return namen;
    };
    zeigen("", [&](frmLaden& f) {
        ASSERT_EQ(f.File1Pfad().toStdString(), vorlagen.string());
        f.Dir1->setCurrentIndex(f.Dir1Modell->index(QString::fromStdString((vorlagen / "Kunden").string())));
        ASSERT_EQ(f.File1Pfad().toStdString(), (vorlagen / "Kunden").string());
        EXPECT_EQ(markiert(f), Namen{(vorlagen / "Kunden").string()});

        // the user opens the list of starting points and takes the one shown, "Vorlagen"
        f.Drive1->showPopup();
        QTest::keyClick(f.Drive1->view(), Qt::Key_Return);
        EXPECT_EQ(f.File1Pfad().toStdString(), vorlagen.string());
        EXPECT_TRUE(markiert(f).empty());

        // by way of the root and back, as before: the subfolder is not marked on the way
        f.Dir1->setCurrentIndex(f.Dir1Modell->index(QString::fromStdString((vorlagen / "Kunden").string())));
        f.Drive1->setCurrentIndex(f.Drive1->findText(QDir::rootPath()));
        EXPECT_TRUE(markiert(f).empty());
        f.Drive1->setCurrentIndex(f.Drive1->findText(QString::fromStdString(vorlagen.string())));
        EXPECT_EQ(f.File1Pfad().toStdString(), vorlagen.string());
        EXPECT_TRUE(markiert(f).empty());
        f.Command3->click();
    });
}

// A header that cannot be read names no offer: the browser asks once whether to delete the file
// all the same, saying in words what is wrong, and deletes no offer data either way.
TEST_F(Vorlagenbrowser, DamagedHeaderAsksToDeleteAnywayAndKeepsOfferData)
{
    for (const bool trotzdem : {false, true}) {
        SCOPED_TRACE(trotzdem);
        TempDir kaputt;
        testsupport::writeFile(kaputt / "Kaputt.wiv", std::string("\x04\0\0\0" "6.04\x30\0\0\0Mei", 15));
        testsupport::writeFile(kaputt / "Kaputt.aco", "kein Objekt");
        Beantworter antworten({trotzdem ? "Ja" : "Nein"});
        zeigen(kaputt.str(), [&](frmLaden& f) {
            EXPECT_FALSE(f.Preview1->isVisible()); // an object the player cannot read shows no preview
            f.Command4->click();
            f.Command3->click();
        });
        // One question, in words: where the reader stopped (a text of length 48) says nothing here.
        EXPECT_EQ(antworten.fragen,
                  Namen{"Die Vorlage \"Kaputt.wiv\" kann nicht gelesen werden: Sie ist keine Wintergarten-Vorlage oder "
                        "ist beschädigt.\n\nSoll die Datei trotzdem gelöscht werden? Daten eines Angebots werden dabei "
                        "nicht gelöscht."});
        EXPECT_EQ(fs::exists(kaputt / "Kaputt.wiv"), !trotzdem);
        EXPECT_EQ(fs::exists(kaputt / "Kaputt.aco"), !trotzdem);
    }
    EXPECT_TRUE(angebote->geloescht.empty());
}

// Nothing is opened by "Abbrechen", the close box, or a template the reader refuses (the browser
// then stays open with the reader's message).
TEST_F(Vorlagenbrowser, ClosingWithoutOpeningLoadsNothing)
{
    testsupport::writeFile(ordner / "Aaa Neu.wiv", std::string("\x04\0\0\0" "7.00", 8));
    const auto vorher = TALVDeklarationen::Wintergarten;
    const struct {
        const char* wie;
        std::function<void(frmLaden&)> schliessen;
    } faelle[] = {
        {"Abbrechen", [](frmLaden& f) { f.Command3->click(); }},
        {"Schliessfeld", [](frmLaden& f) { f.close(); }},
        {"abgelehnt, dann Abbrechen",
         [](frmLaden& f) {
             f.Command1->click();
             EXPECT_TRUE(f.isVisible());
             f.Command3->click();
         }},
        {"abgelehnt, dann Schliessfeld",
         [](frmLaden& f) {
             f.Command1->click();
             f.close();
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        meldungen.clear();
        EXPECT_FALSE(zeigen(ordner.str(), [&](frmLaden& f) {
            ASSERT_EQ(f.Text1->text(), "Aaa Neu.wiv");
            fall.schliessen(f);
        }));
        EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
        EXPECT_TRUE(TALVDeklarationen::VorlageDateiname.empty());
        EXPECT_EQ(meldungen.size(), std::string(fall.wie).starts_with("abgelehnt") ? 1u : 0u);
    }
    EXPECT_TRUE(angebote->uebernommen.empty());
}

} // namespace
