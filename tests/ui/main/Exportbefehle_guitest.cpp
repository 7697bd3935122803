// The picture and object exports of the main window over a new conservatory in the program's
// view, with a user whose answers the test gives: proposals, endings, overwrite questions, the
// red marking kept out of the files and put back as found, failures named.
#include "HauptMenueTestumgebung.h"

#include "core/FunktionenUebersetzung.h"
#include "model/Markierungsschalter.h"
#include "support/GetippteNamen.h"
#include "support/TestSupport.h"
#include "templates/Konstruktionsexport.h"
#include "core/Windows1252.h"

#include <QImage>

#include <tiny_gltf.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

class Exportbefehle : public HauptMenueSzene {
protected:
    testsupport::TempDir ordner;
    Befehle befehle;
    QString datei;               // the user's choice ("" cancels)
    bool ja = false;             // the answer to the overwrite question
    std::vector<QString> vorgeschlagen, gefragt;
    std::vector<bool> markierungBeimWaehlen;

    void SetUp() override
    {
        HauptMenueSzene::SetUp();
        T::ProgrammPfad = ordner.str();
        T::IniDatei = (ordner / "talvenor.ini").string();
        T::ExportPfad = ordner.str();
        T::VorlageDateiname.clear();
        befehle.Dialoge.dateiWaehlen = [this](QWidget*, bool, const QString&, const QString& vorschlag, const QString&) {
            vorgeschlagen.push_back(vorschlag);
            return datei;
        };
        befehle.Dialoge.jaGewaehlt = [this](QWidget*, const QString& frage, const QString&) {
            gefragt.push_back(frage);
            return ja;
        };
        befehle.Dialoge.bildgroesseFragen = [](QWidget*, Bildgroessenwahl a, QSize) {
            a.result = true;
            a.BildBreite = 320, a.BildHoehe = 200;
        };
    }
    bool markierungAus() const { return Markierungsschalter::Aus(ModellUmgebung::Aktuell()); }
    void schreiben(const fs::path& p, const std::string& inhalt)
    {
        std::ofstream out(p, std::ios::binary);
        out << inhalt;
    }
    std::string lesen(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The nodes of an exported object file, and the scene's name.
    std::pair<std::size_t, std::string> knoten(const fs::path& p)
    {
        tinygltf::Model model;
        tinygltf::TinyGLTF gltf;
        std::string fehler, warnung;
        EXPECT_TRUE(gltf.LoadBinaryFromFile(&model, &fehler, &warnung, p.string())) << fehler;
        if (model.scenes.empty()) return {0, ""};
        return {model.scenes[0].nodes.size(), model.scenes[0].name};
    }
};

} // namespace

