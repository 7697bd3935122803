#pragma once
// The one message of the offers for a table that a database lacks or cannot read, and the
// check that two tables copied into each other by column position have the same columns.
#include <string>
#include <vector>

namespace platform::db { class Connection; }

namespace Tabellenmeldung {

// "Die Tabelle '…' ist in der Datenbank '…' nicht enthalten oder im falschen Format."
void TabelleFehlt(const std::string& tabelle, const std::string& datenbankPfad);

// True when both lists name the same columns in the same order (letter case aside).
bool GleicheSpalten(const std::vector<std::string>& a, const std::vector<std::string>& b);
// Copying rows of quelle into ziel by position: refused with a message naming both tables when
// their columns differ.
bool SpaltenPassen(platform::db::Connection& quelle, const std::string& quellTabelle,
                   platform::db::Connection& ziel, const std::string& zielTabelle);

} // namespace Tabellenmeldung
