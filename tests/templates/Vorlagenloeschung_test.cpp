// The browser's delete puts a template aside with its preview under a name that always fits beside
// it, and the start finds every template a delete of an ended program left aside below "Vorlagen"
// again: back under its name, or under a free one, or deleted where its offer is gone, its preview
// with it; the user is told which, once. A delete another program is running is left alone, and
// two starts at once do not tell of what the other has brought back.
#include "VorlagenTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "platform/common/Prozesskennung.h"
#include "platform/common/TalvError.h"
#include "support/Systemstarts.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/Vorlagenloeschung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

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

using Namen = std::vector<std::string>;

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

// Put aside and back, a name of 245 and of 255 bytes, with its preview: the browser lists no
// template meanwhile, and the files come back byte for byte. Where the first names are taken the
// next one is tried; a folder whose every name tried is taken refuses the put-aside and changes
// nothing.
TEST(Vorlagenloeschung, BeiseiteUndZurueck)
{
    for (const std::string& name : {umlautname(245), umlautname(255)}) {
        SCOPED_TRACE(name.size());
        TempDir ordner;
        const std::string vorschau = fs::path(name).replace_extension(".aco").string();
        testsupport::writeFile(ordner / name, "Vorlage");
        testsupport::writeFile(ordner / vorschau, "Vorschau");
        std::error_code fehler;
        auto beiseite = Vorlagenloeschung::Beiseitelegen(ordner / name, fehler);
        ASSERT_TRUE(beiseite) << fehler.message();
        EXPECT_EQ(beiseite->Datei.filename().string(), name);
        EXPECT_EQ(testsupport::readFile(beiseite->Datei), "Vorlage");
        EXPECT_EQ(beiseite->Vorschau, beiseite->Datei.parent_path() / vorschau);
        const auto namen = inhalt(ordner.path());
        ASSERT_EQ(namen.size(), 1u) << "the preview lies with its template";
        EXPECT_TRUE(namen[0].starts_with('.')) << namen[0];
        EXPECT_TRUE(Vorlagenloeschung::Zuruecklegen(*beiseite, ordner / name));
        EXPECT_EQ(inhalt(ordner.path()), (Namen{vorschau, name}));
        EXPECT_EQ(testsupport::readFile(ordner / name), "Vorlage");
        EXPECT_EQ(testsupport::readFile(ordner / vorschau), "Vorschau");
    }
    for (const int belegt : {3, Vorlagenloeschung::Versuche}) {
        SCOPED_TRACE(belegt);
        TempDir voll;
        testsupport::writeFile(voll / "Haus.wiv", "Vorlage");
        for (int n = 0; n < belegt; ++n) testsupport::writeFile(voll / Vorlagenloeschung::Beiseiteordner("Haus.wiv", n), "");
        const auto vorher = inhalt(voll.path());
        std::error_code fehler;
        const auto beiseite = Vorlagenloeschung::Beiseitelegen(voll / "Haus.wiv", fehler);
        if (belegt < Vorlagenloeschung::Versuche) {
            ASSERT_TRUE(beiseite) << fehler.message();
            EXPECT_EQ(beiseite->Datei, voll / Vorlagenloeschung::Beiseiteordner("Haus.wiv", belegt) / "Haus.wiv");
            continue;
        }
        EXPECT_FALSE(beiseite);
        EXPECT_EQ(fehler, std::errc::file_exists);
        EXPECT_EQ(inhalt(voll.path()), vorher);
    }
}

// The offers of the templates: those in weg are gone from the order database; while belegt the
// database cannot tell. beimErstenNachsehen runs once, at the first question: what another
// program does while this start looks at its first template.
struct Angebote : VorlagenAngebote {
    std::set<std::int32_t> weg;
    bool belegt = false;
    std::function<void()> beimErstenNachsehen;
    bool GehoertZurVorlage(std::int32_t id, const std::string&) override
    {
        if (auto nebenher = std::exchange(beimErstenNachsehen, nullptr)) nebenher();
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
        return wo ? wo->Datei : fs::path();
    }
    // A template put aside by a program of the earlier release: its folder names no program.
    void frueherBeiseite(const fs::path& pfad, std::int32_t idAngebot)
    {
        const fs::path versteck = pfad.parent_path() / Vorlagenloeschung::Beiseiteordner(pfad.filename().string(), 0);
        fs::create_directory(versteck);
        vorlage(versteck / pfad.filename(), idAngebot);
    }

