#pragma once
// The names of an offer's own tables and rows in the order database. The tables begin with the
// offer prefix, the first two characters of Vorgangsart followed by the offer's ID
// ("An12Positionen", "An12Zubehoer", "Sprossenbild_An12_7"); a position's division and contour
// rows are named with the whole Vorgangsart ("Angebote12_5"). These are names, not checked
// against any database: callers look them up in the database before they use them in SQL.
//
// A name belongs to an offer when it begins with one of these prefixes exactly (GehoertZu), and
// a prefix ending in the ID must not be followed by another digit: offer 1 never takes what
// belongs to offer 12. Never match them with LIKE, whose "_" stands for any character.
#include <cstdint>
#include <string>

namespace Angebotstabellen {

// "An12" for offer 12 of the kind "Angebote"; without an ID, the current offer (IDAngebot).
std::string Praefix();
std::string Praefix(std::int32_t idAngebot);
// The current offer's prefix followed by name.
std::string Tabelle(const std::string& name);
std::string Positionen();
std::string Zubehoer();
// The glazing-bar table of one accessory row of the current offer.
std::string Sprossenbild(std::int32_t zubehoerId);
// "Sprossenbild_An12_": what every glazing-bar table of the offer begins with.
std::string SprossenbildPraefix(std::int32_t idAngebot);
// Bezeichnung of the position's rows in G_Feldaufteilungen and G_Konturen.
std::string Positionsname(std::int32_t positionsId);
std::string Positionsname(std::int32_t idAngebot, std::int32_t positionsId);
// "Angebote12_": what every division and contour row of the offer begins with.
std::string PositionsnamenPraefix(std::int32_t idAngebot);
// The tables holding those rows, one row for each position of every offer.
inline constexpr const char* Positionszeilentabellen[] = {"G_Feldaufteilungen", "G_Konturen"};
// "Angebote12": what the offer's position pictures begin with (a non-digit follows).
std::string BildPraefix(std::int32_t idAngebot);

// True when name begins with praefix (letter case aside, as the database compares table names)
// and, where praefix ends in a digit, the next character is none.
bool GehoertZu(const std::string& name, const std::string& praefix);
// True for the offer's positions, accessory and glazing-bar tables.
bool IstTabelleDesAngebots(const std::string& tabelle, std::int32_t idAngebot);

} // namespace Angebotstabellen
