// The furnishing mode of the main window: the catalogue panel with its tabs, list and preview,
// entering and leaving the mode, inserting, the object buttons with their input boxes, picking
// and dragging furniture, and the import command up to the import dialog.
#include "HauptfensterTestumgebung.h"

#include "core/MRegistry.h"
#include "core/Zahlen.h"
#include "platform/ini/IniFile.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/PlayerTestSupport.h"
#include "support/Referenzbild.h"
#include "support/TestSupport.h"
#include "platform/playerview/O2CPlayerView.h"
#include "ui/main/Einrichtungsrahmen.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

struct Einrichtungsmodus : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir tmp;
    std::unique_ptr<frmAssiVorschau> f;
    std::optional<std::string> gewaehlteDatei;
    std::vector<std::string> vorschlaege, importiert;

    fs::path moebel() const { return tmp / "Objekte/Einrichtung/Moebel"; }
    std::string datei(const std::string& name) const { return (moebel() / name).string(); }

    void SetUp() override
    {
        const auto laufzeit = testsupport::programmOrdner();
        ASSERT_TRUE(fs::exists(laufzeit / "Standards/talvenor.ini"));
        zuruecksetzen();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        programmordnerSetzen(laufzeit.string() + "/");
        // The program's objects, beside a catalogue of the test's own.
        fs::create_directories(tmp / "Objekte");
        for (const auto& e : fs::directory_iterator(laufzeit / "Objekte"))
            if (e.path().filename() != "Einrichtung") fs::create_symlink(e.path(), tmp / "Objekte" / e.path().filename());
        fs::create_directories(moebel());
        fs::create_directories(tmp / "Objekte/Einrichtung/Leer");
        playertest::writeBoxFile(datei("tisch.aco"), playertest::boxAt({-0.8, -0.45, -0.375}, {0.8, 0.45, 0.375}));
        playertest::writeBoxFile(datei("Bank.O2C"), playertest::boxAt({-0.2, -0.6, -0.2}, {0.2, 0.6, 0.2}));
        testsupport::writeFile(moebel() / "kaputt.aco", "glTF kaputt");
        testsupport::writeFile(moebel() / "liesmich.txt", "x");
        testsupport::writeFile(moebel() / "ObjektDaten.ini", "[tisch.aco]\nName=Tisch\nAufErdeFallen=1\n"
                                                             "[kaputt.aco]\nName=Kaputt\n");
        fs::copy_file(laufzeit / "Standards/talvenor.ini", tmp / "talvenor.ini");
        ASSERT_TRUE(platform::ini::writeValues((tmp / "talvenor.ini").string(),
                                               {{"Objekt-Kategorien", "Anzahl", "3"},
                                                {"Objekt-Kategorien", "Verzeichnis1", "Moebel"},
                                                {"Objekt-Kategorien", "Verzeichnis2", "Leer"},
                                                {"Objekt-Kategorien", "Verzeichnis3", "Fehlt"}}));
        T::IniDatei = (tmp / "talvenor.ini").string();
        T::ObjektPfad = tmp.str() + "Objekte/";
        neuesModell();
        HauptfensterDienste d;
        d.ProgrammBeenden = [] {};
        d.SpeicherFrage = [](const std::string&) { return HauptfensterDienste::Antwort::Nein; };
        d.JaNeinFrage = [](const std::string&, const std::string&) { return false; };
        d.ObjektdateiWaehlen = [this](const std::string& vorschlag) {
            vorschlaege.push_back(vorschlag);
            return gewaehlteDatei;
        };
        d.KatalogErweitern = [this](const std::string& datei, const std::function<void()>& nachEintrag) {
            importiert.push_back(datei);
            nachEintrag();
        };
        f = std::make_unique<frmAssiVorschau>(d);
        f->resize(1280, 800);
        f->Form_Load("");
    }
    void TearDown() override
    {
        f.reset();
        aufraeumen();
    }

    Einrichtungsrahmen& e() { return *f->Einrichtung; }
    ColObjData& objekte() { return T::Wintergarten->ObjData; }
    std::int32_t box() { return f->Umgebung().ID_BoundingBox; }
    std::int32_t einfuegen(const std::string& name)
    {
        f->MoebelEinfuegen(datei(name));
        return objekte().Count() ? objekte().Item(objekte().Count())->ID : 0;
    }
};

} // namespace

