#pragma once
// The table test of the namespace Funktionen (its other functions live in their own headers).
#include <memory>
#include <string>

namespace platform::db { class Connection; }

namespace Funktionen {

// True when the database of `con` has a table (or view) of that name, whatever the letter case
// of the name asked for. A failure of the database goes to the caller.
bool TabelleExistiert(const std::string& name, platform::db::Connection& con);
bool TabelleExistiert(const std::string& name, const std::shared_ptr<platform::db::Connection>& con);

} // namespace Funktionen
