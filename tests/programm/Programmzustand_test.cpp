// Every place of the program's state, from every layer below the windows: the program without
// its windows is started and each place is changed, the one reset runs, and each must be as a
// program that has set nothing finds it.
#include "calculation/Angebotsausgabe.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "core/frmmain.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Zubehoerbearbeitung.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "platform/player/TextureStore.h"
#include "programm/Programmaufbau.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"
#include "templates/VorlagenAngebote.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "windows/FensterUmgebung.h"
#include "windows/ZubehoerZeilen.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <typeinfo>

namespace {

namespace T = TALVDeklarationen;

// Surfaces derived from the default types: istVorgabe compares exact dynamic types, so once one of
// these is installed the default is seen as replaced.
struct EigeneOberflaeche : PositionsOberflaeche {};
struct EigeneZubehoerOberflaeche : ZubehoerOberflaeche {};
// A row source whose type is not ZubehoerZeilenDerPosition, so the dynamic_cast in the fresh check
// of the accessory rows fails while it is installed.
struct EigeneZeilen : ZubehoerZeilen {
    int Rows() const override { return 1; }
    std::string Id(int) const override { return {}; }
    void MasseSchreiben(int, const std::string&, const std::string&, const std::string&) override {}
};

// One place of program state, as the test needs it: a way to change it and a check that it is as a
// program that set nothing finds it.
struct Ort {
    const char* name;
    std::function<void()> aendern; // none: the start changed it
    // Must be true before the start, false after the changes, and true again after the reset.
    std::function<bool()> frisch;
};

template <class Basis>
bool istVorgabe(const Basis& b)
{
    // For a polymorphic Basis typeid reads the dynamic type, so an object of any derived type such
    // as EigeneOberflaeche gives false.
    return typeid(b) == typeid(Basis);
}

} // namespace

