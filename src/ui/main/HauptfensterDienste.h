#pragma once
// What the main window's file commands need of other parts of the program and of the user: the
// template reader and writer, the offers, and the questions and file choices that would block a
// test. The window calls only these; the program fills them with the real services and dialogs
// (StandardDienste), tests with their own.
#include "platform/common/ReplaceFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

struct HauptfensterDienste {
    enum class Antwort { Ja, Nein, Abbrechen };

    // --- templates --------------------------------------------------------------------------
    // Reads the template file into the model, replacing it, and makes a copy of the template's
    // offer the current offer (VorlagenAngebote); false when refused (after its own message).
    // Where the order database cannot take the template's offer it raises the database's error,
    // the conservatory as it was, for the window to show and to know why.
    std::function<bool(const std::string& pfad)> VorlageLaden;
    // Writes the model as a template file, a write-protected one only when schreibgeschuetzt
    // says the user agreed; false when it failed (after its own message).
    std::function<bool(const std::string& pfad, platform::ReadOnlyTarget schreibgeschuetzt)> VorlageSpeichern;
    // The offer of an existing template, which replacing it deletes: the one it opens with, where
    // no other template opens with it (Angebotszuordnung::BeimEntfernen); 0 when it stores none,
    // cannot be read, names another template's offer, or shares its offer with a copy. Raises
    // where the order database cannot tell (held by another program, or any error of its own).
    // Where a file elsewhere or a place that cannot be read keeps the offer, the user is told why,
    // unless the replace question said so in these words (gesagt, from BleibendesAngebot).
    std::function<std::int32_t(const std::string& pfad, const std::string& gesagt)> VorlageAngebotsId;
    // Before the replace question: why the offer of the template at pfad would stay, where a file
    // elsewhere that this run opened or saved or a place that cannot be read keeps it; empty where
    // there is nothing to tell. Raises where the order database cannot tell.
    std::function<std::string(const std::string& pfad)> BleibendesAngebot;

    // --- offers -------------------------------------------------------------------------------
    // A new offer becomes the current one (TALVDeklarationen::IDAngebot and the model's ID_Angebot).
    std::function<void()> NeuerVorgang;
    // A copy of the current offer; its id, 0 when there is no current offer.
    std::function<std::int32_t()> VorgangKopieren;
    // What another program took of the current offer, in the words the copy refuses with; empty
    // where it is whole. Raises where the order database cannot be read.
    std::function<std::string()> FehltDemAngebot;
    // Deletes the working data of an offer (0: nothing).
    std::function<void(std::int32_t id)> VorgangsdatenLoeschen;
    // Before a template is written to pfad: notes the offers the save puts in question (the copy
    // the new file names, the old file's offer; 0 for none), so that the one the file does not
    // name goes at a later start where the save's own deletion fails (AbgeloesteAngebote).
    // Raises where it cannot; the file is then not written.
    std::function<void(const std::vector<std::int32_t>& ids, const std::string& pfad)> AngeboteVormerken;
    // The save is done with the offer id: its note goes.
    std::function<void(std::int32_t id)> VormerkungVergessen;

    // --- the program ----------------------------------------------------------------------------
    // Ends the program once the closing of the main window has finished.
    std::function<void()> ProgrammBeenden;

    // --- the user -------------------------------------------------------------------------------
    // The save question with Ja, Nein and Abbrechen.
    std::function<Antwort(const std::string& text)> SpeicherFrage;
    // A question with Ja and Nein, Nein the default; true for Ja.
    std::function<bool(const std::string& text, const std::string& titel)> JaNeinFrage;
    // The file to save to, starting from vorschlag; none when the user cancelled.
    std::function<std::optional<std::string>(const std::string& vorschlag)> SpeicherortWaehlen;
    // A plain choice of the template to open, loaded then through VorlageLaden; none when the
    // user cancelled. The program leaves it empty: Open then shows the template browser, which
    // chooses, loads and takes over the template's offer and view itself.
    std::function<std::optional<std::string>(const std::string& ordner)> VorlageWaehlen;
    // The free object file (*.aco, *.o2c) to import into the furniture catalogue, the dialog
    // starting at vorschlag; none when the user cancelled.
    std::function<std::optional<std::string>(const std::string& vorschlag)> ObjektdateiWaehlen;
    // The catalogue import dialog for the object file, modal over the window; nachEintrag runs
    // after an entry was written (the window refills its object list there).
    std::function<void(const std::string& datei, const std::function<void()>& nachEintrag)> KatalogErweitern;
};

// The program's services: message boxes and the shared file dialog over owner, the offers and
// the template reader and writer (Serialisierung).
HauptfensterDienste StandardDienste(QWidget* owner);
