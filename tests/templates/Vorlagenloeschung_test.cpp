// The browser's delete puts a template aside under a name that always fits beside it, and the
// start finds every template a delete left aside below "Vorlagen" again: back under its name, or
// under a free one, or deleted where its offer is gone; the user is told which, once.
#include "VorlagenTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "platform/common/TalvError.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/Vorlagenloeschung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using testsupport::TempDir;

namespace {

// "x" and then umlauts (two bytes each) up to the ".wiv": a cut at an even byte would fall inside
// a letter.
std::string umlautname(std::size_t bytes)
{
    std::string name = "x";
    while (name.size() + 2 + 4 <= bytes) name += "ä";
    return name + std::string(bytes - 4 - name.size(), 'y') + ".wiv";
}

// The names of a folder's entries, sorted.
std::vector<std::string> inhalt(const fs::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Every try's folder name fits in the 255 bytes a file name may have, whatever the template's name,
// and keeps a whole letter at its cut.
TEST(Vorlagenloeschung, JederBeiseitenameHatNebenDerVorlagePlatz)
{
    for (const std::string& name : {std::string("Haus Berg.wiv"), umlautname(245), umlautname(244), umlautname(255),
                                    std::string(251, 'z') + ".wiv"}) {
        SCOPED_TRACE(name.size());
        for (const int versuch : {0, 1, Vorlagenloeschung::Versuche - 1}) {
            const std::string ordner = Vorlagenloeschung::Beiseiteordner(name, versuch);
            EXPECT_LE(ordner.size(), 255u) << versuch;
            const std::size_t behalten = std::min(name.size(), ordner.find(".wird-geloescht") - 1);
            EXPECT_EQ(ordner.substr(1, behalten), name.substr(0, behalten));
            if (behalten < name.size()) {
                EXPECT_NE(static_cast<unsigned char>(name[behalten]) & 0xC0, 0x80);
            }
        }
    }
}

// Put aside and back, a name of 245 and of 255 bytes: the browser lists no template meanwhile, and
// the file comes back byte for byte. A folder whose every name tried is taken refuses the put-aside
// and changes nothing.
TEST(Vorlagenloeschung, BeiseiteUndZurueck)
{
    for (const std::string& name : {umlautname(245), umlautname(255)}) {
        SCOPED_TRACE(name.size());
        TempDir ordner;
        testsupport::writeFile(ordner / name, "Vorlage");
        std::error_code fehler;
        const auto beiseite = Vorlagenloeschung::Beiseitelegen(ordner / name, fehler);
        ASSERT_TRUE(beiseite) << fehler.message();
        EXPECT_EQ(beiseite->filename().string(), name);
        EXPECT_EQ(testsupport::readFile(*beiseite), "Vorlage");
        const auto namen = inhalt(ordner.path());
        ASSERT_EQ(namen.size(), 1u);
        EXPECT_TRUE(namen[0].starts_with('.')) << namen[0];
        EXPECT_TRUE(Vorlagenloeschung::Zuruecklegen(*beiseite, ordner / name));
        EXPECT_EQ(inhalt(ordner.path()), std::vector<std::string>{name});
        EXPECT_EQ(testsupport::readFile(ordner / name), "Vorlage");
    }
    TempDir voll;
    testsupport::writeFile(voll / "Haus.wiv", "Vorlage");
    for (int n = 0; n < Vorlagenloeschung::Versuche; ++n)
        testsupport::writeFile(voll / Vorlagenloeschung::Beiseiteordner("Haus.wiv", n), "");
    const auto vorher = inhalt(voll.path());
    std::error_code fehler;
    EXPECT_FALSE(Vorlagenloeschung::Beiseitelegen(voll / "Haus.wiv", fehler));
    EXPECT_EQ(fehler, std::errc::file_exists);
    EXPECT_EQ(inhalt(voll.path()), vorher);
}

// The offers of the templates: those in weg are gone from the order database; while belegt the
// database cannot tell.
struct Angebote : VorlagenAngebote {
    std::set<std::int32_t> weg;
    bool belegt = false;
    bool GehoertZurVorlage(std::int32_t id, const std::string&) override
    {
        if (belegt) throw TalvError(TalvErrorNr::DatenbankBelegt, "belegt");
        return !weg.count(id);
    }
};

class Rueckholung : public VorlagenTest {
protected:
    void SetUp() override
    {
        VorlagenTest::SetUp();
        VorlagenAngebote::Setzen(angebote);
        T::ProgrammPfad = programm.str();
        fs::create_directories(vorlagen / "Kunden");
    }
    void TearDown() override
    {
        T::ProgrammPfad.clear();
        VorlagenTest::TearDown();
    }

    void vorlage(const fs::path& pfad, std::int32_t idAngebot)
    {
        CWintergarten wg;
        ASSERT_EQ(Serialisierung::VorlageDateiSchreiben(pfad.string(), wg, idAngebot), "");
    }
    // A template put aside as the browser's delete does, which was ended then.
    fs::path beiseite(const fs::path& pfad, std::int32_t idAngebot)
    {
        vorlage(pfad, idAngebot);
        std::error_code fehler;
        const auto wo = Vorlagenloeschung::Beiseitelegen(pfad, fehler);
        EXPECT_TRUE(wo) << fehler.message();
        return wo.value_or(fs::path());
    }

    std::shared_ptr<Angebote> angebote = std::make_shared<Angebote>();
    TempDir programm, anderswo;
    const fs::path vorlagen = programm / "Vorlagen";
};

// Templates left aside in "Vorlagen", in a folder below it and in a linked folder there, one under
// a name as long as a file name may be, one as the earlier release left it: back under their
// names, also while the database cannot tell; one whose name was taken meanwhile beside that file;
// one whose offer is gone deleted with its preview. A link named like a put-aside folder is never
// followed out of "Vorlagen", and a put-aside folder a finished delete left empty goes. The user
// is told once.
TEST_F(Rueckholung, BeimStartIstJedeBeiseitegelegteVorlageZurueckOderGeloescht)
{
    const std::string lang = umlautname(255);
    fs::create_directories(anderswo / "Archiv");
    fs::create_directory_symlink(anderswo / "Archiv", vorlagen / "Archiv");
    beiseite(vorlagen / "Haus Berg.wiv", 17);
    beiseite(vorlagen / "Kunden" / lang, 18);
    beiseite(vorlagen / "Archiv" / "Terrasse.wiv", 19);
    vorlage(vorlagen / ".Alt.wiv.wird-geloescht", 20);
    beiseite(vorlagen / "Neu.wiv", 21);
    testsupport::writeFile(vorlagen / "Neu.wiv", "die neue Datei");
    beiseite(vorlagen / "Weg.wiv", 22);
    testsupport::writeFile(vorlagen / "Weg.aco", "Vorschau");
    angebote->weg = {22};
    fs::create_directory(vorlagen / ".Leer.wiv.wird-geloescht");
    fs::create_directories(anderswo / "Fremd");
    vorlage(anderswo / "Fremd" / "Fremd.wiv", 23);
    fs::create_directory_symlink(anderswo / "Fremd", vorlagen / ".Fremd.wiv.wird-geloescht");

    const Vorlagenloeschung::Rueckholung r = Vorlagenloeschung::Aufraeumen();

    EXPECT_EQ(inhalt(vorlagen), (std::vector<std::string>{".Fremd.wiv.wird-geloescht", "Alt.wiv", "Archiv",
                                                          "Haus Berg.wiv", "Kunden", "Neu (wiederhergestellt).wiv",
                                                          "Neu.wiv"}));
    EXPECT_EQ(inhalt(vorlagen / "Kunden"), std::vector<std::string>{lang});
    EXPECT_EQ(inhalt(anderswo / "Archiv"), std::vector<std::string>{"Terrasse.wiv"});
    EXPECT_EQ(inhalt(anderswo / "Fremd"), std::vector<std::string>{"Fremd.wiv"});
    EXPECT_EQ(testsupport::readFile(vorlagen / "Neu.wiv"), "die neue Datei");
    EXPECT_EQ(Serialisierung::VorlagenKopfLesen((vorlagen / "Neu (wiederhergestellt).wiv").string())->ID_Angebot, 21);
    EXPECT_EQ(Vorlagenloeschung::Meldungstext(r),
              "Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig, weil das Programm dabei beendet wurde.\n"
              "Wieder da, mit ihrem Angebot: \"Alt.wiv\", \"Archiv/Terrasse.wiv\", \"Haus Berg.wiv\", \"Kunden/" + lang +
              "\".\n"
              "Wieder da, mit ihrem Angebot, aber unter neuem Namen, weil eine andere Datei ihren Namen trägt: "
              "\"Neu.wiv\" heißt jetzt \"Neu (wiederhergestellt).wiv\".\n"
              "Gelöscht, weil ihr Angebot schon gelöscht war: \"Weg.wiv\".");

    // once: the next start finds nothing
    EXPECT_TRUE(Vorlagenloeschung::Aufraeumen().Leer());
    EXPECT_EQ(Vorlagenloeschung::Meldungstext(Vorlagenloeschung::Aufraeumen()), "");
}

// While another program holds the order database, nothing tells that an offer is gone: the
// template is back, and it can be deleted again.
TEST_F(Rueckholung, OhneAntwortDerDatenbankIstDieVorlageZurueck)
{
    beiseite(vorlagen / "Weg.wiv", 22);
    angebote->weg = {22};
    angebote->belegt = true;
    EXPECT_EQ(Vorlagenloeschung::Aufraeumen().Zurueck, std::vector<std::string>{"Weg.wiv"});
    EXPECT_EQ(inhalt(vorlagen), (std::vector<std::string>{"Kunden", "Weg.wiv"}));
}

} // namespace
