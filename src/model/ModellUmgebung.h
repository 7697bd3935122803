#pragma once
// What the model reaches in the windows: the main window's marking flags, the segment panel, the
// positions grid and accessory list of the current offer, the progress window and messages.
// The model never includes a widget: the program's composition (src/programm) installs a class
// derived from this one that wires the grid calls to the positions work, and the main window
// derives from that to add the tabs, the panel, the progress window and its questions; tests
// install their own. This base class is the default with nothing wired: the flags are plain
// values, the panel and grid calls do nothing, and messages go to the program's message handler. The main 3D view and the mesh constructor are in the scene state (Szene()).
#include "platform/common/Programmzustand.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class CFassadenelement;

class ModellUmgebung : public Installierbar<ModellUmgebung> {
public:
    virtual ~ModellUmgebung() = default;

    // --- main window state (the UI reads and writes these very members) ----------------------
    std::weak_ptr<CFassadenelement> MarkiertesFassadenelement; // may be none
    std::int32_t ID_MarkiertesFassadenelement = 0; // red marking of that element; 0 = none
    bool MarkierungVersteckt = false;              // the red marking is switched off
    std::int32_t ID_BoundingBox = 0;               // box around the chosen furniture object
    bool SpeichernNichtNachfragen = false;         // unchanged since the last save
    std::int32_t ID_Dachfeldmarkierung = 0;        // roof-field highlight of the segment functions
    // --- segment panel state ------------------------------------------------------------------
    bool noreact = false;                          // the panel's change handlers ignore changes

    // Every change of the conservatory or of its offer (its window positions, their accessories,
    // divisions and prices) calls this, so that New, Open and closing ask to save it first. The
    // edits of the offers layer call it where they write, the windows after their own edits.
    void Geaendert() { SpeichernNichtNachfragen = false; }

    // --- main window ---------------------------------------------------------------------------
    // Shows the tab "Segmente" of the right tab strip.
    virtual void SegmenteTabZeigen() {}
    // True while the right tab strip shows "Segmente" (the rebuilds then mark the segment, else
    // the marked facade element); with no window the segment.
    virtual bool SegmenteTabAktiv() const { return true; }
    // Moves the marking of facade elements (welches: 0 none, 1 next, -1 previous, 10 first of
    // the marked element's facade, 20 the marked one again, 30 the first of segment
    // ErstesInSegment, from 1). With no window only mode 0 acts: it deletes the red marking when
    // there is one (ID_MarkiertesFassadenelement ≥ 1) and clears the marked element.
    virtual void MarkiereFassadenelement(std::int32_t welches, std::int32_t ErstesInSegment);

    // --- segment panel ------------------------------------------------------------------------
    // Text of the box Text<nummer>, nummer 8 … 42.
    virtual void PanelText(std::int32_t nummer, const std::string& text) { (void)nummer; (void)text; }
    virtual void PanelCheck1(std::int32_t wert) { (void)wert; }        // "Glasstoß", 0 or 1
    virtual void PanelLabel10(const std::string& caption) { (void)caption; } // the model name
    // Enables the controls the named model uses; an empty name disables all of them.
    virtual void SegmentControlsAktivieren(const std::string& Segmentbezeichnung) { (void)Segmentbezeichnung; }

    // --- positions grid and accessory list of the current offer --------------------------------
    // Rows of the positions grid, the header row included (1 = no positions).
    virtual std::int32_t PositionenZeilen() const { return 1; }
    // Column 0 of a row: the position id as decimal text.
    virtual std::string PositionenId(std::int32_t zeile) const { (void)zeile; return {}; }
    virtual void PositionenZeileSetzen(std::int32_t zeile) { (void)zeile; }
    // The grid's current row, so that a caller that selects another row can go back to it.
    virtual std::int32_t PositionenZeile() const { return 0; }
    // Runs the grid's selection handler for its current row (builds that position's window).
    virtual void GridPositionenSelchange() {}
    // Removes the position's row from the grid.
    virtual void LoescheAusFensterliste(const std::string& id) { (void)id; }
    // The window position leaves the current offer: its row and every row of it in the order
    // database (FeDiFunktionen::FensterzeilenLoeschen), whether or not a list shows it. With the
    // offers wired (src/programm) its list row goes too and the offer's totals are computed anew;
    // this default, with no offers, deletes the rows only.
    virtual void PositionEntfernen(std::int32_t ID_Position) { PositionszeilenLoeschen(ID_Position); }
    // Several window positions leave the current offer together (a segment deleted with its
    // windows), in one transaction of the order database: all of them go or, where the database
    // refuses one, none, and its error is raised. This default deletes the rows only.
    virtual void PositionenEntfernen(const std::set<std::int32_t>& ids) { PositionszeilenLoeschen(ids); }
    // The rows alone, the one deletion both ways use; nothing without an open offer.
    static void PositionszeilenLoeschen(std::int32_t ID_Position);
    // The rows of every position of ids, in one transaction.
    static void PositionszeilenLoeschen(const std::set<std::int32_t>& ids);
    virtual void ListeFuellenZubehoer(std::int32_t IDfenster, bool NurNeuenAnfuegen) { (void)IDfenster; (void)NurNeuenAnfuegen; }