    std::shared_ptr<Angebote> angebote = std::make_shared<Angebote>();
    TempDir programm, anderswo;
    const fs::path vorlagen = programm / "Vorlagen";
};

// Templates left aside by programs that have ended, in "Vorlagen", in a folder below it and in a
// linked folder there, one under a name as long as a file name may be, two as the earlier release
// left them: back under their names with their previews, also while the database cannot tell; one
// whose name was taken meanwhile beside that file, keeping its own preview under its new name;
// one whose offer is gone deleted with its preview. A link named like a put-aside folder is never
// followed out of "Vorlagen", and a put-aside folder a finished delete left empty goes, as does a
// preview left there without its template. The user is told once.
TEST_F(Rueckholung, BeimStartIstJedeBeiseitegelegteVorlageZurueckOderGeloescht)
{
    const std::string lang = umlautname(255);
    fs::create_directories(anderswo / "Archiv");
    fs::create_directory_symlink(anderswo / "Archiv", vorlagen / "Archiv");
    testsupport::writeFile(vorlagen / "Haus Berg.aco", "Vorschau Haus Berg");
    beiseite(vorlagen / "Haus Berg.wiv", 17);
    beiseite(vorlagen / "Kunden" / lang, 18);
    beiseite(vorlagen / "Archiv" / "Terrasse.wiv", 19);
    vorlage(vorlagen / ".Alt.wiv.wird-geloescht", 20);
    frueherBeiseite(vorlagen / "Alt2.wiv", 24);
    testsupport::writeFile(vorlagen / "Neu.aco", "Vorschau von Neu");
    beiseite(vorlagen / "Neu.wiv", 21);
    testsupport::writeFile(vorlagen / "Neu.wiv", "die neue Datei");
    testsupport::writeFile(vorlagen / "Neu.aco", "Vorschau der neuen Datei");
    testsupport::writeFile(vorlagen / "Weg.aco", "Vorschau");
    beiseite(vorlagen / "Weg.wiv", 22);
    frueherBeiseite(vorlagen / "Weg2.wiv", 25);
    testsupport::writeFile(vorlagen / "Weg2.aco", "Vorschau");
    angebote->weg = {22, 25};
    fs::create_directory(vorlagen / ".Leer.wiv.wird-geloescht");
    fs::create_directory(vorlagen / ".Bild.wiv.wird-geloescht");
    testsupport::writeFile(vorlagen / ".Bild.wiv.wird-geloescht" / "Bild.aco", "Vorschau ohne Vorlage");
    fs::create_directories(anderswo / "Fremd");
    vorlage(anderswo / "Fremd" / "Fremd.wiv", 23);
    fs::create_directory_symlink(anderswo / "Fremd", vorlagen / ".Fremd.wiv.wird-geloescht");

    const Vorlagenloeschung::Rueckholung r = Vorlagenloeschung::Aufraeumen();

    EXPECT_EQ(inhalt(vorlagen), (Namen{".Fremd.wiv.wird-geloescht", "Alt.wiv", "Alt2.wiv", "Archiv", "Bild.aco",
                                       "Haus Berg.aco", "Haus Berg.wiv", "Kunden", "Neu (wiederhergestellt).aco",
                                       "Neu (wiederhergestellt).wiv", "Neu.aco", "Neu.wiv"}));
    EXPECT_EQ(testsupport::readFile(vorlagen / "Haus Berg.aco"), "Vorschau Haus Berg");
    EXPECT_EQ(testsupport::readFile(vorlagen / "Neu (wiederhergestellt).aco"), "Vorschau von Neu");
    EXPECT_EQ(testsupport::readFile(vorlagen / "Neu.aco"), "Vorschau der neuen Datei");
    EXPECT_EQ(inhalt(vorlagen / "Kunden"), std::vector<std::string>{lang});
    EXPECT_EQ(inhalt(anderswo / "Archiv"), std::vector<std::string>{"Terrasse.wiv"});
    EXPECT_EQ(inhalt(anderswo / "Fremd"), std::vector<std::string>{"Fremd.wiv"});
    EXPECT_EQ(testsupport::readFile(vorlagen / "Neu.wiv"), "die neue Datei");
    EXPECT_EQ(Serialisierung::VorlagenKopfLesen((vorlagen / "Neu (wiederhergestellt).wiv").string())->ID_Angebot, 21);
    EXPECT_EQ(Vorlagenloeschung::Meldungstext(r),
              "Vorlagen, die beim Löschen beiseitegelegt wurden: 6 sind wieder da und 2 sind gelöscht. Die Zeilen "
              "darunter nennen jede.\n"
              "Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig, weil das Programm dabei beendet wurde.\n"
              "Wieder da, mit ihrem Angebot: \"Alt.wiv\", \"Alt2.wiv\", \"Archiv/Terrasse.wiv\", \"Haus Berg.wiv\", \"Kunden/" + lang +
              "\".\n"
              "Wieder da, mit ihrem Angebot, aber unter neuem Namen, weil eine andere Datei ihren Namen trägt: "
              "\"Neu.wiv\" heißt jetzt \"Neu (wiederhergestellt).wiv\".\n"
              "Gelöscht, weil ihr Angebot schon gelöscht war: \"Weg.wiv\", \"Weg2.wiv\".");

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
    EXPECT_EQ(inhalt(vorlagen), (Namen{"Kunden", "Weg.wiv"}));
}

