/*
 * Checks for a table through a connection, given either directly or as a shared pointer that must
 * not be empty.
 */
#include "core/FunktionenDatenbank.h"

#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"

namespace Funktionen {

bool TabelleExistiert(const std::string& name, platform::db::Connection& con)
{
    return con.hasTable(name);
}

bool TabelleExistiert(const std::string& name, const std::shared_ptr<platform::db::Connection>& con)
{
    // An empty pointer raises a database error instead of being dereferenced.
    if (!con) throw TalvError(TalvErrorNr::Datenbank, "Keine Verbindung zur Datenbank.", "Funktionen.TabelleExistiert");
    return TabelleExistiert(name, *con);
}

} // namespace Funktionen
