#pragma once
// The calculation settings file, standards/Kalkulationsgrundlage.ini: which cost blocks the
// price calculation takes, their factors and unit prices, the segment prices, ten rows each of
// fixed extras, extras priced by an area and surcharges, and the VAT rate.
//
// Readers take the file whole once into a snapshot (Stand) and answer every key from it. The
// settings dialog saves through Speichern: every value is checked first and then all are
// written in one go, or nothing at all. Section and key names match without case, so
// "HolzVolumen" and "Holzvolumen" are one section.
#include "calculation/Dezimalzahl.h"
#include "calculation/Segmentcodes.h"
#include "platform/ini/IniFile.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Kalkulationsgrundlage {

// ProgrammPfad + "standards/" + the translated file name.
std::string Datei();

// The sections of the file.
namespace Sektion {
inline const std::string Segmentpreise = "Segmentpreise";
inline const std::string Unterbauten = "Unterbauten";
inline const std::string Profil = "Profil";
inline const std::string Holzvolumen = "Holzvolumen";
inline const std::string GlasDach = "Glas_Dach";
inline const std::string GlasUnten = "Glas_Unten";
inline const std::string Lueftungsklappen = "Lueftungsklappen";
inline const std::string PreisProStunde = "PreisProStunde";
inline const std::string StundenProDachKnoten = "StundenProDachKnoten";
inline const std::string StundenProUnterbauKnoten = "StundenProUnterbauKnoten";
inline const std::string SonstigesFix = "Sonstiges_fix";
inline const std::string SonstigesVariabel = "Sonstiges_variabel";
inline const std::string Aufschlaege = "Aufschlaege";
inline const std::string MwSt = "MwSt";
} // namespace Sektion

inline constexpr int Zeilen = 10;                  // rows of each row section
inline constexpr std::size_t BezeichnungLaenge = 50; // characters of a row label
inline constexpr int Nachkommastellen = 4;          // decimals a number of the settings may have

enum class Wertart {
    Schalter,    // "1" on, "0" off; anything else reads as off
    Zahl,        // decimal text, "," or "."; missing or no number reads as 0
    Bezeichnung, // free text of at most 50 characters; missing reads as "?"
    Bezug,       // the area a row is priced by, stored as the text the dialog shows
};

struct Feld;

// A snapshot of the file, read once.
class Stand {
public:
    static Stand Lesen(const std::string& datei);

    // The stored text; "?" when the key is missing or empty.
    std::string Text(const std::string& sektion, const std::string& schluessel) const;
    // True only for exactly "1".
    bool Schalter(const std::string& sektion, const std::string& schluessel) const;
    // The number; 0 when missing or when the text is no number ("abc", "1.234,5").
    double Zahl(const std::string& sektion, const std::string& schluessel) const;
    // A number a price is computed from: the value when it is one within the bounds and the
    // decimals the settings dialog allows for its key (Speicherfelder, Segmentfelder), else none
    // and why, in German ("fehlt", "ist keine Zahl", "liegt nicht zwischen 0 und 10", "hat mehr
    // als 4 Nachkommastellen").
    struct Preiswert {
        std::optional<double> Zahl;
        std::string Grund;
        std::optional<Dezimalzahl> Wert; // exactly the decimal the stored text stands for
    };
    Preiswert Pruefen(const std::string& sektion, const std::string& schluessel) const;
    // The same rule on a stored text ("" or "?" missing) of a field: the decimals are counted on
    // the digits written, never on the binary value ("1,00000000000000001" has 17).
    static Preiswert Pruefen(const Feld& feld, const std::string& gespeichert);
    // Row keys: "verwenden3", "Bezeichnung3" …
    static std::string Zeilenschluessel(const std::string& name, int zeile);

private:
    platform::ini::Contents inhalt_;
};

// One key the settings dialog writes, with its kind, its inclusive bounds and the decimals it
// may have (numbers only).
struct Feld {
    std::string Sektion, Schluessel;
    Wertart Art = Wertart::Zahl;
    double Min = 0, Max = 0;
    int Stellen = 0;
};

// The keys of "Speichern" in the order the dialog writes them: the thirty block keys, then the
// rows of the extras by area, of the fixed extras and of the surcharges (1 to 10 each). The
// dialog adds the two prices of the segment model it shows (Segmentfelder).
const std::vector<Feld>& Speicherfelder();
// The keys of row n (1 to 10) of a row section, in write order.
std::vector<Feld> Zeilenfelder(const std::string& sektion, int zeile);
// The fixed and the variable price key of a segment model.
std::array<Feld, 2> Segmentfelder(const Segmentcodes::Eintrag& modell);
// The field of a key (names without case); none for an unknown key.
std::optional<Feld> FeldSuchen(const std::string& sektion, const std::string& schluessel);

