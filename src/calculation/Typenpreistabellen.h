#pragma once
// The price tables of the window types of one profile system: which types a system lists, the
// display name of a type's table, and the assignment of a table to a type. Every read and write
// goes through the one connection of the chosen manufacturer's window-type database
// (TALVDeklarationen::PfadStammdatenbank), which also holds the register of the price tables.
// Table names are looked up among the database's tables, values are bound.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Typenpreistabellen {

struct Fenstertyp {
    std::int32_t ID = 0;
    std::string BezeichnungZ1;
    std::string Bitmap;       // "" when none (Null)
    std::string Preistabelle; // the tabName, "" when none (Null)
};

// The window-type table of the system named system ("" when none is registered).
std::string Typentabelle(const std::string& system);
// The types of the table that are not hidden (Status not 1; an empty Status is left out too),
// ordered by BezeichnungZ1; nullopt when the table cannot be read.
std::optional<std::vector<Fenstertyp>> TypenLesen(const std::string& typentabelle);
// The display name of the price table tabName ("" when it is not registered).
std::string Anzeigename(const std::string& tabName);
// Writes tabName as the price table of the type id; false (nothing written) for an empty
// tabName or when the table or row is missing.
bool Zuweisen(const std::string& typentabelle, std::int32_t id, const std::string& tabName);

} // namespace Typenpreistabellen
