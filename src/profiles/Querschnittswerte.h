#pragma once
// What the cross-section and texture dialog holds, as plain values: the texts of its number
// boxes, the positions of its material lists, its profile choice and its three switches. It is
// loaded from a conservatory, checked as a whole, applied to a conservatory ("Weiter >>") and
// saved as the defaults of new conservatories, all without a window.
#include "profiles/Profilrollen.h"
#include "profiles/Querschnittstabellen.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CWintergarten;

// A check box's state: cleared, ticked, or greyed (which changes nothing).
enum class Haken { Aus = 0, An = 1, Grau = 2 };

struct Querschnittswerte {
    std::vector<std::string> Boxen;   // texts, in the order of Querschnitte::Boxen()
    std::vector<int> Listen;          // positions (-1 none), in the order of Querschnitte::Listen()
    std::string Profilsystem;         // the system list's text ("" none)
    Profilrollen::Systemwahl Wahl;    // the system's file, its profiles and the thirteen choices
    Haken Rinne = Haken::Aus, FallrohrL = Haken::Aus, FallrohrR = Haken::Aus;

    // What the conservatory names that the catalogue does not list, kept as it was loaded so the
    // dialog shows it and "Weiter >>" writes it back unchanged: per material list its texture
    // name ("" where the list offers it), and the profile system with the conservatory's
    // thirteen profile names.
    std::vector<std::string> MaterialienNichtImKatalog;
    std::string SystemNichtImKatalog;
    std::array<std::string, Profilsysteme::AnzahlRollen> ProfileNichtImKatalog;

    Querschnittswerte();
    // The text of a box by its control name (throws std::out_of_range for an unknown name).
    std::string& Box(std::string_view name);
    const std::string& Box(std::string_view name) const;
    int& Liste(std::string_view name);
    // The names of the thirteen members: the chosen profiles, or with the kept system not in the
    // catalogue its kept names.
    std::array<std::string, Profilsysteme::AnzahlRollen> Profilnamen() const;
    // The kept system not in the catalogue is the one chosen.
    bool FremdesSystemGewaehlt() const;
    // The texture name material list i stands for at its position; none when the position is
    // neither an offered row nor the list's kept name.
    std::optional<std::string> Material(std::size_t i) const;
};

namespace Querschnitte {

// Everything the dialog shows when it opens for this conservatory: the systems of the index
// (the conservatory's chosen, or its own entry after them when the index does not list it), the
// catalogue sizes of the chosen profiles, then the model's own lengths where they are not
// negative, the switches, the number boxes and the material lists (a name not in the catalogue
// at its own entry).
struct Ladung {
    std::vector<Profilsysteme::Eintrag> Systeme;
    int Systemposition = -1;
    Querschnittswerte Werte;
};
Ladung Laden(const CWintergarten& wg, const std::string& indexDatei);

// The system list's name at position: a listed system's, after them the kept system not in the
// catalogue (when there is one), else "".
std::string Systemname(const Querschnittswerte& werte, const std::vector<Profilsysteme::Eintrag>& systeme, int position);

// Choosing system `position` (from 0; -1 none) of the listed systems: the thirteen lists are
// chosen anew for the conservatory, and each chosen profile's sizes go into its row's boxes. The
// position after the listed systems chooses the kept system not in the catalogue: no catalogue
// profiles, the boxes keep what they showed.
void SystemWaehlen(Querschnittswerte& werte, const std::vector<Profilsysteme::Eintrag>& systeme,
                   int position, const CWintergarten& wg, const std::string& indexDatei);
// Choosing entry `position` in the profile list of member `rolle`: its sizes into the boxes.
void ProfilWaehlen(Querschnittswerte& werte, int rolle, int position);

enum class Zweck { Weiter, Standard };

struct Ergebnis {
    bool Angenommen = false; // every box and list passed (and the work was done)
    int Box = -1;            // the first refused box in the checking order (index into Boxen())
    int Liste = -1;          // the refused list (index into Listen()) when no box was refused
    std::string Meldung;     // translated: "Ungültiger Wert !" (naming a disabled box), or the
                             // refused write naming its file; "" when all went well
};

// Checks every box and list against the bounds of the purpose, in its order; changes nothing.
Ergebnis Pruefen(const Querschnittswerte& werte, Zweck zweck);

// "Weiter >>": checks everything first; on refusal nothing changes. Then writes the thirteen
// default profiles into the system's file in one write (skipped without a system; a refused
// write is reported in Meldung but the conservatory still takes the values) and applies boxes,
// switches, materials, the system and the thirteen profile names to the conservatory.
Ergebnis Anwenden(const Querschnittswerte& werte, CWintergarten& wg);

// The defaults button: checks everything with the defaults' bounds, then writes the 73 keys of
// section "WinterGarten" of the settings file in one write; on refusal nothing is written.
Ergebnis AlsStandardSpeichern(const Querschnittswerte& werte, const std::string& iniDatei);

// A number as the dialog's boxes show it (15 significant digits, the locale's separator).
std::string Zahltext(double wert);

} // namespace Querschnitte