    // --- progress window ---------------------------------------------------------------------------
    // A piece of long work (a rebuild, opening a template) begins (Zeigen) and ends (Schliessen);
    // pieces nest, and a window shows its progress once the outermost has lasted longer than
    // half a second. Between its steps the work reports its progress and calls
    // FortschrittAktualisieren, where the window may answer (paint). Fortschrittsabschnitt pairs
    // the two ends. Work that the user may end (an open) leaves its remaining steps out once
    // FortschrittAbgebrochen is true; a rebuild then stops after the segment it builds, and the
    // one who made it abbrechbar puts back a sound conservatory.
    virtual void FortschrittZeigen() {}
    virtual void FortschrittWert(std::int32_t wert) { (void)wert; } // 1 … 100
    virtual void FortschrittAktualisieren() {}
    virtual void FortschrittSchliessen() {}
    virtual bool FortschrittAbgebrochen() const { return false; }
    // Whether the running work may be ended by the user; returns the value before.
    virtual bool FortschrittAbbrechbar(bool abbrechbar) { (void)abbrechbar; return false; }
    // Whether the running work answers from its start (a print: the window paints and runs its
    // timers between the steps before any progress window shows); returns the value before.
    virtual bool FortschrittAntwortend(bool antwortend) { (void)antwortend; return false; }
    // (Each end asks the environment installed then: a piece may outlive the one it began in.)
    struct Fortschrittsabschnitt {
        Fortschrittsabschnitt() { Aktuell().FortschrittZeigen(); }
        ~Fortschrittsabschnitt() { Aktuell().FortschrittSchliessen(); }
        Fortschrittsabschnitt(const Fortschrittsabschnitt&) = delete;
        Fortschrittsabschnitt& operator=(const Fortschrittsabschnitt&) = delete;
    };
    // While one lives, the running work may be ended (it leaves a sound state when it is).
    struct AbbrechbarerAbschnitt {
        explicit AbbrechbarerAbschnitt(bool abbrechbar = true) : vorher_(Aktuell().FortschrittAbbrechbar(abbrechbar)) {}
        ~AbbrechbarerAbschnitt() { Aktuell().FortschrittAbbrechbar(vorher_); }
        AbbrechbarerAbschnitt(const AbbrechbarerAbschnitt&) = delete;
        AbbrechbarerAbschnitt& operator=(const AbbrechbarerAbschnitt&) = delete;

    private:
        bool vorher_;
    };
    // While one lives, the running work answers from its start.
    struct AntwortenderAbschnitt {
        AntwortenderAbschnitt() : vorher_(Aktuell().FortschrittAntwortend(true)) {}
        ~AntwortenderAbschnitt() { Aktuell().FortschrittAntwortend(vorher_); }
        AntwortenderAbschnitt(const AntwortenderAbschnitt&) = delete;
        AntwortenderAbschnitt& operator=(const AntwortenderAbschnitt&) = delete;

    private:
        bool vorher_;
    };

    // --- messages ----------------------------------------------------------------------------------
    // A short message with an OK button; the default passes it to the program's message handler.
    virtual void Nachricht(const std::string& text);
    // A step that was refused or failed (a segment not deleted), with the error's icon as every
    // refusal of the program has; the default passes it to the program's message handler.
    virtual void Fehlermeldung(const std::string& text);
    // A question with the buttons Yes and No and no title; true for Yes. With no window to ask
    // in, the answer is No, so nothing is removed that nobody agreed to.
    virtual bool Frage(const std::string& text) { (void)text; return false; }
};
