#pragma once
// The one message of the offers for a table that a database lacks or cannot read, the one text
// for a value of a table that cannot be used, and the check that two tables copied into each other by column position have the same columns.
#include <string>
#include <vector>

namespace platform::db { class Connection; }

namespace Tabellenmeldung {

// "Die Tabelle '…' ist in der Datenbank '…' nicht enthalten oder im falschen Format."
void TabelleFehlt(const std::string& tabelle, const std::string& datenbankPfad);

// "Der Wert 'inf' in der Tabelle 'PT_NH_1', Zeile '1000', Spalte '1500' ist keine endliche Zahl."
// grund is the phrase after the value (Datenbankzahl::Grund); the caller adds what follows.
std::string UngueltigerWert(const std::string& tabelle, const std::string& zeile, const std::string& spalte,
                            const std::string& wert, const std::string& grund);

// True when both lists name the same columns in the same order (letter case aside).
bool GleicheSpalten(const std::vector<std::string>& a, const std::vector<std::string>& b);
// Copying rows of quelle into ziel by position: refused with a message naming both tables when
// their columns differ.
bool SpaltenPassen(platform::db::Connection& quelle, const std::string& quellTabelle,
                   platform::db::Connection& ziel, const std::string& zielTabelle);

} // namespace Tabellenmeldung