TEST_F(Einrichtungsmodus, TheCatalogueShowsItsCategoriesObjectsAndThePreviewsSize)
{
    ASSERT_EQ(e().TabStrip1->count(), 2); // the missing folder is left out, with a message
    EXPECT_EQ(e().TabStrip1->tabData(1).toString(), "Leer");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Fehlt"), std::string::npos);

    ASSERT_EQ(e().List1->count(), 3);
    const char* dateien[] = {"Bank.O2C", "kaputt.aco", "tisch.aco"};
    const char* namen[] = {"?", "Kaputt", "Tisch"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e().List2->item(i)->text(), dateien[i]);
        EXPECT_EQ(e().List1->item(i)->text(), QString::fromUtf8(namen[i]));
    }
    e().List1->setCurrentRow(2);
    EXPECT_EQ(e().Label35->text(), "1,60m/0,90m/0,75m ");
    EXPECT_EQ(Einrichtungsrahmen::Groessentext(-0.5f, 0.005f, 12.345f), "0,00m/0,01m/12,35m ");
    EXPECT_EQ(e().Vorschauplayer->ObjectIds().size(), 1u);

    // A broken file keeps the old preview and says so.
    e().List1->setCurrentRow(1);
    EXPECT_NE(e().Label35->text().indexOf("kaputt.aco"), -1);
    EXPECT_EQ(e().Vorschauplayer->ObjectIds().size(), 1u);

    // An empty category: an empty list, the preview as it was.
    e().TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(e().List1->count(), 0);
    EXPECT_NE(e().Label35->text().indexOf("kaputt.aco"), -1);

    // A file added later appears on the next fill.
    e().TabStrip1->setCurrentIndex(0);
    playertest::writeBoxFile(datei("Zaun.aco"));
    f->TabStrip1Click();
    EXPECT_EQ(e().List1->count(), 4);

    // Without its catalogue file every name is "?", and the user hears of it.
    fs::remove(moebel() / "ObjektDaten.ini");
    f->TabStrip1Click();
    EXPECT_EQ(e().List1->item(3)->text(), "?");
    EXPECT_NE(meldungen.back().find("objektdaten.ini"), std::string::npos);
}

TEST_F(Einrichtungsmodus, EnteringShowsThePanelWithoutMarkingAndLeavingBringsItBack)
{
    f->Einrichtungsmodus();
    EXPECT_TRUE(Szene().EinrichtungsModus);
    EXPECT_FALSE(f->FrameObjekte->isHidden());
    EXPECT_TRUE(f->Umgebung().MarkierungVersteckt);
    EXPECT_EQ(T::Wintergarten->ID_Markierung, 0);
    EXPECT_EQ(box(), 0); // no furniture, no box

    const auto tisch = einfuegen("tisch.aco");
    ASSERT_GT(tisch, 0);
    EXPECT_EQ(objekte().Item(1)->name, "Tisch");
    EXPECT_EQ(objekte().Item(1)->Kategorie, "Moebel");
    EXPECT_GT(box(), 0);
    EXPECT_FALSE(f->SpeichernNichtNachfragen());

    f->HideFrameObjekte();
    EXPECT_FALSE(Szene().EinrichtungsModus);
    EXPECT_TRUE(f->FrameObjekte->isHidden());
    EXPECT_FALSE(f->Umgebung().MarkierungVersteckt);
    EXPECT_GT(T::Wintergarten->ID_Markierung, 0);
    EXPECT_EQ(box(), 0);
    const auto neu = objekte().Item(1)->ID; // rebuilt with a new id
    EXPECT_EQ(f->Player().GetObjectFlags(neu), 0);
    f->HideFrameObjekte(); // once only

    f->Einrichtungsmodus();
    const auto erster = objekte().Item(1)->ID;
    EXPECT_EQ(f->Player().GetObjectFlags(erster), 33);
    EXPECT_GT(box(), 0);
    EXPECT_EQ(f->Player().CurrentObject(), erster);
    f->StandardModus(); // every other mode ends this one
    EXPECT_FALSE(Szene().EinrichtungsModus);
    EXPECT_EQ(box(), 0);
}

