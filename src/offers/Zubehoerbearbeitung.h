#pragma once
// The accessory dialog without its widgets: the catalogue of the current window position's
// material class (category buttons and the accessories of the chosen category), the colour and
// glazing-bar pattern lists, the choice of the cell editor for a column of the accessory list,
// the editor's check of a typed value, the write-back of an edited cell (rebuild and repricing),
// the removal of a deleted row from the list and the saving of a position's accessories as its
// type's standard accessories.
//
// The accessory list is Positionsbearbeitung::Aktuell().GridZubehoer, the current position the
// current row of its GridPositionen; nothing here keeps a copy of either. The dialog installs a
// ZubehoerOberflaeche for what only a window can do; the default one answers No, leaves every
// editor with "Abbrechen" and reports messages through the program's message handler, so all of
// this runs without a display.
#include "offers/Gitter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bildflaeche;

namespace FrmControls {
// The hidden drawing surface of the pattern pictures: 1875 twips square, light yellow, x from 0
// (left) to 100, y from 0 (bottom) to 100. A window installs a surface it can copy pictures
// from; until then it is a recording one.
Bildflaeche& Picture3();
void Picture3Setzen(std::shared_ptr<Bildflaeche> flaeche);
} // namespace FrmControls

namespace Zubehoerbearbeitung {

// How a cell of the accessory list is edited.
enum class Editorart {
    Keine,          // the cell cannot be edited
    Text,           // the text box (a number within limits when OnlyNumeric)
    Liste,          // a drop-down list of a value table's "werte"
    Farbliste,      // the colour panel
    Sprossenbilder, // the glazing-bar pattern panel
};

// The editor chosen for a cell and its settings.
struct Editorwahl {
    Editorart art = Editorart::Keine;
    std::string db;      // the list's database: a file name in the data folder or a full path
    std::string tabelle; // the list's table
    bool OnlyNumeric = false;
    bool MinMaxPruefung = false; // false: the limits are 1 and 10000
    double Min = 0;
    double Max = 0;
    bool OnlyNumericMitLeerwert = false; // an empty text is allowed and stays empty
    std::string Bezeichnung;             // caption above the text box; "" for none
    bool speichern = false;              // the write-back runs after a confirmed edit
};

// The modal editor's task: the choice, the cell's text and, for a list, the offered values.
struct Editorauftrag {
    Editorwahl wahl;
    std::string text;
    std::vector<std::string> werte;
};

// The editor's OK on text (the list's text when a list is shown): ok false keeps the editor open
// with meldung shown; ok true closes it with ergebnis as the cell's new text.
struct Pruefung {
    bool ok = false;
    std::string ergebnis;
    std::string meldung;
};
Pruefung EditorPruefen(const Editorwahl& wahl, const std::string& text);

// An entry of a picture list. Entry k belongs to the k-th row of its list's query; a takeover
// uses the entry's own ID and maker code, never its place.
struct Listeneintrag {
    std::int32_t id = 0;
    std::string herstellerkennung;
    std::string text;
    std::string bild; // full path of the picture file ("nopic.bmp" of the picture folder when missing)
};

// The category buttons and the chosen category's accessories.
struct Kategorien {
    std::vector<std::string> namen; // captions of the visible buttons, at most 15
    int gewaehlt = 0;               // 1-based button shown bold
    bool gesetzt = false;           // false: the material class could not be read (reported)
    bool listeNeu = false;          // false: the accessory list keeps its entries
    std::vector<Listeneintrag> zubehoer;
};

} // namespace Zubehoerbearbeitung

// What the accessory dialog needs from its window.
class ZubehoerOberflaeche {
public:
    virtual ~ZubehoerOberflaeche() = default;
    virtual void Nachricht(const std::string& text);
    virtual bool Frage(const std::string& text)
    {
        (void)text;
        return false;
    }
    // The modal cell editor over the list at (MausXGridZubehoer, MausYGridZubehoer): true after a
    // valid OK (the window checks each OK with Zubehoerbearbeitung::EditorPruefen) with its
    // ergebnis; false after "Abbrechen" or the close box.
    virtual bool Editor(const Zubehoerbearbeitung::Editorauftrag& auftrag, std::string& ergebnis)
    {
        (void)auftrag, (void)ergebnis;
        return false;
    }
    // Picture n (from 1) of the pattern list now stands on FrmControls::Picture3(): keep a copy.
    virtual void SprossenbildAufnehmen(int n) { (void)n; }
    // The window of the current position was rebuilt: show its front view anew.
    virtual void VorschauAuffrischen() {}
};

namespace Zubehoerbearbeitung {

// Installs the window's side; nullptr returns to the default with no window.
void OberflaecheSetzen(std::shared_ptr<ZubehoerOberflaeche> o);
ZubehoerOberflaeche& Oberflaeche();

// The ID of the current window position (the positions list's current row); 0 for none.
std::int32_t AktuellePosition();

// Makes the accessory list the rows the window builder draws for the position it shows (the
// program's start installs it; tests without it read the offer's table).
void GitterAlsZubehoerZeilenSetzen();

// --- catalogue lists ------------------------------------------------------------------------------
// Category buttonindex (from 1) of the current position's material class valid on heute (ISO
// "yyyy-mm-dd"; "" for today): sets AktuelleZubehoerTabelle and ZubehoerIDs. A missing table is
// reported and leaves the lists as they were.
Kategorien FrameMatEinstellen(int buttonindex, const std::string& heute = {});
// The colours of a colour table of the accessory database; sets FarbenTabelle.
std::vector<Listeneintrag> Farbliste(const std::string& tabelle);
// The patterns of the current position's manufacturer database, each drawn on Picture3 and
// handed to the window (SprossenbildAufnehmen) in list order.
std::vector<Listeneintrag> ListeFuellenSprossenbilder();

// --- cell editing ---------------------------------------------------------------------------------
// The editor of a column for the sub-position's row (by its ID).
Editorwahl EditorWaehlen(int spalte, std::int32_t zubehoerId);
// Runs a text or list editor on the current cell of grid; EditOK is false unless it was confirmed.
// The panels (colour, pattern) only record their table: the window shows them.
void editform(Gitter& grid, const Editorwahl& wahl);
// The double-click on the list's current cell: the chosen editor, and the write-back when it was
// confirmed. Returns the choice so the window can open a panel.
Editorwahl GridZubehoerDblClick();

// --- write-back -----------------------------------------------------------------------------------
// Stores the list's current cell into the sub-position's row, takes measures over, rebuilds and
// reprices as the column needs, then reprices the position.
void AenderungenGridZubehoerInDB();
// The row with the ID leaves the list (the offer's row is already deleted).
void LoescheAusZubehoerliste(const std::string& ID, std::int32_t IDfenster);
// The takeovers of the panels into the current cell, each followed by the write-back.
void FarbeUebernehmen(const Listeneintrag& farbe);
void SprossenbildUebernehmen(const Listeneintrag& muster);

// --- standard accessories -------------------------------------------------------------------------
// The current position's accessories become its type's standard accessories.
void StandardzubehoerSpeichern();

} // namespace Zubehoerbearbeitung
