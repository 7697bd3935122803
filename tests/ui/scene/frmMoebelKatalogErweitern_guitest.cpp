// The catalogue import dialog: it offers every category but the first, copies the file (another
// object of that name only after "Ja"), then writes the entry ("AufErdeFallen" as "1"/"0", other
// keys kept only for the same object), then lets the caller refresh;
// a step that fails is named, nothing stays changed and the dialog stays open. The texture base
// path goes to the player and the settings only when a folder was chosen.
#include "ui/scene/frmMoebelKatalogErweitern.h"

#include "../../platform/player/PlayerTestSupport.h"
#include "../../platform/registry/TempRegistryStore.h"
#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/ini/IniFile.h"
#include "platform/player/O2CLIB.h"
#include "platform/playerview/O2CPlayerView.h"
#include "platform/registry/Registry.h"
#include "scene/Moebelkatalog.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "ui/common/frmVerzeichnisWaehlen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

// Saves a picture of the window when TALV_DIALOGBILDER names a folder, to look at the layout.
void bildSpeichern(QWidget* w, const char* name)
{
    const QByteArray ordner = qgetenv("TALV_DIALOGBILDER");
    if (ordner.isEmpty()) return;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    w->grab().save(QString::fromUtf8(ordner) + "/dlg_" + name + ".png");
}

class KatalogImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* k : {"Moebel", "Pflanzen", "Deko"}) fs::create_directories(einrichtung() / k);
        kategorien(3);
        T::IniDatei = (dir / "talvenor.ini").string();
        T::ObjektPfad = (dir / "Objekte").string() + "/";
        stuhl = testsupport::readFile(testsupport::programmOrdner("Objekte/Einrichtung/Moebel/Stuhl.aco"));
        ASSERT_FALSE(stuhl.empty());
        quelle = (dir / "Import" / "Stuhl.aco").string();
        testsupport::writeFile(quelle, stuhl);
        altHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(altHandler);
    }

    void kategorien(int anzahl)
    {
        testsupport::writeFile(dir / "talvenor.ini", "[Objekt-Kategorien]\nAnzahl=" + std::to_string(anzahl) +
                                                         "\nVerzeichnis1=Moebel\nVerzeichnis2=Pflanzen\nVerzeichnis3=Deko\n");
    }
    fs::path einrichtung() const { return dir / "Objekte" / "Einrichtung"; }
    std::string katalog(const std::string& k) const { return (einrichtung() / k / "objektdaten.ini").string(); }
    std::string wert(const std::string& k, const std::string& abschnitt, const std::string& schluessel) const
    {
        return platform::ini::readValue(katalog(k), abschnitt, schluessel).value_or("<fehlt>");
    }
    static std::vector<std::string> liste(const frmMoebelKatalogErweitern& d)
    {
        std::vector<std::string> l;
        for (int i = 0; i < d.List1->count(); ++i) l.push_back(d.List1->item(i)->text().toStdString());
        return l;
    }
    static void waehle(frmMoebelKatalogErweitern& d, const std::string& kategorie)
    {
        const auto treffer = d.List1->findItems(QString::fromStdString(kategorie), Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1);
        d.List1->setCurrentItem(treffer.front());
    }

    // An object file holding one box of the given width, written under exactly that name ("\\"
    // and letter case as given: the player's own save would resolve the name).
    static std::string box(const fs::path& datei, float breite)
    {
        O2CPlayer p;
        O2cAreaConstructor k;
        k.SetPlayer(p);
        playertest::addBox(k, playertest::boxAt({0, 0, 0}, {breite, 1, 1}));
        const std::string bytes = p.SceneBytes("Box");
        testsupport::writeFile(datei, bytes);
        return bytes;
    }
    // The width of what the dialog's preview shows.
    static float vorschaubreite(frmMoebelKatalogErweitern& d)
    {
        float x = 0, y = 0, z = 0;
        d.O2CPlayer1->player().GetSceneExtent(false, x, y, z);
        return x;
    }
    // Every file below the category folders with its bytes, to see that nothing changed.
    std::vector<std::pair<std::string, std::string>> bestand() const
    {
        std::vector<std::pair<std::string, std::string>> b;
        for (const auto& e : fs::recursive_directory_iterator(einrichtung()))
            if (e.is_regular_file()) b.emplace_back(e.path().string(), testsupport::readFile(e.path()));
        std::sort(b.begin(), b.end());
        return b;
    }

    testsupport::TempDir dir;
    TempRegistryStore registry;
    std::string stuhl, quelle;
    Meldung::Handler altHandler;
    std::vector<std::string> meldungen;
};

} // namespace