// A key named to the user as the settings dialog shows it, with the key itself in brackets:
// "Segmente berücksichtigen > 1. Grundmodell > Fixpreis (Segmentpreise/Segment_1_fix)"; a key the
// dialog does not show by its key alone.
std::string Feldname(const std::string& sektion, const std::string& schluessel);

// What a box or check box shows for a stored value, and the stored text itself.
struct Boxwert {
    std::string Anzeige;     // number: every decimal it has, at least two; a value the
                             // calculation refuses (missing, no number, out of bounds, too many
                             // decimals) as stored ("" when missing), so nothing is shown that the
                             // file does not hold; switch: "1" or "0"; label: as stored, "?" when
                             // missing; reference: as stored, "" when missing
    std::string Gespeichert; // the stored text ("" when missing)
    std::string Grund;       // a number the calculation refuses: why, in German ("fehlt",
                             // "hat mehr als 4 Nachkommastellen"); "" for every other value
};
// The one place a stored text becomes what its box shows: at load and after a save, so a box
// always shows the value the file holds ("" for a missing key).
Boxwert Anzeigen(const Feld& feld, const std::string& gespeichert);
Boxwert Laden(const Stand& stand, const Feld& feld);

// A value to save: the field, what its box holds now and what it showed when it was loaded.
// A box that still shows what it was loaded with is untouched: its key keeps the stored text as
// it stands and is not written at all, so a missing key stays missing and a refused value stays
// refused (the calculation keeps naming it).
struct Eingabe {
    Feld feld;
    std::string Text;
    std::optional<Boxwert> Geladen;
    bool Unveraendert() const { return Geladen && Text == Geladen->Anzeige; }
};

// The verdict on a text typed into a box of the field, the one rule for typing and saving: the
// text it is written as, or none and why in German. A number is read as every box of the program
// reads a typed number (Stringoperationen::EingabePruefen: "1.234,5" is 1234,5 with a decimal
// comma, "1.2.3" is none; an empty box is 0) and must be one the calculation takes (Stand::Pruefen:
// within the bounds, no more decimals than the field has, counted on the text); a switch is "1"
// when its text is exactly "1", else "0"; a label is cut to 50 characters; a reference stands as
// it is.
struct Eingabepruefung {
    std::optional<std::string> Text;
    std::string Grund;
};
Eingabepruefung EingabePruefen(const Feld& feld, const std::string& text);
// The message naming a refused typed value, its box and why:
// "Segmente berücksichtigen > Faktor (Segmentpreise/Faktor): „1,00005“ hat mehr als 4 Nachkommastellen."
std::string Ablehnung(const Feld& feld, const std::string& text, const std::string& grund);

enum class Ausgang { Gespeichert, Ungueltig, NichtGeschrieben };
struct Ergebnis {
    Ausgang ausgang = Ausgang::Gespeichert;
    std::string Meldung;  // translated: why a value is refused (Ablehnung), or the file that could not be written
    int Abgelehnt = -1;   // index of the first refused value in the list handed over
    bool ok() const { return ausgang == Ausgang::Gespeichert; }
};

// The text the key holds after a save, or none when the value is refused: the stored text of an
// untouched box, else what EingabePruefen writes.
std::optional<std::string> Speichertext(const Eingabe& eingabe);
// Checks every value, then writes all it changes in one write; on any refusal nothing is written,
// and the message names the value and why (Ablehnung). Untouched values are not written.
// A row of the extras by area that would be priced (its block and its row switched on among the
// values handed over) must name an area BezugErkennen knows when the save changes its switches or
// its reference: an empty or unknown reference is refused with a message naming the row's label
// and the areas to choose from.
Ergebnis Speichern(const std::string& datei, const std::vector<Eingabe>& eingaben);

// The areas an extra row may be priced by.
enum class Bezug { Keiner, Grundflaeche, Frontflaeche, Dachflaeche };
// The German texts of the three areas: "m² Grundfl.", "m² Frontfl.", "m² Dachfl.".
const std::array<std::string, 3>& Bezugstexte();
// The area a stored reference names, matched exactly against the German text and its
// translation in every language of the language table (a file saved under another language still
// prices); Keiner for an empty text and for every other spelling.
Bezug BezugErkennen(const std::string& text);
// The one rule for a row's reference, for the calculation and the settings dialog alike: the area
// it names, or none and why in German ("fehlt", "ist keine bekannte Fläche") — a row switched on
// without a known reference has no price, never one of 0.
struct Bezugspruefung {
    std::optional<Bezug> bezug;
    std::string Grund;
};
Bezugspruefung BezugPruefen(const std::string& gespeichert);

} // namespace Kalkulationsgrundlage