TEST_F(Exportbefehle, ObjectExportProposesTheLastFileAndKeepsTheMarkingOut)
{
    // The first export proposes the export folder and the default name; a name without ending
    // gets ".aco" and gives the object its name.
    datei = QString::fromStdString((ordner / "Garten").string());
    ASSERT_FALSE(markierungAus());
    befehle.ReZozObjektExportieren();
    ASSERT_EQ(vorgeschlagen.size(), 1u);
    EXPECT_EQ(vorgeschlagen[0].toStdString(), ordner.str() + Funktionen::Uebersetze("MeinWinterGarten") + ".aco");
    const fs::path aco = ordner / "Garten.aco";
    ASSERT_TRUE(fs::exists(aco)) << (meldungen.empty() ? "" : meldungen.back());
    EXPECT_EQ(meldungen.back(), Funktionen::Uebersetze("Hinweis") + "|" + Funktionen::Uebersetze("ReZoz-Objekt (.aco) wurde erstellt."));
    EXPECT_FALSE(markierungAus()) << "the marking is back as it was";
    EXPECT_EQ(knoten(aco).second, "Garten");
    {
        // Loaded back into a view of its own it shows the conservatory: aco_zurueck.png.
        O2CPlayer zurueck;
        ASSERT_TRUE(zurueck.LoadScene(aco.string())) << zurueck.LetzterFehler();
        const QImage bild = zurueck.RenderImage(false, 640, 400);
        if (!bild.isNull()) { EXPECT_TRUE(bild.save(testsupport::ablage("aco_zurueck.png"))); }
    }

    // Again onto the same file: the question names the object. The file holds the same objects
    // as one made with the marking switched off by the user, and that marking stays off.
    ja = true;
    befehle.ReZozObjektExportieren();
    EXPECT_EQ(vorgeschlagen.back().toStdString(), aco.string()) << "the file chosen last";
    ASSERT_EQ(gefragt.size(), 1u);
    EXPECT_EQ(gefragt[0].toStdString(), "'Garten' " + Funktionen::Uebersetze("existiert bereits. Überschreiben?"));
    const std::size_t mitMarkierungAn = knoten(aco).first;
    EXPECT_GT(mitMarkierungAn, 0u);
    Markierungsschalter::MarkierungAnAus(*wg, ModellUmgebung::Aktuell(), player);
    ASSERT_TRUE(markierungAus());
    befehle.ReZozObjektExportieren();
    EXPECT_TRUE(markierungAus());
    EXPECT_EQ(knoten(aco).first, mitMarkierungAn);

    // Declined: the old file stays and nothing more is said.
    schreiben(aco, "alt");
    ja = false;
    const auto vorher = meldungen.size();
    befehle.ReZozObjektExportieren();
    EXPECT_EQ(lesen(aco), "alt");
    EXPECT_EQ(meldungen.size(), vorher);
    // Cancelled: nothing.
    datei.clear();
    befehle.ReZozObjektExportieren();
    EXPECT_EQ(meldungen.size(), vorher);
}

TEST_F(Exportbefehle, ObjectExportIntoAFolderThatIsNotThereSaysWhyAndWritesNothing)
{
    datei = QString::fromStdString((ordner / "fehlt" / "Garten.aco").string());
    befehle.ReZozObjektExportieren();
    ASSERT_FALSE(meldungen.empty());
    EXPECT_NE(meldungen.back().find(Funktionen::Uebersetze("Fehler beim Speichern.")), std::string::npos) << meldungen.back();
    EXPECT_FALSE(fs::exists(ordner / "fehlt"));
    EXPECT_FALSE(markierungAus());
}

TEST_F(Exportbefehle, PictureProposesTheSavedPicturesFolderAndAsksBeforeReplacing)
{
    const std::string vorschlag =
        ordner.str() + Funktionen::Uebersetze("Gespeicherte Bilder/") + Funktionen::Uebersetze("Bild") + ".bmp";
    const fs::path bild = ordner / "Ansicht.BMP";
    schreiben(bild, "alt");
    datei = QString::fromStdString(bild.string());
    // Declined: nothing written, the marking on as before.
    befehle.BildSpeichern();
    ASSERT_EQ(vorgeschlagen.size(), 1u);
    EXPECT_EQ(vorgeschlagen[0].toStdString(), vorschlag);
    ASSERT_EQ(gefragt.size(), 1u) << "the ending in capitals is the file's own";
    EXPECT_EQ(lesen(bild), "alt");
    EXPECT_FALSE(markierungAus());
    // Confirmed: the picture replaces the file, or the failure is named and the file stays.
    ja = true;
    befehle.BildSpeichern();
    EXPECT_EQ(vorgeschlagen.back().toStdString(), vorschlag) << "the same proposal every time";
    const QImage gelesen(QString::fromStdString(bild.string()));
    if (gelesen.isNull()) {
        ASSERT_FALSE(meldungen.empty()) << "no picture and no message";
        EXPECT_NE(meldungen.back().find(Funktionen::Uebersetze("Fehler beim Speichern")), std::string::npos);
        EXPECT_EQ(lesen(bild), "alt");
    } else {
        EXPECT_EQ(gelesen.size(), QSize(320, 200));
        EXPECT_TRUE(gelesen.save(testsupport::ablage("bild_gespeichert.png")));
        // The view shows the marking's red; the picture does not.
        const auto rot = [](const QImage& b) {
            int n = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x) {
                    const QColor c = b.pixelColor(x, y);
                    n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                }
            return n;
        };
        EXPECT_GT(rot(player.RenderImage(false, 320, 200)), 0);
        EXPECT_EQ(rot(gelesen), 0);
    }
    EXPECT_FALSE(markierungAus());
    // The size dialog cancelled: nothing asked further.
    befehle.Dialoge.bildgroesseFragen = [](QWidget*, Bildgroessenwahl a, QSize) { a.result = false; };
    befehle.BildSpeichern();
    EXPECT_EQ(vorgeschlagen.size(), 2u);
}

