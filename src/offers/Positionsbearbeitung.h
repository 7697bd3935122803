#pragma once
// The positions tab of the main window without its widgets: the positions list of the current
// offer (a grid that is never shown; its current row is the current position), the accessory
// list of the current position, the marking of facade elements, inserting and removing window
// positions, accessory sub-positions and the maintenance of the type catalogue. The main window
// forwards its buttons, its type list's double click and the model's calls to the one instance
// and installs what only a window can do (questions, input boxes, focus, the small dialogs) as a
// PositionsOberflaeche. Tests install their own.
#include "offers/Gitter.h"
#include "offers/Listenspalten.h"
#include "offers/Typenkatalog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::db { class Recordset; }
class Bildflaeche;

// What the window-type editor shows and does: its three texts, the sash assignment on the sample
// window and the type picture. The catalogue fills it; the editor changes the texts, calls the
// actions and hands in the picture box.
struct Fenstertypeingabe {
    std::string Preistabelle; // shown name of the type's price table (Text1, locked)
    std::string PreistabelleTabname; // its table name, which the price-table manager preselects
    std::string Aufschlag;    // surcharge in percent (Text2)
    std::string Bezeichnung;  // the type's name (Text3)
    // The sample window's undivided fields (their addresses, in the window's order) and the sash
    // kinds by name.
    std::vector<std::string> Felder, Fluegelarten;
    // The sash kind the field has now; "" when it has none known.
    std::function<std::string(const std::string& feld)> FluegelartVon;
    // Gives the field that sash kind at once: the type gets a new copy of its sash division with
    // the one field changed (a division other types share is never changed), the sample is built
    // anew. False, after a message, when nothing was changed.
    std::function<bool(const std::string& feld, const std::string& fluegelart)> Zuweisen;
    // Builds the sample anew, which draws it into the registered front views.
    std::function<void()> Neuaufbau;
    // The type picture: a box the catalogue draws the sample into on "OK" and the saving of that
    // box as a bitmap file (false when it could not be written). Without them the type keeps its
    // picture.
    std::shared_ptr<Bildflaeche> Typbild;
    std::function<bool(const std::string& pfad)> TypbildSpeichern;
};

// What the positions tab needs from its window. The defaults work with no window: no type is
// chosen in the list, questions are answered No, input boxes are left with "Zurück" (empty
// answer), messages go to the program's message handler.
class PositionsOberflaeche {
public:
    virtual ~PositionsOberflaeche() = default;
    // Place (from 1) of the chosen type in the type list; 0 when none is chosen.
    virtual int GewaehlterTyp() const { return 0; }
    // The texts shown in the manufacturer and the profile series boxes.
    virtual std::string ComboHerstellerText() const { return {}; }
    virtual std::string ComboProfilreihenText() const { return {}; }
    // The type list, the manufacturer and the series boxes show the catalogue's lists anew.
    virtual void KatalogAnzeigen() {}
    // Puts the keyboard focus into the type list.
    virtual void TypenlisteFokus() {}
    virtual void Nachricht(const std::string& text);
    // A window position was priced: its total without and with its accessories, for the price
    // label of the accessory dialog (text: FeDiFunktionen::Fensterpreistext).
    virtual void FensterpreisAnzeigen(double ohneZubehoer, double mitZubehoer) { (void)ohneZubehoer, (void)mitZubehoer; }
    virtual bool Frage(const std::string& text) { (void)text; return false; }
    // A modal input box; "" when the user leaves it with "Zurück".
    virtual std::string Eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe)
    {
        (void)titel, (void)aufforderung, (void)vorgabe;
        return {};
    }

    // --- type catalogue maintenance ---------------------------------------------------------------
    // The series question: one of reihen, preset with vorgabe; "" when the user leaves it without
    // "OK".
    virtual std::string ProfilreiheFragen(const std::vector<std::string>& reihen, const std::string& vorgabe)
    {
        (void)reihen, (void)vorgabe;
        return {};
    }
    // The window-type editor on the sample window. True after "OK", with the texts as the user
    // left them; false after "Abbrechen" or the close box, which take back the sash assignments.
    virtual bool FensterBearbeiten(Fenstertypeingabe& eingabe)
    {
        (void)eingabe;
        return false;
    }
    // Hides and shows the main 3D view while the edit sample stands in the model.
    virtual void Ansicht3DZeigen(bool sichtbar) { (void)sichtbar; }
    // The series box shows the series of that name (its types are already listed).
    virtual void ProfilreiheAnzeigen(const std::string& name) { (void)name; }
};

