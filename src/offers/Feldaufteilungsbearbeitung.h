#pragma once
// The field division dialog without its widgets: steps through the fields of the current window
// unit, marks the chosen one in red in the field division view, shows its size from the
// position's division row (percent, millimetres or the rest) and takes a new one, rebuilding the
// window at once. A size that makes the build fail is taken back and the window rebuilt with the
// old one, for widths and heights alike. "als Standard" stores the division as the type's
// standard with a new type picture.
//
// The dialog mirrors the two frames held here: it writes the user's choice and texts into them
// before a command and shows them again after it. What needs a window (messages, saving the view
// as a picture, the main window's type list) goes through a FeldaufteilungsOberflaeche.
#include "windows/FeDiFunktionenFenster.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CFeld;

class FeldaufteilungsOberflaeche {
public:
    virtual ~FeldaufteilungsOberflaeche() = default;
    // A message box with an OK button (default: the program's message handler).
    virtual void Nachricht(const std::string& text);
    // Saves the field division view as it stands as a bitmap file; false when it could not.
    virtual bool AnsichtSpeichern(const std::string& pfad)
    {
        (void)pfad;
        return false;
    }
    // The main window's type list shows the chosen series' types anew, their pictures read again.
    virtual void TypenlisteFuellen();
};

class Feldaufteilungsbearbeitung {
public:
    // The kinds of size of one frame. Keine: no option chosen yet.
    enum class Art { Keine, Relativ, Absolut, Restwert };
    // One of the frames "Breite:" and "Höhe:" as the dialog shows it.
    struct Rahmen {
        bool sichtbar = false;
        bool aktiviert = false;
        Art art = Art::Keine;
        std::string prozent; // Text1 / Text3
        std::string mm;      // Text2 / Text4
    };

    Feldaufteilungsbearbeitung();

    void OberflaecheSetzen(std::shared_ptr<FeldaufteilungsOberflaeche> o);
    // The builder the dialog calls; the window builder unless a test puts its own.
    std::function<void(std::int32_t)> Aufbauen;

    // "Teilungsmaße": nothing without a segment or a position; a field without area is reported.
    // Otherwise the window is rebuilt with its front view and zeigen shows the dialog modally,
    // the 3D camera kept. False when the dialog was not shown.
    bool Oeffnen(std::int32_t idPosition, const std::function<void()>& zeigen);
    // Each time the dialog is shown: field 1 current, nothing marked, both frames hidden.
    void Aktivieren(std::int32_t idPosition);
    void Zurueck(); // "<<--"
    void Weiter();  // "-->>"
    // Marks the current field and fills its frame from the division row.
    void ZeigeMarkierung();
    // "Übernehmen" of a frame, with its state as the dialog left it. False when refused.
    bool Uebernehmen(FeDiFunktionen::Teilungsachse achse);
    // "OK": the marking goes, the state returns to field 1.
    void OK();
    // "als Standard für diesen Typ speichen". False when refused or failed (after a message).
    bool AlsStandardSpeichern();

    std::int32_t AktuellesFeld = 1;
    std::int32_t VorherigesFeld = 1;
    std::string Label2;
    Rahmen Breite;
    Rahmen Hoehe;

    std::int32_t PositionsId() const { return positionsId_; }

private:
    Rahmen& rahmen(FeDiFunktionen::Teilungsachse achse)
    {
        return achse == FeDiFunktionen::Teilungsachse::Breite ? Breite : Hoehe;
    }
    void umrissZeichnen(std::int32_t feld, std::uint32_t farbe) const;
    void rahmenFuellen(const std::string& ort, FeDiFunktionen::Teilungsachse achse);
    // Rebuilds the window; a refusal is shown, or handed to grund when one is given.
    bool neuAufbauen(std::string* grund = nullptr);

    std::shared_ptr<FeldaufteilungsOberflaeche> oberflaeche_;
    std::int32_t positionsId_ = 0;
};
