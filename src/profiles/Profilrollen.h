#pragma once
// The thirteen members of the conservatory that take a profile of the profile system, in one
// table: what the cross-section dialog shows for each, which keys hold its default and its
// choice, which cross-section members its profile fills, and which 3D parts it prices. The
// choice of a system and of a profile per member works on this table without any window.
#include "model/CWintergarten.h"
#include "profiles/Profilsysteme.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Profilrollen {

struct Rolle {
    std::string Beschriftung;               // row label of the dialog ("Traufe:")
    std::string Standardschluessel;         // default key in [Allgemein] of a system file
    std::string Profilschluessel;           // key of the conservatory defaults ("Profil_Traufe")
    std::string CWintergarten::*Profil;     // the conservatory's profile name
    double CWintergarten::*Breite;          // filled from the profile's width (the "b  =" box)
    double CWintergarten::*Hoehe;           // filled from the profile's height (the "h/d  =" box)
    std::string Liste;                      // profile list of the dialog ("Combo13")
    std::string BreiteBox, HoeheBox;        // its two boxes ("Text2", "Text3")
    std::string Teilart;                    // kind of the 3D parts of this member
};

// The thirteen members top to bottom as the dialog shows them: Traufe, Stütze, Wandanschluss,
// Sparren, Randsparren, Gratsparren, Kehlsparren, Dachriegel, Pfosten, Riegel, Sprosse,
// Fensterrahmen, Flügelrahmen. The roof transom's width lies in DachRiegel_h, its depth in
// DachRiegel_b.
const std::array<Rolle, Profilsysteme::AnzahlRollen>& Tabelle();

// The order in which the default keys are written (indices into Tabelle()).
const std::array<int, Profilsysteme::AnzahlRollen>& Standardreihenfolge();

// The row of a profile list ("Combo8"); -1 when none.
int ZurListe(std::string_view liste);

// What choosing a system leaves in the thirteen profile lists.
struct Systemwahl {
    std::string Systemdatei;                 // full path of the chosen system's file; "" none
    Profilsysteme::Systemdatei Daten;        // its profiles: the entries of every list
    std::array<int, Profilsysteme::AnzahlRollen> Position; // chosen entry per list; -1 none
};

// Chooses list position `position` (from 0) of the index: each list takes the profile named
// like the conservatory's member (exactly; the last of several), else the system's default
// for that member (the first entry of that name), else nothing.
Systemwahl SystemWaehlen(const std::string& indexDatei, int position, const CWintergarten& wg);
// The same for a system file given by its full path ("" gives no system).
Systemwahl SystemdateiWaehlen(const std::string& systemdatei, const CWintergarten& wg);
// The same for no system: every list empty, nothing chosen.
Systemwahl KeinSystem();

// The texts the row's two boxes take when entry `position` of the lists is chosen: the
// profile's width and height in mm (Profilsysteme::MillimeterText); none when out of range.
struct Masse {
    std::string Breite, Hoehe;
};
std::optional<Masse> ProfilMasse(const Systemwahl& wahl, int position);

// The names the thirteen lists show for their chosen entries ("" where none).
std::array<std::string, Profilsysteme::AnzahlRollen> GewaehlteNamen(const Systemwahl& wahl);

// Copies the dialog's choice into the conservatory: the system's name and the thirteen names.
void InsModell(CWintergarten& wg, const std::string& systemname,
               const std::array<std::string, Profilsysteme::AnzahlRollen>& namen);

} // namespace Profilrollen
