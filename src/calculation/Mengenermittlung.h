#pragma once
// The quantity take-off of the price calculation: the thirteen kinds of profiled parts with
// their cross-section, roof-member flag, profile and volume group; the combined list that holds
// every physical part once; the parts list cumulated by kind and length; the running metres of
// every profile of the conservatory's system and the material volumes.
//
// The take-off works on copies of the model's parts: counting and marking edge rafters never
// change the conservatory.
#include "calculation/Kalkulationsbericht.h"
#include "model/CWintergarten.h"
#include "profiles/Profilsysteme.h"
#include "scene/ColEinzelteil.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Mengenermittlung {

inline constexpr std::size_t AnzahlArten = 13;

enum class Gruppe { Dach, Unterbau };

struct Art {
    std::string Name;                     // the part kind ("Sparren")
    double CWintergarten::*Erster;        // cross-section shown first (m)
    double CWintergarten::*Zweiter;       // and second
    bool Dachbauteil;                     // counted for the assembly time
    std::string CWintergarten::*Profil;   // the member that names its profile
    Gruppe gruppe;                        // volume group; Unterbau kinds come from window cost parts
};

// The thirteen kinds: the eight roof kinds "Sparren", "Randsparren", "Gratsparren",
// "Kehlsparren", "Dachriegel" (height first), "Wandanschluss", "Traufe", "Stuetze", then the
// window kinds "Pfosten", "Riegel", "Sprosse", "Fensterrahmen", "Fluegelrahmen".
const std::array<Art, AnzahlArten>& Arten();
// The kind of this name (exact, with case); none for any other kind.
const Art* ArtSuchen(const std::string& name);

// The file of the profile system named exactly so: the first section of the index that bears
// the name, read once.
struct Systemfund {
    enum class Stand { Gefunden, NichtImIndex, DateiFehlt };
    Stand stand = Stand::NichtImIndex;
    std::string Datei;                  // the file's path; "" when the index names none
    Profilsysteme::Systemdatei Inhalt;  // what the file holds, when Gefunden
};
// DateiFehlt when the file is not on disk, is no readable text or has no whole AnzahlProfile
// (its profiles would then be what the count was read as, not the file's).
Systemfund SystemdateiFinden(const std::string& indexDatei, const std::string& systemname);

// Copies of every physical part once: per segment its own parts, then (with fensterteile) the
// cost parts of its facade elements, offered in that order through AddVielleicht.
ColEinzelteil Gesamtliste(const CWintergarten& wg, bool fensterteile);

// The parts list: entries by kind and length with their counts (copies), sorted by kind;
// flaps left out. Dachbauteile sums the counts of the roof kinds.
struct Stueckliste {
    ColEinzelteil Eintraege;
    std::int32_t Dachbauteile = 0;
};
Stueckliste StuecklisteBilden(const CWintergarten& wg);
// Whether an entry of this kind is a line of the report (no glass, cover strip or floor).
bool Listenzeile(const std::string& art);

// Running metres per kind (Arten() order): segment parts once each (combined list of segment
// parts only) and every window cost part, whether the member names a profile or not; each part
// counts with the whole millimetres of its length (Zahlen::Millimeter), as the parts list shows it.
std::array<double, AnzahlArten> Laengen(const CWintergarten& wg);

// One profile of the system file with the metres the conservatory uses of it.
struct Profilsumme {
    Profilsysteme::Profil profil;
    double Summe = 0; // running metres
};
struct Profilergebnis {
    std::vector<Profilsumme> Profile; // every profile of the file in order, used or not
    std::vector<Profilsumme> NichtInDatei; // used profiles the file lacks: name and metres only
    std::vector<Profilsumme> OhneName; // used kinds whose member names no profile: the kind as name
    double VolumenDach = 0, VolumenUnterbau = 0; // m³
};
// Sums the lengths per profile of the system file; of a name in several sections only the last
// counts (the earlier ones sum 0). A used profile the file does not name goes to NichtInDatei, a
// used kind whose member names none to OhneName.
Profilergebnis ProfileAufaddieren(const CWintergarten& wg, const Profilsysteme::Systemdatei& datei,
                                  const std::array<double, AnzahlArten>& laengen);

} // namespace Mengenermittlung