// Two programs on one program folder: a template the other program is deleting now (its put-aside
// folder names that program, which holds it) is no start's to bring back, nor its preview; its
// delete ends whole. One that program was ended with is back at the next start. A delete whose
// template was taken away meanwhile says so instead of success.
TEST_F(Rueckholung, DieVorlageEinesLaufendenLoeschensBleibtBeiseite)
{
    for (const std::string name : {"Haus.wiv", "Terrasse.wiv", "Weg.wiv"}) {
        vorlage(vorlagen / name, 17);
        testsupport::writeFile(vorlagen / fs::path(name).replace_extension(".aco"), "Vorschau");
    }
    std::error_code fehler;
    auto laufend = Vorlagenloeschung::Beiseitelegen(vorlagen / "Haus.wiv", fehler);
    ASSERT_TRUE(laufend) << fehler.message();
    auto beendet = Vorlagenloeschung::Beiseitelegen(vorlagen / "Terrasse.wiv", fehler);
    ASSERT_TRUE(beendet) << fehler.message();
    beendet.reset();
    auto weggenommen = Vorlagenloeschung::Beiseitelegen(vorlagen / "Weg.wiv", fehler);
    ASSERT_TRUE(weggenommen) << fehler.message();
    fs::rename(weggenommen->Datei, anderswo / "Weg.wiv");

    const Vorlagenloeschung::Rueckholung r = Vorlagenloeschung::Aufraeumen();
    EXPECT_EQ(r.Zurueck, Namen{"Terrasse.wiv"});
    EXPECT_TRUE(r.UnterNeuemNamen.empty() && r.Geloescht.empty() && r.NichtZurueck.empty());
    ASSERT_TRUE(laufend->NochDa());
    EXPECT_FALSE(weggenommen->NochDa());
    EXPECT_EQ(Vorlagenloeschung::Entfernen(*laufend), std::error_code());
    EXPECT_EQ(Vorlagenloeschung::Entfernen(*weggenommen), std::errc::no_such_file_or_directory);
    EXPECT_EQ(inhalt(vorlagen), (Namen{"Kunden", "Terrasse.aco", "Terrasse.wiv"}));
}

