#pragma once
// The invisible start-up object: runs the start-up sequence, holds the end flag for the whole
// run, and is the one road by which the program ends. What the start-up needs of the scene, the
// model and the windows comes through StartUmgebung, which the program fills in; tests fill in
// their own. The mesh constructor belongs to the scene, which builds the meshes. Its widget side
// (the program icon, the shared file dialog) is in ui/common/frmmainDialoge.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::db { class Connection; }
class TalvError;
class QLockFile;

struct StartUmgebung {
    // The first-start takeover assistant, shown modally; false when the user chose to end.
    std::function<bool()> Datenuebernahme;
    // Makes the scene's mesh constructor (step 13); the end sequence frees it after the windows.
    std::function<void()> KonstruktorAnlegen;
    std::function<void()> KonstruktorFreigeben;
    // Sets up the 3D player's own registry values (step 26).
    std::function<void()> PlayerRegistryEinrichten;
    // Creates the conservatory model with its defaults and its left building angle.
    std::function<void()> ModellErzeugen;
    std::function<void()> HauptfensterZeigen;
    // Loads the glazing-bar, field-division and accessory windows without showing them.
    std::function<void()> FensterVerstecktLaden;
    // Deletes the temporary data of the current offer.
    std::function<void(std::int32_t idAngebot)> VorgangsdatenLoeschen;
    // Once the databases are open: deletes the offers earlier programs worked on and left behind,
    // and has an end by signal delete this one's.
    std::function<void()> ArbeitsangeboteEinrichten;
    // Then: the templates a delete in the browser put aside and never finished are back or
    // deleted, and the user is told which.
    std::function<void()> VorlagenloeschungenBeenden;
    // Closes every window of the program (the shared dialogs too) in the end sequence's order.
    std::function<void()> FensterEntladen;
};

class frmmain {
public:
    enum class Ergebnis { Laeuft, Beendet, SofortBeendet };

    static frmmain& Instanz();

    // Runs the start-up sequence for the program folder programmOrdner.
    Ergebnis Form_Load(const std::string& programmOrdner, StartUmgebung umgebung);
    // The end sequence: saves the counter, deletes the offer's temporary data, closes windows
    // and connections. Runs at most once.
    void Form_Unload();
    // Ends the program from anywhere: sets beenden and runs the end sequence.
    void ProgrammBeenden();
    // The program's exit code: 1 once a fatal error (a missing required file, a database that
    // cannot be opened or upgraded, FatalerFehler) ended or is ending it, 0 otherwise.
    int Exitcode() const { return fatal_ ? 1 : 0; }

    // An error after which the program cannot run on: the error message ending ", exit program."
    // (untranslated, no title of its own), then the end sequence.
    void FatalerFehler(const TalvError& fehler, const std::string& prozedur);
    // Runs one command of the user. An error in it shows the error message without ending the
    // program (that would lose the unsaved conservatory) and ends only this command: false then.
    static bool BefehlAusfuehren(const std::string& prozedur, const std::function<void()>& befehl);

    // A missing file ends the program with a message naming it.
    void DateiPruefen(const std::string& pfad);
    void BenoetigteDateienPruefen();
    // The required files in their order of checking.
    std::vector<std::string> BenoetigteDateien() const;

    // Where the lock of a running instance lives (tests point it at a temporary folder).
    void SetzeSperrDatei(const std::string& pfad) { sperrDatei_ = pfad; }

    bool beenden = false;

    // Failures of start-up and end steps that were skipped, in order ("Schritt n: …"); the
    // start-up and the end sequence each show theirs in one warning.
    std::vector<std::string> Startfehler;

    ~frmmain();

private:
    bool schritt(int nr, const std::function<void()>& aktion);
    bool bedingung(int nr, const std::function<bool()>& test);
    bool andereInstanzLaeuft();
    Ergebnis sofortBeendet();
    void texturTabellenLaden();
    bool verbindungenOeffnen();
    bool datenbankenAktualisieren();
    void fehlschlaegeMelden(const std::string& kopf, const std::string& titel, std::size_t ab);

    StartUmgebung umgebung_;
    std::unique_ptr<QLockFile> sperre_;
    std::string sperrDatei_;
    bool zaehlerGeladen_ = false;
    bool entladen_ = false;
    bool fatal_ = false;
};