// The marking the user switched off: the picture command shows it afterwards, whichever way it
// ends once the size is chosen; a cancelled size dialog leaves it as it was.
TEST_F(Exportbefehle, PictureShowsTheMarkingAfterwardsAlsoWhereItWasSwitchedOff)
{
    const fs::path bild = ordner / "Ansicht.bmp";
    struct Fall {
        const char* wie;
        bool vorhanden, ueberschreiben, waehlen;
    };
    for (const Fall& f : {Fall{"saved", false, false, true}, Fall{"overwrite declined", true, false, true},
                          Fall{"file dialog cancelled", false, false, false}}) {
        SCOPED_TRACE(f.wie);
        fs::remove(bild);
        if (f.vorhanden) schreiben(bild, "alt");
        datei = f.waehlen ? QString::fromStdString(bild.string()) : QString();
        ja = f.ueberschreiben;
        Markierungsschalter::MarkierungAnAus(*wg, ModellUmgebung::Aktuell(), player);
        ASSERT_TRUE(markierungAus());
        befehle.BildSpeichern();
        EXPECT_FALSE(markierungAus());
        EXPECT_FALSE(ModellUmgebung::Aktuell().MarkierungVersteckt);
    }
    Markierungsschalter::MarkierungAnAus(*wg, ModellUmgebung::Aktuell(), player);
    befehle.Dialoge.bildgroesseFragen = [](QWidget*, Bildgroessenwahl a, QSize) { a.result = false; };
    befehle.BildSpeichern();
    EXPECT_TRUE(markierungAus()) << "the command ended before the marking was touched";
}

TEST_F(Exportbefehle, ABackgroundThatIsNoPictureIsNamedAndChangesNothing)
{
    const fs::path kaputt = ordner / "kaputt.jpg";
    schreiben(kaputt, "kein Bild");
    QImage gut(40, 20, QImage::Format_RGB32);
    gut.fill(Qt::darkGreen);
    const fs::path wand = ordner / "Wand.bmp";
    ASSERT_TRUE(gut.save(QString::fromStdString(wand.string())));

    for (const fs::path& p : {kaputt, ordner / "fehlt.jpg"}) {
        datei = QString::fromStdString(p.string());
        befehle.HintergrundbildLaden();
        ASSERT_FALSE(meldungen.empty());
        EXPECT_NE(meldungen.back().find(p.string()), std::string::npos) << meldungen.back();
        EXPECT_EQ(wg->Hintergrundbildname, "");
    }
    EXPECT_EQ(vorgeschlagen[0].toStdString(), ordner.str() + Funktionen::Uebersetze("Hintergrundbilder/"));
    datei = QString::fromStdString(wand.string());
    befehle.HintergrundbildLaden();
    EXPECT_EQ(wg->Hintergrundbildname, wand.string());
    EXPECT_EQ(player.BackPictureURL(), wand.string());
}

// The background is the picture chosen, "\\" in its name and all, beside a picture the program's
// case-blind names would take for it; and it stays that picture when a command puts the user's
// view back (here the picture save, which draws without the marking and restores the view).
TEST_F(Exportbefehle, TheBackgroundIsThePictureChosenAlsoWhenTheViewIsPutBack)
{
    fs::create_directories(ordner / "Bilder");
    const auto bild = [](const fs::path& p, Qt::GlobalColor farbe) {
        QImage b(40, 20, QImage::Format_RGB32);
        b.fill(farbe);
        EXPECT_TRUE(b.save(QString::fromStdString(p.string()), "BMP"));
        return p;
    };
    const fs::path gewaehlt = bild(ordner / "Bilder\\wand.bmp", Qt::green);
    bild(ordner / "Bilder" / "wand.bmp", Qt::red);
    const auto hintergrund = [&] { return player.backPicture() ? player.backPicture()->image.pixelColor(5, 5) : QColor(); };

    datei = QString::fromStdString(gewaehlt.string());
    befehle.HintergrundbildLaden();
    EXPECT_EQ(wg->Hintergrundbildname, gewaehlt.string());
    EXPECT_EQ(hintergrund(), QColor(Qt::green));

    datei = QString::fromStdString((ordner / "Ansicht.bmp").string());
    befehle.BildSpeichern();
    ASSERT_TRUE(fs::exists(ordner / "Ansicht.bmp")) << (meldungen.empty() ? "" : meldungen.back());
    EXPECT_EQ(player.BackPictureURL(), gewaehlt.string());
    EXPECT_EQ(hintergrund(), QColor(Qt::green));
}

