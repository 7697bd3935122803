#pragma once
// Taking over settings and data from an earlier installation (versions 4.x and 5.x) when this
// version starts for the first time. Everything here runs with no display: the assistant window
// (frmDatenuebernahmeAssi) shows what these functions find and lets the user choose; the
// copying, the report and the "Erststart" flag live here so they are tested on plain folders.
//
// Copies never claim more than happened: a file or folder that could not be copied is listed
// in the closing message under its own heading, and the success line of its step is left out.
#include <functional>
#include <string>
#include <vector>

namespace Datenuebernahme {

enum class Version { Keine, V4, V5 };

// An earlier installation that the registry names and whose program file is in its folder.
struct Fund {
    Version version = Version::Keine;
    std::string Ordner; // its program folder, without a trailing "/" (except "/"); "" when none
};

// Reads the installations that earlier versions recorded in the registry (5.x first, 4.x only
// when no 5.x version is recorded) and checks that the program file of that version is in the
// folder. A registry read that fails counts as "nothing recorded".
Fund InstallationSuchen();

// The text that tells the user what the search found (the assistant's Label3).
std::string SuchErgebnisText(const Fund& fund);

// True when the folder holds "talv40.exe" or "talv50.exe" (letter case ignored).
bool IstInstallation(const std::string& ordner);

// The message for "JA" on a folder that holds no earlier installation.
std::string KeineInstallationText(const std::string& ordner);

// A folder stored by an earlier installation, as a path of this system: "\" becomes "/", doubled
// separators go, and a drive letter ("C:") stands for the file-system root; the rest is looked up
// without regard to letter case. A trailing separator is dropped (except for "/").
std::string GespeicherterOrdner(const std::string& pfad);

// The groups of files the user ticked.
struct Gruppen {
    bool Wintergaerten = true;     // catalogue of window types, orders, templates, pictures
    bool Profile = true;           // main settings file and profile data
    bool Kalkulation = true;       // calculation settings
    bool Bilder = false;           // background pictures and saved pictures
};

// Where the taken-over files go: the program's data folder and program folder (both ending in
// "/") and the main settings file that records the end of the first start.
struct Ziele {
    std::string DatenPfad;
    std::string ProgrammPfad;
    std::string IniDatei;
    // The values the start-up set in TALVDeklarationen.
    static Ziele AusDeklarationen();
};

// A file or folder that was not taken over, and why (German, for the report).
struct Fehlschlag {
    std::string Quelle;
    std::string Grund;
};

struct Bericht {
    std::vector<std::string> Zeilen;      // success lines, in the order of the steps
    std::vector<Fehlschlag> Fehlschlaege; // what could not be copied
    bool ErststartGeschrieben = false;    // "Erststart" = "0" landed in the settings file
    // The closing message: the success lines, the failures, then the closing sentence.
    std::string Meldungstext(const std::string& iniDatei) const;
};

// Receives the progress marks 1 to 99 as the steps pass them.
using Fortschritt = std::function<void(int)>;

// Copies the chosen groups from the folder of the earlier installation (quelle, exactly the
// folder chosen) into the program's folders (files over existing files, letter case of the
// program's names below quelle ignored), then records that the
// first start is over and shows the closing message through Meldung::Zeigen. The flag is
// written even when some copies failed: the message names them, and the user decided to take
// over; the assistant's other choice ("PROGRAMM BEENDEN") is the way to come back to it.
Bericht Uebernehmen(const std::string& quelle, const Gruppen& gruppen, const Ziele& ziele,
                    const Fortschritt& fortschritt = {});

// Records that the first start is over ("Erststart" = "0" in section "Wintergarten");
// true when the value could be read back from the file.
bool ErststartBeenden(const std::string& iniDatei);

} // namespace Datenuebernahme
