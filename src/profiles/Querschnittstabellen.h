#pragma once
// The tables behind the cross-section and texture dialog: its 44 number boxes and its 12
// material lists, each with the conservatory member it shows, how the value is converted, the
// bounds of "Weiter >>" and of saving the defaults, and the key of the defaults section. The
// load, the check, the apply and the save all run over these tables.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CWintergarten;

namespace Querschnitte {

enum class Einheit {
    Millimeter, // the box shows mm, the model holds metres
    WieGehalten // the box shows the model's value unchanged
};

// Where a negative model value leaves the box when the dialog loads.
enum class Ladeart {
    NurPositiv, // a negative value keeps the catalogue value or the start text
    Immer,      // always written (the gutter offset, the transparencies and texture scales)
};

struct Box {
    std::string Name;                  // control name ("Text2")
    std::string Bezeichnung;           // what the user sees around it ("Traufe: b")
    double& (*Feld)(CWintergarten&);   // the conservatory member
    Einheit einheit;
    Ladeart laden;
    std::string Startwert;             // text before anything is loaded ("" when always loaded)
    double MinWeiter, MaxWeiter;       // inclusive bounds of "Weiter >>", in the box's unit
    std::string Schluessel;            // key in the defaults section
    double MinStandard, MaxStandard;   // inclusive bounds of the defaults button
    int Standardplatz;                 // place (from 0) among the defaults' boxes
    bool Rinnenrahmen;                 // in the gutter frame, disabled while there is no gutter
    // A size of a member's cross-section: both purposes take it only above their lower bound 0,
    // as a member of no width or depth is no member; a conservatory may still hold 0.
    bool Querschnittsmass = false;
};

// The 44 boxes in the order in which "Weiter >>" checks and applies them.
const std::vector<Box>& Boxen();
// The index of a box by its control name; -1 when none.
int BoxIndex(std::string_view name);
// The indices of the boxes in the order in which the defaults are checked and written.
const std::vector<int>& Standardreihenfolge();

enum class Texturtabelle { Wintergarten, Mauerwerk };

// What the 3D view makes of a part whose texture name the list does not offer: the floor and the
// balcony plates are left out, every other part is drawn without its texture.
enum class Ohnetextur { Ungemustert, NichtGezeichnet };

struct Materialliste {
    std::string Name;                        // control name ("Combo1")
    std::string Vorschau;                    // its preview picture ("Image1")
    std::string Bezeichnung;                 // what the user sees around it
    std::string& (*Feld)(CWintergarten&);    // the conservatory member (a texture's name)
    Texturtabelle tabelle;
    bool MitKein;     // position 0 is "<kein>" and stands for row 0; else position p is row p + 1
    bool Fussboden;   // offers the floor's count of rows
    bool Vorauswahl;  // starts at position 0 before the member is looked up
    std::string Schluessel; // key in the defaults section
    int Standardplatz;      // place (from 0) among the defaults' lists
    Ohnetextur ohne = Ohnetextur::Ungemustert;
};

// The 12 lists in the order in which "Weiter >>" applies them.
const std::vector<Materialliste>& Listen();
int ListenIndex(std::string_view name);

// Rows of the texture table that the list offers (the table's count, capped at its size).
int AngeboteneZeilen(const Materialliste& liste);
// A stored name that names a texture ("" and the settings' "?" name none) which the list does not
// offer. Such a name is kept: the list shows it as an entry of its own after the offered ones,
// and that entry writes it back unchanged.
bool NichtImKatalog(const Materialliste& liste, const std::string& material);
// The position of that entry: after "<kein>" and the offered rows.
int Fremdposition(const Materialliste& liste);
// How a list shows a name the catalogue does not list ("Holzdielen (nicht im Katalog)").
std::string FremdEintrag(const std::string& name);
// The list's entries in order: "<kein>" (translated) first where it has one, then the names, then
// fremd marked as not in the catalogue when it is not empty.
std::vector<std::string> Eintraege(const Materialliste& liste, const std::string& fremd = "");
// The position the list takes when the dialog loads for this member's value: the last row of
// that exact name; for a name not in the catalogue its own entry (Fremdposition); else position 0
// for lists that start there, else -1 (no selection).
int Vorauswahl(const Materialliste& liste, const std::string& material);
// The offered table row a position stands for; none outside the offered rows (an error to the
// caller). Position -1 is row 0 (no texture) for lists without "<kein>" and an error for the others.
std::optional<int> Zeile(const Materialliste& liste, int position);
// The texture name stored for a position (the empty text for row 0); fremd for its own entry when
// the list keeps one; none when neither.
std::optional<std::string> Materialname(const Materialliste& liste, int position, const std::string& fremd = "");
// The picture shown as preview for a position: the texture file (".BMP", found without case);
// "" when the position shows none or the file is missing.
std::string Vorschaudatei(const Materialliste& liste, int position);

} // namespace Querschnitte
