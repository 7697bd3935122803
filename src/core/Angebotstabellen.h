#pragma once
// The names of the current offer's own tables and rows in the order database. The tables begin
// with the offer prefix, the first two characters of Vorgangsart followed by IDAngebot
// ("An12Positionen", "An12Zubehoer", "Sprossenbild_An12_7"); a position's division and contour
// rows are named with the whole Vorgangsart ("Angebote12_5"). These are names, not checked
// against any database: callers look them up in the database before they use them in SQL.
#include <cstdint>
#include <string>

namespace Angebotstabellen {

// "An12" for offer 12 of the kind "Angebote".
std::string Praefix();
// The prefix followed by name.
std::string Tabelle(const std::string& name);
std::string Positionen();
std::string Zubehoer();
// The glazing-bar table of one accessory row.
std::string Sprossenbild(std::int32_t zubehoerId);
// Bezeichnung of the position's rows in G_Feldaufteilungen and G_Konturen.
std::string Positionsname(std::int32_t positionsId);

} // namespace Angebotstabellen