class Positionsbearbeitung {
public:
    Positionsbearbeitung();
    // The one instance of the program.
    static Positionsbearbeitung& Aktuell();
    // Installs the window's side; nullptr returns to the default with no window.
    void OberflaecheSetzen(std::shared_ptr<PositionsOberflaeche> o);
    PositionsOberflaeche& Oberflaeche() const { return *oberflaeche_; }

    // The positions list and the accessory list of the current position, laid out by their column
    // tables; column "ID" holds the position's and the sub-position's ID.
    Gitter GridPositionen{Listenspalten::Positionen()};
    Gitter GridZubehoer{Listenspalten::Zubehoer()};
    // The window position whose accessory rows GridZubehoer lists (ListeFuellenZubehoer); 0 for
    // none. The current position may be another one until the list is filled for it.
    std::int32_t ZubehoerlisteFenster = 0;
    // The manufacturer, series and type lists of the positions tab.
    Typenkatalog Katalog;

    // True while an inserted position's row is selected for the first time.
    bool PositionWirdHinzugefuegt = false;
    // Positionsnummer of the last row the positions list read; "00" before the first and for an
    // offer without positions. A new position is numbered one higher.
    std::string LetztePositionsnummer = "00";
    // The accessory row inserted last and its sub-position number.
    std::int32_t LetzteZubehoerID = 0;
    std::string LetzteUnterpositionsnummer;
    // How many bounds changed each of its measures M1 to M3 at an automatic insertion, not told:
    // the package that inserts it tells them where its measures stay.
    std::array<int, 3> LetzteKlemmungen{};

    // --- positions list ---------------------------------------------------------------------------
    void GridPositionInit();
    void AngebotOeffnen(std::int32_t ID);
    void InitPositionsbearbeitungsOberflaeche();
    void ListeFuellenFenster(bool NurNeuenAnfuegen);
    void LoescheAusFensterliste(const std::string& ID);
    // The list's selection handler for its current row.
    void GridPositionenSelchange();
    // The window builder's measured size (mm) into the row of the position, if listed.
    void PositionsmassSchreiben(std::int32_t positionsId, double breite, double hoehe);

    // --- marking of facade elements and window removal ------------------------------------------
    // welches: 0 none, 1 next, -1 previous, 10 first of the marked element's facade, 20 the
    // marked one again, 30 first of segment ErstesInSegment (from 1).
    void MarkiereFassadenelement(std::int32_t welches, std::int32_t ErstesInSegment);
    void LoescheMarkiertesFassadenelement();
    // The position leaves the offer: its rows (listed or not), its list row, and the offer's
    // totals are computed anew. The model reaches this through ModellUmgebung::PositionEntfernen.
    void PositionEntfernen(std::int32_t ID_Position);
    // The same for several positions: their rows go in one transaction, all or (the database's
    // error raised) none, before any list changes (ModellUmgebung::PositionenEntfernen).
    void PositionenEntfernen(const std::set<std::int32_t>& ids);
    void Command1Click(); // "<--"
    void Command5Click(); // "-->"
    void Command6Click(); // "Löschen"

    // --- window insertion -------------------------------------------------------------------------
    // The chosen type (TypenIDs at the type list's chosen place) replaces the marked element's
    // window; the offer's package follows unless the type is an empty opening. Bad input (nothing
    // marked, a type that cannot be inserted completely, a read-only order database) is reported
    // and changes nothing; the camera is restored in every case.
    void ListViewTypenDblClick();
    // rsTyp's current record (a row of the type table, read, not moved) becomes a new position
    // of the marked element: rows, grid row, its window built as the current one (so the type's
    // standard package equips that window), the package and its pricing. The caller builds the
    // window again once every package is in, which draws their accessories. The new position's
    // ID, 0 when it was refused (after a message).
    std::int32_t PositionEintragen(platform::db::Recordset& rsTyp);

    // --- accessory sub-positions ------------------------------------------------------------------
    // rsTyp's current record is the accessory record; automatisch: write the row and nothing more
    // (what the bounds changed in its measures is left in LetzteKlemmungen, untold).
    // False, with no row written, LetzteZubehoerID 0 and the user told why, when it fails.
    bool ZubehoerHinzufuegen(platform::db::Recordset& rsTyp, bool automatisch, const std::string& Herstellerkennung);
    // Fills the accessory list with the sub-positions of IDfenster and prices each row.
    void ListeFuellenZubehoer(std::int32_t IDfenster, bool NurNeuenAnfuegen);

    // --- type catalogue maintenance ---------------------------------------------------------------
    void Command41Click();
    void Command42Click();
    void Command43Click();
    void Command44Click();
    void Command45Click();
    void Command46Click();

private:
    std::shared_ptr<PositionsOberflaeche> oberflaeche_;
    // After the rows of the positions went (in one transaction): the lists and the totals.
    void listenUndSummenNachfuehren(const std::set<std::int32_t>& ids);
};