TEST_F(Einrichtungsmodus, TheButtonsCheckTheirBoxesAndActOnTheChosenObject)
{
    f->Einrichtungsmodus();
    const auto tisch = einfuegen("tisch.aco");
    ASSERT_GT(tisch, 0);
    struct Fall {
        const char* text;
        double wz;
    } drehungen[] = {{"200", 0}, {"abc", 0}, {"", 0}, {"-180", -180}, {"45,5", -134.5}};
    for (const auto& d : drehungen) {
        e().Text32->setText(QString::fromUtf8(d.text));
        e().Command27->click();
        EXPECT_DOUBLE_EQ(objekte().GetWZ(tisch), d.wz) << d.text;
    }
    e().Text33->setText("abc");
    e().Command23->click();
    EXPECT_EQ(objekte().GetWY(tisch), 0);
    e().Text33->setText("30");
    e().Command23->click();
    EXPECT_EQ(objekte().GetWY(tisch), 30);
    // Each tilt the box takes adds up: one that would take the angle beyond what a template
    // keeps is refused with the reason, and so is a stretch beyond any size.
    const auto anzahl = meldungen.size();
    e().Text33->setText("-1e9");
    e().Command23->click();
    EXPECT_EQ(objekte().GetWY(tisch), 30 - 1e9);
    e().Command23->click();
    EXPECT_EQ(objekte().GetWY(tisch), 30 - 1e9);
    ASSERT_EQ(meldungen.size(), anzahl + 1);
    EXPECT_EQ(meldungen.back().rfind("Das Objekt kann so nicht gekippt werden: wy = ", 0), 0u) << meldungen.back();
    const double hoch = 9.5e8;
    objekte().ItemByID(tisch)->dz = hoch;
    e().Command31->click();
    EXPECT_EQ(objekte().GetdZ(tisch), hoch);
    ASSERT_EQ(meldungen.size(), anzahl + 2);
    EXPECT_EQ(meldungen.back().rfind("Das Objekt kann nicht weiter in dieser Richtung verändert werden: dz = ", 0), 0u)
        << meldungen.back();
    objekte().ItemByID(tisch)->dz = 0.75;

    const double breite = objekte().GetdY(tisch);
    e().Command24->click();
    e().Command28->click();
    EXPECT_NEAR(objekte().GetdY(tisch), breite * 1.1 / 1.05, 1e-6);
    const double hoehe = objekte().GetdZ(tisch);
    e().Command31->click();
    e().Command32->click();
    EXPECT_NEAR(objekte().GetdZ(tisch), hoehe, 1e-9);
    for (auto* b : {e().Command27, e().Command23, e().Command26})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();

    e().Command26->click();
    EXPECT_EQ(objekte().Count(), 0);
    EXPECT_EQ(f->Player().CurrentObject(), 0);
    e().Command24->click(); // nothing current: nothing happens
    EXPECT_EQ(box(), 0);

    // A file the view cannot read is refused with its name; no record.
    f->MoebelEinfuegen(datei("kaputt.aco"));
    EXPECT_EQ(objekte().Count(), 0);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_NE(meldungen.back().find("kaputt.aco"), std::string::npos);
}