// Each place is checked fresh, then changed, then checked changed, and after the single
// ProgrammzustandZuruecksetzen call it must be fresh again; the message names the place whose
// check failed.
TEST(Programmzustand, DieEineRuecksetzungErreichtJedenOrt)
{
    // The temporary folder serves as the program folder for the language file and the databases
    // a.mdb and b.mdb.
    testsupport::TempDir dir;
    // A surface whose address only serves as a non-null Feldaufteilung for the front views.
    BildflaecheAufzeichnung bild;
    Zahlen::DezimalArtVomSystem();
    // Taken after asking the system, so the decimal-sign place can later flip to the other sign
    // and expect this one back.
    const Zahlen::DezimalArt vomSystem = Zahlen::AktuelleDezimalArt();
    // Static so the capture-free reporter lambda can set it; the fresh check clears it before each
    // try.
    static bool gemeldet; // by the installed reporter of skipped steps
    // The pattern surface a dialog installed; kept alive, so a fresh one cannot take its place.
    const auto musterflaeche = std::make_shared<BildflaecheAufzeichnung>(15, 15);
    // The language file of the program folder dir, and what it gives read with its language.
    const auto sprachdatei = [&](const std::string& haus, const std::string& leer) {
        // Writes a Haus section and a Leerposition section, each with a Deutsch entry.
        testsupport::writeFile(dir / "standards/language.ini",
                               "[Haus]\nDeutsch=" + haus + "\n[Leerposition]\nDeutsch=" + leer + "\n");
        // The returned time lets a later write be dated back, so the file looks unchanged by its
        // time.
        return std::filesystem::last_write_time(dir / "standards/language.ini");
    };
    const auto uebersetzt = [&] {
        // ProgrammPfad and Sprache are set only for the read and restored at once, so reading
        // texts never changes the program-wide values another place checks.
        const std::pair<std::string, std::string> alt{T::ProgrammPfad, T::Sprache};
        T::ProgrammPfad = dir.str(), T::Sprache = "Deutsch";
        const std::pair<std::string, std::string> texte{Funktionen::Uebersetze("Haus"), Funktionen::Leerposition()};
        T::ProgrammPfad = alt.first, T::Sprache = alt.second;
        return texte;
    };
    // The file starts with Zwei and Leer2, which is what the fresh check of the translations
    // expects to read.
    sprachdatei("Zwei", "Leer2");
    const std::vector<Ort> orte = {
        {"program-wide values",
         [&] {
             // The fresh check reads T::Werte as a whole against a default Programmwerte, plus
             // Vorgangsart and the size of TypenIDs.
             T::ProgrammPfad = dir.str();
             T::IDAngebot = 12;
             T::Vorgangsart = "Vorlagen";
             // Fresh, TypenIDs holds one entry; this push makes two.
             T::TypenIDs.push_back(4);
             T::WintergartenTexturen[3][1] = "Holz.bmp";
             T::Wintergarten = std::make_shared<CWintergarten>();
             T::ConAuftragsdaten = platform::db::Connection::open(dir.str() + "a.mdb", platform::db::OpenMode::Create);
             T::FensterAufgebaut = true;
         },
         [] { return T::Werte == T::Programmwerte{} && T::Vorgangsart == "Angebote" && T::TypenIDs.size() == 1; }},
        {"start-up object",
         [] {
             // Fresh, beenden is false, Startfehler is empty and Exitcode is 0.
             frmmain::Instanz().beenden = true;
             frmmain::Instanz().Startfehler.push_back("Schritt 1: kaputt");
         },
         [] { return !frmmain::Instanz().beenden && frmmain::Instanz().Startfehler.empty() && frmmain::Instanz().Exitcode() == 0; }},
        {"message handler", [] { Meldung::SetzeHandler([](const std::string&, const std::string&, Meldung::Art) {}); },
         [] {
             // The installed handler is read by swapping in an empty one and putting the returned
             // one back, so the check leaves it as found.
             const auto handler = Meldung::SetzeHandler({});
             Meldung::SetzeHandler(handler);
             return !handler;
         }},
        {"skipped-step reporter", [] { TryStep::setDefaultReporter([](const TalvError&) { gemeldet = true; }); },
         [] {
             gemeldet = false;
             // Throwing inside TryStep::run calls the default reporter; fresh, that reporter must
             // not be the one that sets gemeldet.
             TryStep::run([] { throw TalvError(1, "x", "y"); });
             return !gemeldet;
         }},
        {"decimal sign",
         [&] {
             // The opposite of the system's sign, so the change shows whichever sign the system
             // uses.
             Zahlen::SetzeDezimalArt(vomSystem == Zahlen::DezimalArt::Komma ? Zahlen::DezimalArt::Punkt
                                                                            : Zahlen::DezimalArt::Komma);
         },
         [&] { return Zahlen::AktuelleDezimalArt() == vomSystem; }},
        {"connection cache",
         [&] {
             // The temporary Connection creates b.mdb with a table and ends with this statement;
             // only FeDiFunktionen::Verbindung then adds to the counted cache.
             platform::db::Connection(dir.str() + "b.mdb", platform::db::OpenMode::Create).execute("CREATE TABLE t (a TEXT)");
             FeDiFunktionen::Verbindung(dir.str() + "b.mdb");
         },
         [] { return FeDiFunktionen::VerbindungsCacheAnzahl() == 0; }},
        // The file changes back to a text of the same size and time of change, so only a reset
        // forgets what was read of it.
        {"translations read",
         [&] {
             // Eins/Leer1 has the same length as Zwei/Leer2, so with the time put back below,
             // neither size nor time tells the reader the file changed.
             const auto zeit = sprachdatei("Eins", "Leer1");
             const std::string sprache = T::Sprache;
             T::Sprache = "Englisch"; // the empty opening's text is read anew only for another language
             // Read under another language, so that the next Deutsch read loads the empty
             // opening's text from the current file.
             Funktionen::Leerposition();
             T::Sprache = sprache;
             const bool gelesen = uebersetzt() == std::pair<std::string, std::string>{"Eins", "Leer1"};
             sprachdatei("Zwei", "Leer2");
             // Dating the rewritten file back hides the rewrite; only the reset can make Zwei and
             // Leer2 be read.
             std::filesystem::last_write_time(dir / "standards/language.ini", zeit);
             EXPECT_TRUE(gelesen);
         },
         [&] { return uebersetzt() == std::pair<std::string, std::string>{"Zwei", "Leer2"}; }},
        {"pictures", [] { o2c::TextureStore::putDynamic(">zustand", QImage(4, 4, QImage::Format_RGB32)); },
         [] { return o2c::TextureStore::usage().pictures == 0; }},
        {"scene state",
         [] {
             Szene().EinrichtungsModus = true;
             Szene().AnzahlBemassungsObjekte = 4;
             Szene().GezeigteMeldungen.insert("x");
         },
         [] { return !Szene().EinrichtungsModus && Szene().AnzahlBemassungsObjekte == 0 && Szene().GezeigteMeldungen.empty(); }},
        {"model environment", [] { ModellUmgebung::Aktuell().MarkierungVersteckt = true; },
         [] { return istVorgabe(ModellUmgebung::Aktuell()) && !ModellUmgebung::Aktuell().MarkierungVersteckt; }},
        {"facade environment", nullptr, [] { return istVorgabe(FassadenUmgebung::Aktuell()); }},
        {"window environment", nullptr, [] { return istVorgabe(FensterUmgebung::Aktuell()); }},
        {"segment models", [] { SegmentModelle::FassadenlayoutRegistrieren([](auto&&...) {}); },
         [] { return !SegmentModelle::HatFassadenlayout(); }},
        {"current window", [] { AktuellesFenster().Lochbreite = 1.5; }, [] { return AktuellesFenster().Lochbreite == 0; }},
        {"front views and window camera",
         [&] {
             // Fresh, Feldaufteilung is null and EyeX is 0.
             FeDiFunktionen::Vorschaubilder().Feldaufteilung = &bild;
             FeDiFunktionen::FensterKamera().EyeX = 3;
         },
         [] { return !FeDiFunktionen::Vorschaubilder().Feldaufteilung && FeDiFunktionen::FensterKamera().EyeX == 0; }},
        {"accessory rows", [] { ZubehoerZeilen::Setzen(std::make_shared<EigeneZeilen>()); },
         [] { return dynamic_cast<ZubehoerZeilenDerPosition*>(ZubehoerZeilen::Fuer(1).get()) != nullptr; }},
        {"positions work",
         [] {
             Positionsbearbeitung::Aktuell().OberflaecheSetzen(std::make_shared<EigeneOberflaeche>());
             Positionsbearbeitung::Aktuell().GridPositionen.SetRows(5);
         },
         [] {
             return istVorgabe(Positionsbearbeitung::Aktuell().Oberflaeche()) &&
                    Positionsbearbeitung::Aktuell().GridPositionen.Rows() == Positionsbearbeitung().GridPositionen.Rows();
         }},
        {"template offers", [] { VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>()); },
         [] { return istVorgabe(VorlagenAngebote::Aktuell()); }},
        {"pattern pictures' surface", [&] { FrmControls::Picture3Setzen(musterflaeche); },
         [&] { return &FrmControls::Picture3() != musterflaeche.get(); }},
        {"accessory dialog's side", [] { Zubehoerbearbeitung::OberflaecheSetzen(std::make_shared<EigeneZubehoerOberflaeche>()); },
         [] { return istVorgabe(Zubehoerbearbeitung::Oberflaeche()); }},
        // The program's own mesh constructor is freed, and the scene no longer points at it.
        {"program's mesh constructor", [] { SzenenDienste::KonstruktorAnlegen(); }, [] { return !Szene().O2cConst; }},
        {"offer print provider",
         [] {
             // Static, so the pointer kept by the print provider stays valid after this lambda
             // returns.
             static CWintergarten gedruckt;
             FrmControls::ListLabel1().Wintergarten = &gedruckt;
             FrmControls::ListLabel1().Warnungen.push_back("Vortext fehlt");
         },
         [] { return !FrmControls::ListLabel1().Wintergarten && FrmControls::ListLabel1().Warnungen.empty(); }},
    };

    // Every place must already be fresh before anything is built.
    for (const Ort& o : orte) EXPECT_TRUE(o.frisch()) << o.name << " is not fresh at the start";
    // The program is built with only the positions work and no windows; for the facade and window
    // environments this start alone is the change.
    const Programmaufbau programm({Positionsbearbeitung::Aktuell(), nullptr, nullptr, nullptr});
    for (const Ort& o : orte)
        if (o.aendern) o.aendern();
    for (const Ort& o : orte) EXPECT_FALSE(o.frisch()) << o.name << " did not change";
    // The one reset under test; no other call may be needed to bring every place back.
    ProgrammzustandZuruecksetzen();
    for (const Ort& o : orte) EXPECT_TRUE(o.frisch()) << o.name << " kept its change";
}
