#pragma once
// The price tables of the window-type database: the register G_Preistabellen (ID, Name shown to
// the user, tabName of the table), the template P_Schema and one table "P_Preise<n>" per price
// grid (ID, the height column, one Double column per width in mm, Status last).
//
// Every change is one transaction: it happens whole or not at all. Register rows are reached by
// their ID, never by their display name, since names need not be unique in older databases;
// names and values are bound, and only names of the form "P_Preise<digits>" are ever joined into
// a statement. Refusals raise TalvError (number TalvErrorNr::Datenbank) with a German message
// for the user and change nothing.
#include "calculation/Preisgitter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::db { class Connection; }

namespace Preistabellen {

inline constexpr const char* kRegister = "G_Preistabellen";
inline constexpr const char* kVorlage = "P_Schema";

// True for "P_Preise" followed by one or more digits and nothing else.
bool IstTabellenname(const std::string& name);

// One register row.
struct Eintrag {
    std::int32_t ID = 0;
    std::string Name;
    std::string tabName;
};

// The register rows in stored order.
std::vector<Eintrag> Register(platform::db::Connection& con);

// Create: a copy of the template, rows and all, named by the first free number after
// DynHolzCounter (free: neither a table nor a register row carries the name; the counter takes
// the number). Its display name is its table name.
Eintrag Neu(platform::db::Connection& con);
// Copy: the table of register row `id`, columns and rows, as a new table numbered as in Neu.
Eintrag Kopieren(platform::db::Connection& con, std::int32_t id);
// The longest display name, in characters: the register's Name column holds 100.
inline constexpr std::size_t NameHoechstlaenge = 100;

// Renames register row `id`; tabName stays. An empty name or a missing row changes nothing
// (false); a name of blanks only, one longer than NameHoechstlaenge, one holding a line break or
// another control character, and one that another row already carries are refused.
bool Umbenennen(platform::db::Connection& con, std::int32_t id, const std::string& neuerName);

// Whether a window type names the table: every profile system and every window type counts,
// hidden ones too. A window-type table that cannot be read leaves the answer open.
struct Verwendung {
    enum class Art { Frei, Benutzt, Unbekannt };
    Art art = Art::Frei;
    std::string Systembezeichnung; // Benutzt: the first user; Unbekannt: the system not read
    std::string BezeichnungZ1;     // Benutzt: the window type
    std::string Tabelle;           // Unbekannt: the window-type table that could not be read
};
Verwendung Verwendet(platform::db::Connection& con, const std::string& tabName);
// The user's message for a table in use or one whose use cannot be told ("" when Frei).
std::string VerwendungText(const Verwendung& v);

// Delete: register row `id` and its table, only when Verwendet says Frei (else nothing happens
// and the answer says why). A missing row does nothing; a row whose table is gone loses its row.
Verwendung Loeschen(platform::db::Connection& con, std::int32_t id);

// The grid of a table (Preisgitter's layout): header row of widths (the column names), header
// column of heights (plain text), prices with two decimals. The corner stays empty. A table
// without Status at its end shows every column from the third on as a width.
Preisgitter::Gitter GitterLesen(platform::db::Connection& con, const std::string& tabName);

// Rewrites the table from the grid: ID and the height column stay as they are, the widths
// become new Double columns in grid order, then Status; the rows are written in grid order with
// Status 0. The grid is checked first (Preisgitter::Pruefen), then written in one transaction.
void GitterSchreiben(platform::db::Connection& con, const std::string& tabName, const Preisgitter::Gitter& gitter);

} // namespace Preistabellen