TEST_F(Einrichtungsmodus, PickingSelectsFurnitureInTheModeAndADragIsStored)
{
    f->Einrichtungsmodus();
    const auto tisch = einfuegen("tisch.aco");
    const auto bank = einfuegen("Bank.O2C");
    f->Preview1_ObjectClicked(tisch);
    EXPECT_EQ(f->Player().CurrentObject(), tisch);
    const auto teil = T::Wintergarten->Segmente.Item(1)->Einzelteile.Item(1)->ID;
    f->Preview1_ObjectClicked(teil); // a part of the building is no furniture
    EXPECT_EQ(f->Player().CurrentObject(), tisch);

    f->Preview1_ObjectMoved(tisch, 0);
    EXPECT_EQ(box(), 0);
    f->Player().CurrentObject(tisch);
    f->Player().ObjectTranslate2(2, 1, 1);
    f->Preview1_ObjectMoved(tisch, 1);
    EXPECT_GT(box(), 0);
    EXPECT_NEAR(objekte().GetX(tisch), 2, 1e-5);
    EXPECT_NEAR(objekte().Getz(tisch), 0.375, 1e-5); // fallen back onto the ground
    // A drop beyond the bounds a template keeps (a drag along the ground seen from its edge
    // reaches any distance) is not stored: the table goes back and the message says why.
    f->Umgebung().SpeichernNichtNachfragen = true;
    meldungen.clear();
    f->Preview1_ObjectMoved(tisch, 0);
    f->Player().CurrentObject(tisch);
    f->Player().ObjectTranslate2(3e9f, 0, 0);
    f->Preview1_ObjectMoved(tisch, 1);
    EXPECT_NEAR(objekte().GetX(tisch), 2, 1e-5);
    EXPECT_NEAR(f->Player().GetObjectX(tisch), 2, 1e-4);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].rfind("Das Objekt kann nicht dorthin verschoben werden: X = ", 0), 0u) << meldungen[0];
    EXPECT_TRUE(f->Umgebung().SpeichernNichtNachfragen);

    f->HideFrameObjekte();
    const auto neuBank = objekte().Item(2)->ID;
    f->Preview1_ObjectClicked(neuBank); // outside the mode nothing is selected
    EXPECT_EQ(box(), 0);
    (void)bank;
}

TEST_F(Einrichtungsmodus, TheImportRemembersTheFolderAndRefreshesTheListAfterTheDialog)
{
    ::setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1); // a registry that remembers no import yet
    // Before any import the dialog opens in the user's documents folder, never in the working
    // folder (the program's own where it is started as installed).
    fs::create_directories(tmp / "heim" / "Documents");
    ::setenv("HOME", (tmp / "heim").c_str(), 1);
    f->Command40_Click();
    ASSERT_EQ(vorschlaege.size(), 1u);
    EXPECT_EQ(vorschlaege[0], (tmp / "heim" / "Documents" / "*.aco").string());
    EXPECT_TRUE(importiert.empty()); // cancelled: nothing

    const auto frei = tmp / "frei";
    fs::create_directories(frei);
    gewaehlteDatei = (frei / "weg.aco").string();
    f->Command40_Click(); // the file vanished
    EXPECT_TRUE(importiert.empty());

    playertest::writeBoxFile((frei / "Stuhl.aco").string());
    gewaehlteDatei = (frei / "Stuhl.aco").string();
    // The dialog copies the file; the window's list is refilled afterwards.
    fs::copy_file(frei / "Stuhl.aco", moebel() / "Stuhl.aco");
    f->EinrichtungsobjekteImportieren();
    EXPECT_EQ(importiert, std::vector<std::string>{gewaehlteDatei.value()});
    EXPECT_EQ(e().List1->count(), 4);
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "AcoImportpfad", "?"), frei.string());
    f->Command40_Click();
    EXPECT_EQ(vorschlaege.back(), frei.string() + "/*.aco");
    // Gone meanwhile, the folder is still the one offered: the dialog says it is gone.
    fs::remove_all(frei);
    f->Command40_Click();
    EXPECT_EQ(vorschlaege.back(), frei.string() + "/*.aco");
}