TEST_F(KatalogImport, LoadsNameAndEveryCategoryButTheFirst)
{
    frmMoebelKatalogErweitern d(quelle);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Einrichtungsobjekt in Katalog importieren"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("Stuhl"));
    EXPECT_EQ(liste(d), (std::vector<std::string>{"Pflanzen", "Deko"}));
    EXPECT_EQ(d.List1->currentRow(), 0);
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_TRUE(d.Command1->isEnabled());
    d.show();
    bildSpeichern(&d, "MoebelKatalogErweitern");
}

// OK copies the file, writes the entry and only then refreshes the caller's list; "1"/"0" for
// the ground flag whatever the language.
TEST_F(KatalogImport, OkCopiesThenWritesTheEntryThenRefreshes)
{
    for (const bool fallen : {true, false}) {
        SCOPED_TRACE(fallen);
        fs::remove(einrichtung() / "Deko" / "Stuhl.aco");
        bool aufgefrischt = false;
        frmMoebelKatalogErweitern d(quelle, [&] {
            aufgefrischt = true;
            EXPECT_EQ(testsupport::readFile(einrichtung() / "Deko" / "Stuhl.aco"), stuhl);
            const auto liste = Moebelkatalog::ObjekteLesen((einrichtung() / "Deko").string());
            ASSERT_EQ(liste.Objekte.size(), 1u);
            EXPECT_EQ(liste.Objekte[0].Name, "Gartenstuhl");
        });
        d.show();
        waehle(d, "Deko");
        d.Text1->setText(QStringLiteral("Gartenstuhl"));
        d.Check1->setChecked(fallen);
        d.Command1->click();
        EXPECT_TRUE(aufgefrischt);
        EXPECT_TRUE(d.Hinzugefuegt());
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(wert("Deko", "Stuhl.aco", "AufErdeFallen"), fallen ? "1" : "0");
        EXPECT_TRUE(meldungen.empty());
    }
}

// Another object of the same file name is replaced only after "Ja" to a question naming it and
// its category; "Nein" changes nothing and keeps the dialog open. The replaced object's entry
// keeps none of the old object's keys, other entries stay; an empty name is written empty and
// reads as "?".
TEST_F(KatalogImport, ReplacingAnotherObjectAsksAndKeepsNoneOfItsKeys)
{
    const std::string alterKatalog = "[Stuhl.aco]\nName=Vase\nAufErdeFallen=Faux\nArtikelNr=DE-4002\nFarbe=Terrakotta\n"
                                     "Preis=39,00\nTexturAutoTausch=Rinne\n\n[Andere.aco]\nName=B\nPreis=5\n";
    testsupport::writeFile(katalog("Pflanzen"), alterKatalog);
    testsupport::writeFile(einrichtung() / "Pflanzen" / "Stuhl.aco", "alt");
    frmMoebelKatalogErweitern d(quelle);
    d.show();
    d.Text1->clear();
    {
        testsupport::JaNeinAntwort antwort(false);
        d.Command1->click();
        ASSERT_EQ(antwort.fragen.size(), 1u);
        for (const char* teil : {"'Stuhl.aco'", "\"Pflanzen\""})
            EXPECT_NE(antwort.fragen[0].find(teil), std::string::npos) << antwort.fragen[0];
    }
    EXPECT_EQ(testsupport::readFile(einrichtung() / "Pflanzen" / "Stuhl.aco"), "alt");
    EXPECT_EQ(testsupport::readFile(katalog("Pflanzen")), alterKatalog);
    EXPECT_FALSE(d.Hinzugefuegt());
    EXPECT_TRUE(d.isVisible());

    testsupport::JaNeinAntwort antwort(true);
    d.Command1->click();
    EXPECT_EQ(antwort.fragen.size(), 1u);
    EXPECT_TRUE(d.Hinzugefuegt());
    EXPECT_EQ(testsupport::readFile(einrichtung() / "Pflanzen" / "Stuhl.aco"), stuhl);
    const auto neu = Moebelkatalog::EintragLesen(katalog("Pflanzen"), "Stuhl.aco");
    EXPECT_EQ(wert("Pflanzen", "Stuhl.aco", "Name"), "");
    EXPECT_EQ(neu.Name, "?");
    EXPECT_EQ(neu.AufErdeFallen, "0");
    for (const auto* alt : {&neu.ArtikelNr, &neu.Farbe, &neu.Ausfuehrung, &neu.Preis, &neu.System, &neu.EinbauhoeheFix,
                            &neu.TexturAutoTausch})
        EXPECT_EQ(*alt, "?");
    EXPECT_EQ(wert("Pflanzen", "Andere.aco", "Name"), "B");
    EXPECT_EQ(wert("Pflanzen", "Andere.aco", "Preis"), "5");
}