// Two programs started at once each bring back what ended deletes left aside, the earlier
// release's forms too: what the other start has brought back meanwhile is no warning for this
// one, and each template comes back once, under its name.
TEST_F(Rueckholung, ZweiStartsZugleichWarnenNichtVorEinanderAb)
{
    for (int n = 0; n < 12; ++n) {
        const std::string name = "Vorlage " + std::to_string(n) + ".wiv";
        if (n % 3 == 0) beiseite(vorlagen / name, 30 + n);
        else if (n % 3 == 1) frueherBeiseite(vorlagen / name, 30 + n);
        else vorlage(vorlagen / ("." + name + ".wird-geloescht"), 30 + n);
    }
    Vorlagenloeschung::Rueckholung andere;
    angebote->beimErstenNachsehen = [&] { andere = Vorlagenloeschung::Aufraeumen(); };
    const Vorlagenloeschung::Rueckholung diese = Vorlagenloeschung::Aufraeumen();
    EXPECT_TRUE(diese.NichtZurueck.empty()) << Vorlagenloeschung::Meldungstext(diese);
    EXPECT_TRUE(andere.NichtZurueck.empty()) << Vorlagenloeschung::Meldungstext(andere);
    EXPECT_EQ(diese.Zurueck.size() + andere.Zurueck.size(), 12u);
    EXPECT_EQ(inhalt(vorlagen).size(), 13u) << "each template once, under its name, and \"Kunden\"";
}

// A start that finds a template aside of an ended delete while another start brings it back and
// the user deletes it once more at once: the new delete's template, under the same put-aside
// name, is that running program's, and this start leaves it.
TEST_F(Rueckholung, EinNeuesLoeschenUnterDemselbenNamenBleibtBeiseite)
{
    beiseite(vorlagen / "Haus.wiv", 17);
    std::optional<Vorlagenloeschung::Beiseite> neu;
    angebote->beimErstenNachsehen = [&] {
        Vorlagenloeschung::Aufraeumen();
        std::error_code fehler;
        neu = Vorlagenloeschung::Beiseitelegen(vorlagen / "Haus.wiv", fehler);
        ASSERT_TRUE(neu) << fehler.message();
        ASSERT_EQ(neu->Datei, vorlagen / Vorlagenloeschung::Beiseiteordner("Haus.wiv", 0) / "Haus.wiv");
    };
    EXPECT_TRUE(Vorlagenloeschung::Aufraeumen().Leer());
    ASSERT_TRUE(neu);
    EXPECT_TRUE(neu->NochDa());
    EXPECT_FALSE(fs::exists(vorlagen / "Haus.wiv"));
}

} // namespace

namespace {

// The note in the put-aside folder of the template that beiseite names, made another program's:
// this process's record with its fields (0 computer, 1 system start, 2 number) replaced.
void notizVon(const fs::path& beiseite, const std::vector<std::pair<std::size_t, std::string>>& ersetzt)
{
    ASSERT_FALSE(beiseite.empty()) << "not put aside";
    std::vector<std::string> felder;
    std::stringstream ein(platform::prozesskennung());
    for (std::string f; std::getline(ein, f, '\t');) felder.push_back(f);
    for (const auto& [feld, wert] : ersetzt) felder.at(feld) = wert;
    std::string kennung;
    for (const auto& f : felder) kennung += (kennung.empty() ? "" : "\t") + f;
    testsupport::writeFile(beiseite.parent_path() / ".loeschendes-Programm",
                           kennung + "\n" + platform::prozessNamensraum() + "\n");
}

} // namespace