TEST_F(Exportbefehle, ConstructionExportProposesTheTemplatesNameAndReplacesAnOldFileWhole)
{
    fs::create_directories(ordner / "Export");
    fs::copy(testsupport::sourcePath("data/Profile"), ordner / "Profile");
    wg->Profilsystem = "Holz 68";
    datei = QString::fromStdString((ordner / "Export" / "Haus").string());
    befehle.KonstruktionExportieren();
    T::VorlageDateiname = "Haus.wiv";
    ja = false;
    befehle.KonstruktionExportieren();
    ASSERT_EQ(vorgeschlagen.size(), 2u);
    EXPECT_EQ(vorgeschlagen[0].toStdString(), ordner.str() + Funktionen::Uebersetze("Export/") + "Export1.wkx");
    EXPECT_EQ(vorgeschlagen[1].toStdString(), ordner.str() + Funktionen::Uebersetze("Export/") + "Haus.wkx");
    const fs::path wkx = ordner / "Export" / "Haus.wkx";
    ASSERT_TRUE(fs::exists(wkx));
    EXPECT_EQ(gefragt.size(), 1u) << "the second export asked before replacing";
    EXPECT_EQ(meldungen.back(), "|" + Funktionen::Uebersetze("Exportdatei erfolgreich geschrieben"));

    // The command writes what the writer makes of the model from an empty file; an old file it
    // replaces leaves no key behind.
    const std::string erwartet = Windows1252::AusUtf8(
        Konstruktionsexport::Text(*wg, Konstruktionsexport::Programmquellen(*wg).Positionen, ""));
    EXPECT_EQ(lesen(wkx), erwartet);
    schreiben(wkx, "[Alt]\r\nSchluessel=1\r\n");
    ja = true;
    befehle.KonstruktionExportieren();
    EXPECT_EQ(lesen(wkx), erwartet);
}

// A name typed into the program's own dialog is the file's name as typed, for the picture (Strg+B)
// and both exports alike: beside "Musterangebot", "Zur Post" and "Ordner/innen-b" with the file's
// ending, "musterangebot", "zur post" and "Ordner\\innen-b" make new files and change none of
// them; the question before a file is replaced names it; a blank name, a pattern and a name too
// long are refused in German and write nothing.
TEST_F(Exportbefehle, ATypedNameIsTheFilesNameAsTyped)
{
    befehle.Dialoge.dateiWaehlen = nullptr; // the program's dialog and question
    befehle.Dialoge.jaGewaehlt = nullptr;
    fs::copy(testsupport::sourcePath("data/Profile"), ordner / "Profile");
    wg->Profilsystem = "Holz 68";
    const struct {
        const char* endung;
        std::function<void()> befehl;
        std::string gespeichert;
    } faelle[] = {
        {".bmp", [&] { befehle.BildSpeichern(); }, ""},
        {".aco", [&] { befehle.ReZozObjektExportieren(); }, Funktionen::Uebersetze("ReZoz-Objekt (.aco) wurde erstellt.")},
        {".wkx", [&] { befehle.KonstruktionExportieren(); }, Funktionen::Uebersetze("Exportdatei erfolgreich geschrieben")},
    };
    for (const auto& b : faelle) {
        SCOPED_TRACE(b.endung);
        testsupport::getippteNamenSpeichern(ordner / "namen", b.endung, b.befehl, meldungen, b.gespeichert);
    }
}