// A name the catalogue still lists for an object file that is gone describes no object: the new
// object's entry starts without its keys, and nothing is asked.
TEST_F(KatalogImport, AnEntryWithoutItsObjectGivesTheNewObjectNoneOfItsKeys)
{
    testsupport::writeFile(katalog("Pflanzen"), "[Stuhl.aco]\nName=Vase\nArtikelNr=DE-4002\nPreis=39,00\n");
    testsupport::JaNeinAntwort antwort(false);
    frmMoebelKatalogErweitern d(quelle);
    d.Command1->click();
    EXPECT_TRUE(antwort.fragen.empty());
    EXPECT_TRUE(d.Hinzugefuegt());
    EXPECT_EQ(wert("Pflanzen", "Stuhl.aco", "Name"), "Stuhl");
    EXPECT_EQ(wert("Pflanzen", "Stuhl.aco", "ArtikelNr"), "<fehlt>");
    EXPECT_EQ(wert("Pflanzen", "Stuhl.aco", "Preis"), "<fehlt>");
}

// Each bad input is named; the category folder and its catalogue stay as they were, the caller
// is not told to refresh and the dialog stays open.
TEST_F(KatalogImport, BadInputChangesNothingAndKeepsTheDialogOpen)
{
    struct Fall {
        const char* was;
        std::function<std::string()> vorbereiten; // gives the file to import
        const char* meldung;                      // a part of the message
    };
    const std::string zielDatei = (einrichtung() / "Pflanzen" / "Stuhl.aco").string();
    const std::vector<Fall> faelle = {
        {"Datei verschwunden", [&] { return quelle; }, "nicht mehr vorhanden"},
        {"kein Objekt",
         [&] {
             testsupport::writeFile(dir / "Import" / "Text.aco", "kein glTF");
             return (dir / "Import" / "Text.aco").string();
         },
         "Text.aco"},
        {"abgeschnitten",
         [&] {
             testsupport::writeFile(dir / "Import" / "Halb.aco", stuhl.substr(0, stuhl.size() / 2));
             return (dir / "Import" / "Halb.aco").string();
         },
         "Halb.aco"},
        {"Ziel schreibgeschützt",
         [&] {
             testsupport::writeFile(zielDatei, "alt");
             fs::permissions(zielDatei, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return quelle;
         },
         "schreibgeschützt"},
        {"Katalog schreibgeschützt",
         [&] {
             testsupport::writeFile(katalog("Pflanzen"), "[Andere.aco]\nName=B\n");
             fs::permissions(katalog("Pflanzen"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return quelle;
         },
         "schreibgeschützt"},
        {"Klammer im Namen",
         [&] {
             testsupport::writeFile(dir / "Import" / "Stu[hl].aco", stuhl);
             return (dir / "Import" / "Stu[hl].aco").string();
         },
         "Stu[hl].aco"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        fs::remove_all(einrichtung() / "Pflanzen");
        fs::create_directories(einrichtung() / "Pflanzen");
        const std::string datei = f.vorbereiten();
        const auto vorher = [&] {
            std::vector<std::pair<std::string, std::string>> inhalt;
            for (const auto& e : fs::directory_iterator(einrichtung() / "Pflanzen"))
                inhalt.emplace_back(e.path().filename().string(), testsupport::readFile(e.path()));
            std::sort(inhalt.begin(), inhalt.end());
            return inhalt;
        };
        const auto stand = vorher();
        bool aufgefrischt = false;
        frmMoebelKatalogErweitern d(datei, [&] { aufgefrischt = true; });
        d.show();
        if (std::string(f.was) == "Datei verschwunden") fs::remove(quelle);
        meldungen.clear();
        const testsupport::JaNeinAntwort ersetzen(true); // a file at the target is to be replaced
        d.Command1->click();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].find(f.meldung), std::string::npos) << meldungen[0];
        EXPECT_EQ(vorher(), stand);
        EXPECT_FALSE(aufgefrischt);
        EXPECT_FALSE(d.Hinzugefuegt());
        EXPECT_TRUE(d.isVisible());
        for (const auto& e : fs::directory_iterator(einrichtung() / "Pflanzen"))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
        if (!fs::exists(quelle)) testsupport::writeFile(quelle, stuhl);
    }
}

// The file chosen is the file read, beside a file the resolver for stored names would take for it
// ("\\" read as a folder): the preview shows the chosen object. Its name cannot key a catalogue
// entry (stored data reads "\\" as a folder), so OK refuses it, names it and copies nothing.
TEST_F(KatalogImport, TheChosenFileIsPreviewedAndANameWithABackslashIsRefusedUntouched)
{
    const std::string gewaehlt = (dir / "Import" / "Ordner\\innen-b.aco").string();
    box(gewaehlt, 2);
    box(dir / "Import" / "Ordner" / "innen-b.aco", 5);
    const auto vorher = bestand();
    frmMoebelKatalogErweitern d(gewaehlt);
    d.show();
    EXPECT_FLOAT_EQ(vorschaubreite(d), 2);
    const testsupport::JaNeinAntwort ersetzen(true);
    d.Command1->click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Ordner\\innen-b.aco"), std::string::npos) << meldungen[0];
    EXPECT_NE(meldungen[0].find("benennen Sie die Datei um"), std::string::npos) << meldungen[0];
    EXPECT_TRUE(ersetzen.fragen.empty());
    EXPECT_EQ(bestand(), vorher);
    EXPECT_FALSE(d.Hinzugefuegt());
    EXPECT_TRUE(d.isVisible());
}

// "ficus.aco" is another file than "Ficus.aco", but the catalogue keys its entries without regard
// to letter case: a name that another object of the category bears in other case is refused
// before anything is asked or copied, and that object and its entry stay as they were. Where only
// the exact name is there, the question names it and the copy replaces exactly that file; a
// neighbour of other case in the folder chosen from plays no part.
TEST_F(KatalogImport, ANameDifferingOnlyInCaseFromAnObjectOfTheCategoryIsRefused)
{
    const fs::path pflanzen = einrichtung() / "Pflanzen";
    const std::string gewaehlt = (dir / "Import" / "ficus.aco").string();
    const std::string ficus = box(gewaehlt, 2);
    box(dir / "Import" / "Ficus.aco", 5);
    struct Fall {
        const char* was;
        std::vector<const char*> inDerKategorie; // object files there, each with an entry
        std::string datei;                       // the file chosen
        bool angenommen;
    };
    const std::vector<Fall> faelle = {
        {"Vetter in der Kategorie", {"Ficus.aco"}, gewaehlt, false},
        {"gewählt in der Kategorie neben dem Vetter", {"Ficus.aco", "ficus.aco"}, (pflanzen / "ficus.aco").string(), false},
        {"genau der Name da", {"ficus.aco"}, gewaehlt, true},
        {"Kategorie leer", {}, gewaehlt, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        fs::remove_all(pflanzen);
        fs::create_directories(pflanzen);
        std::string katalogtext;
        for (const char* name : f.inDerKategorie) {
            testsupport::writeFile(pflanzen / name, std::string("alt ") + name);
            katalogtext += std::string("[") + name + "]\nName=Alt " + name + "\nArtikelNr=A-1\n";
        }
        if (f.datei.rfind(pflanzen.string(), 0) == 0) testsupport::writeFile(f.datei, ficus);
        testsupport::writeFile(katalog("Pflanzen"), katalogtext);
        const auto vorher = bestand();
        meldungen.clear();
        testsupport::JaNeinAntwort ersetzen(true);
        frmMoebelKatalogErweitern d(f.datei);
        EXPECT_FLOAT_EQ(vorschaubreite(d), 2);
        d.Command1->click();
        EXPECT_EQ(d.Hinzugefuegt(), f.angenommen);
        if (!f.angenommen) {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_NE(meldungen[0].find("'Ficus.aco'"), std::string::npos) << meldungen[0];
            EXPECT_NE(meldungen[0].find("'ficus.aco'"), std::string::npos) << meldungen[0];
            EXPECT_TRUE(ersetzen.fragen.empty());
            EXPECT_EQ(bestand(), vorher);
            continue;
        }
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        ASSERT_EQ(ersetzen.fragen.size(), f.inDerKategorie.size());
        for (const auto& frage : ersetzen.fragen) EXPECT_NE(frage.find("'ficus.aco'"), std::string::npos) << frage;
        EXPECT_EQ(testsupport::readFile(pflanzen / "ficus.aco"), ficus);
        EXPECT_EQ(wert("Pflanzen", "ficus.aco", "Name"), "ficus");
        EXPECT_EQ(Moebelkatalog::ObjekteLesen(pflanzen.string()).Objekte.size(), 1u);
    }
}

// A file that already lies in the target category is not copied onto itself and nothing is
// asked: only its entry's two keys are written, and the others still describe that object.
TEST_F(KatalogImport, SourceEqualToTargetWritesTheEntryOnly)
{
    const auto ziel = einrichtung() / "Pflanzen" / "Stuhl.aco";
    testsupport::writeFile(ziel, stuhl);
    testsupport::writeFile(katalog("Pflanzen"), "[Stuhl.aco]\nName=Alt\nPreis=12,50\n");
    const auto zeit = fs::last_write_time(ziel);
    const testsupport::JaNeinAntwort antwort(false);
    frmMoebelKatalogErweitern d((dir / "Objekte" / "Einrichtung" / "Moebel" / ".." / "Pflanzen" / "Stuhl.aco").string());
    d.Command1->click();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_TRUE(antwort.fragen.empty());
    EXPECT_TRUE(d.Hinzugefuegt());
    EXPECT_EQ(fs::last_write_time(ziel), zeit);
    EXPECT_EQ(testsupport::readFile(ziel), stuhl);
    EXPECT_EQ(wert("Pflanzen", "Stuhl.aco", "Name"), "Stuhl");
    EXPECT_EQ(wert("Pflanzen", "Stuhl.aco", "Preis"), "12,50");
}

// With fewer than two categories there is no target: OK is disabled. "Abbrechen" writes nothing.
TEST_F(KatalogImport, WithoutATargetOkIsDisabledAndCancelWritesNothing)
{
    kategorien(1);
    frmMoebelKatalogErweitern ohne(quelle);
    EXPECT_EQ(ohne.List1->count(), 0);
    EXPECT_FALSE(ohne.Command1->isEnabled());

    kategorien(3);
    frmMoebelKatalogErweitern d(quelle);
    d.show();
    d.Command2->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Hinzugefuegt());
    EXPECT_FALSE(fs::exists(einrichtung() / "Pflanzen" / "Stuhl.aco"));
    EXPECT_FALSE(fs::exists(katalog("Pflanzen")));
}

// The texture base path: a cancelled choice changes nothing and shows nothing; a chosen folder
// goes to the player and the settings, with the note that it takes effect at the next start. A
// stored folder that has gone opens the choice at its default place.
TEST_F(KatalogImport, TextureBasePathIsStoredOnlyWhenChosen)
{
    namespace reg = platform::registry;
    auto texturpfad = [] {
        const auto v = reg::readValue(reg::Hive::CurrentUser, O2CLIB::RegistrySchluessel, "TexturePath");
        return v ? v->data : std::string("<keiner>");
    };
    const std::string ordner = (dir / "Texturen").string();
    fs::create_directories(ordner);
    MRegistry::RegistrySchreiben("Talvenor", "Programmeinstellungen", "Texturbasispfad", (dir / "weg").string());

    frmMoebelKatalogErweitern d(quelle);
    d.show();
    std::string vorgabe = "<nicht geöffnet>";
    auto antworten = [&](bool waehlen) {
        QTimer::singleShot(0, [&, waehlen] {
            auto* wahl = qobject_cast<frmVerzeichnisWaehlen*>(QApplication::activeModalWidget());
            ASSERT_NE(wahl, nullptr);
            EXPECT_EQ(wahl->windowTitle(), QStringLiteral("ReZoz-Texturpfad einstellen"));
            vorgabe = wahl->Verzeichnis;
            if (!waehlen) return wahl->Command2->click();
            wahl->setzeDir1Pfad(QString::fromStdString(ordner));
            wahl->Command1->click();
        });
    };
    antworten(false);
    d.Command3->click();
    EXPECT_EQ(vorgabe, "");
    EXPECT_EQ(texturpfad(), "<keiner>");
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Texturbasispfad", "?"), (dir / "weg").string());
    EXPECT_TRUE(meldungen.empty());

    antworten(true);
    d.Command3->click();
    EXPECT_EQ(texturpfad(), ordner);
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Texturbasispfad", "?"), ordner);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Diese Einstellung wird erst beim nächsten Programmstart wirksam."});

    antworten(false);
    d.Command3->click();
    EXPECT_EQ(vorgabe, ordner) << "an existing stored folder is the start";
    EXPECT_TRUE(d.isVisible());
}