// On a share without its lock service no lock tells whether a delete's program runs: its note
// does. A template put aside by a program of an earlier system start of this computer is back;
// one of a program that may still run (this one's, another computer's, also one of the same name)
// stays aside, and the start names it, with its folder and the program, and how to have it back:
// with the note deleted the next start brings it back.
TEST_F(Rueckholung, OhneDateisperrenSagtDieNotizObDasProgrammLaeuft)
{
    Vorlagenloeschung::DateisperrenFehlen(true);
    const std::string frueher = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    testsupport::fruehererSystemstartDiesesRechners(frueher);
    const std::string rechner = platform::prozesskennung().substr(0, platform::prozesskennung().find('\t'));
    const std::string name = rechner.substr(0, rechner.find(' '));
    notizVon(beiseite(vorlagen / "Neustart.wiv", 17), {{1, frueher}});
    // Its first put-aside name is taken (by a link to a folder elsewhere, which the start leaves):
    // the message names the folder it lies in, not the one its name would give first.
    fs::create_directories(vorlagen / "Kunden");
    fs::create_directories(anderswo / "Leer");
    fs::create_directory_symlink(anderswo / "Leer", vorlagen / "Kunden" / ".Fremd.wiv.wird-geloescht");
    notizVon(beiseite(vorlagen / "Kunden" / "Fremd.wiv", 18), {{0, "anderer-rechner"}, {1, frueher}, {2, "4711"}});
    notizVon(beiseite(vorlagen / "Gleichnamig.wiv", 19), {{0, name + " 0123456789abcdef"}, {1, frueher}, {2, "4712"}});
    // A computer made from the same system image: name and identity alike, a start this one's list lacks.
    notizVon(beiseite(vorlagen / "Abbild.wiv", 21), {{1, "5a4b3c2d-1e0f-4a1b-9c8d-7e6f5a4b3c2d"}, {2, "4713"}});
    vorlage(vorlagen / "Laeuft.wiv", 20);
    std::error_code fehler;
    auto laufend = Vorlagenloeschung::Beiseitelegen(vorlagen / "Laeuft.wiv", fehler);
    ASSERT_TRUE(laufend) << fehler.message();

    const Vorlagenloeschung::Rueckholung r = Vorlagenloeschung::Aufraeumen();
    EXPECT_EQ(r.Zurueck, Namen{"Neustart.wiv"});
    EXPECT_EQ(inhalt(vorlagen), (Namen{".Abbild.wiv.wird-geloescht", ".Gleichnamig.wiv.wird-geloescht",
                                       ".Laeuft.wiv.wird-geloescht", "Kunden", "Neustart.wiv"}));
    EXPECT_TRUE(laufend->NochDa());
    // Which computer: this one, another one of its name, or one that may be either.
    const std::string dieses = "Prozess " + std::to_string(::getpid()) + " auf diesem Rechner (\"" + name + "\")";
    const std::string gleichnamig = "Prozess 4712 auf einem anderen Rechner, der ebenfalls \"" + name + "\" heißt";
    const std::string abbild =
        "Prozess 4713 auf einem anderen Rechner, der ebenfalls \"" + name + "\" heißt, oder auf diesem vor einem Neustart";
    const auto ungewiss = [](const std::string& vorlage, const std::string& ordner, const std::string& programm) {
        return "Noch beiseite: \"" + vorlage + "\" liegt im versteckten Ordner \"" + ordner +
               "\". Das Programm, das sie löscht (" + programm +
               "), läuft vielleicht noch: Der Ordner erlaubt keine Dateisperre, die das sicher sagt. Läuft es nicht "
               "mehr, löschen Sie in diesem Ordner die Datei \".loeschendes-Programm\"; der nächste Start holt die "
               "Vorlage dann mit ihrem Angebot zurück oder beendet ihr Löschen, wenn ihr Angebot schon gelöscht ist.";
    };
    EXPECT_EQ(Vorlagenloeschung::Meldungstext(r),
              "Vorlagen, die beim Löschen beiseitegelegt wurden: 4 liegen noch beiseite und 1 ist wieder da. Die "
              "Zeilen darunter nennen jede und sagen, was Sie tun können, um sie wiederzubekommen.\n" +
                  ungewiss("Abbild.wiv", ".Abbild.wiv.wird-geloescht", abbild) + "\n" +
                  ungewiss("Gleichnamig.wiv", ".Gleichnamig.wiv.wird-geloescht", gleichnamig) + "\n" +
                  ungewiss("Kunden/Fremd.wiv", "Kunden/.Fremd.wiv.wird-geloescht-1", "Prozess 4711 auf dem Rechner \"anderer-rechner\"") + "\n" +
                  ungewiss("Laeuft.wiv", ".Laeuft.wiv.wird-geloescht", dieses) + "\n" +
                  "Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig, weil das Programm dabei beendet wurde.\n"
                  "Wieder da, mit ihrem Angebot: \"Neustart.wiv\".");

    fs::remove(vorlagen / "Kunden" / ".Fremd.wiv.wird-geloescht-1" / ".loeschendes-Programm");
    EXPECT_EQ(Vorlagenloeschung::Aufraeumen().Zurueck, Namen{"Kunden/Fremd.wiv"});
    EXPECT_EQ(inhalt(vorlagen / "Kunden"), (Namen{".Fremd.wiv.wird-geloescht", "Fremd.wiv"}));
    EXPECT_EQ(Vorlagenloeschung::Entfernen(*laufend), std::error_code());
}