namespace {

struct Demoeinrichtung : ::testing::Test, HauptfensterZustand {
    std::unique_ptr<frmAssiVorschau> f;
    void SetUp() override
    {
        const auto laufzeit = testsupport::programmOrdner();
        ASSERT_TRUE(fs::exists(laufzeit / "Standards/talvenor.ini"));
        zuruecksetzen();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        programmordnerSetzen(laufzeit.string() + "/");
        neuesModell();
        f = gestartetesHauptfenster();
    }
    void TearDown() override
    {
        f.reset();
        aufraeumen();
    }
};

} // namespace

// Every demo category lists its objects by name, each previews, and the demo conservatory
// furnished from every category is drawn as its reference picture (pictures in the test's own
// folder: einrichtung_demo.png with the default camera, einrichtung_nah.png close up,
// einrichtung_panel.png the panel with preview and box).
TEST_F(Demoeinrichtung, TheDemoConservatoryIsFurnishedFromEveryCategory)
{
    auto& e = *f->Einrichtung;
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_EQ(e.TabStrip1->count(), 6);
    f->show();
    f->Einrichtungsmodus();
    auto& objekte = T::Wintergarten->ObjData;
    for (int tab = 0; tab < e.TabStrip1->count(); ++tab) {
        e.TabStrip1->setCurrentIndex(tab);
        ASSERT_GE(e.List1->count(), 3) << e.KategorieName();
        for (int i = 0; i < e.List1->count(); ++i) {
            e.List1->setCurrentRow(i);
            EXPECT_NE(e.List1->item(i)->text(), "?") << e.GewaehlterDateiname();
            EXPECT_TRUE(e.Label35->text().endsWith("m ")) << e.Label35->text().toStdString();
        }
        // Two of each category, set out in a row across the floor.
        for (int i = 0; i < 2; ++i) {
            e.List1->setCurrentRow(i);
            const auto vorher = objekte.Count();
            f->MoebelEinfuegen(e.GewaehlteDatei());
            ASSERT_EQ(objekte.Count(), vorher + 1) << e.GewaehlteDatei();
            auto& o = *objekte.Item(objekte.Count());
            o.X = 0.4 + 0.9 * i - 0.6 * (tab % 2);
            o.Y = -3.0 + 1.05 * tab;
            if (!o.AufErdeFallen) o.Z = 2.0; // hanging and wall lights
        }
    }
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    f->Einrichtungsmodus(); // rebuilt with every object in its new place
    for (const auto& o : objekte) EXPECT_GT(o.ID, 0) << o.Dateiname;
    EXPECT_EQ(T::Wintergarten->ID_Markierung, 0);
    f->SetBoundingBox(objekte.Item(3)->ID);
    QApplication::processEvents();
    EXPECT_TRUE(f->Preview1->grabView().save(testsupport::ablage("einrichtung_demo.png")));
    const std::string bmp = testsupport::ablagePfad("eingerichtet.bmp").string();
    ASSERT_TRUE(f->Player().SaveImage(2, true, 400, 300, bmp)) << f->Player().LetzterFehler();
    EXPECT_TRUE(testsupport::gleichtReferenz(QImage(QString::fromStdString(bmp)), "eingerichtet", testsupport::Gerendert));
    f->Player().SetCamera(0.6f, -0.5f, 0.6f, 5.2f, -5.6f, 2.6f, 0.45f, false);
    QApplication::processEvents();
    EXPECT_TRUE(f->Preview1->grabView().save(testsupport::ablage("einrichtung_nah.png")));
    e.TabStrip1->setCurrentIndex(0);
    e.List1->setCurrentRow(2);
    QApplication::processEvents();
    EXPECT_TRUE(f->FrameObjekte->grab().save(testsupport::ablage("einrichtung_panel.png")));
    EXPECT_TRUE(f->grab().save(testsupport::ablage("einrichtung_fenster.png")));
}
