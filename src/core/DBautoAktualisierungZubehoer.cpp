// The ladder of the accessory database (version: the lowest DBStrukturVersion). It needs the
// import database at every start: a database without a version table takes the import's.
#include "core/DBautoAktualisierung.h"
#include "core/DBautoAktualisierungRahmen.h"

#include "core/FunktionenDatenbank.h"
#include "platform/db/Connection.h"

namespace DBautoAktualisierung {
namespace {

const Datenbank& zubehoerdatenbank()
{
    static const Datenbank db{
        "Zubehördatenbank",
        kStrukturversion,
        {
            // Standard quantities may be fractions.
            {3261, [](Connection& con) { con.execute("ALTER TABLE G_Zubehoer ALTER COLUMN StdAnzahl DOUBLE"); }},
        },
    };
    return db;
}

void versionstabelleUebernehmen(Lauf& lauf)
{
    ImportdatenbankPruefen(lauf.ordner());
    if (Funktionen::TabelleExistiert("DBStrukturVersion", lauf.verbindung())) return;
    const std::string ordner = lauf.ordner();
    lauf.aenderungOhneSicherung([&](Connection& con) {
        con.execute("SELECT * INTO DBStrukturVersion FROM DBStrukturVersion IN \"" + ordner + "DataUpdate.mdb\"");
    });
}

} // namespace

bool ZubehoerdatenAktualisieren(std::shared_ptr<Connection>& con, const std::string& datenPfad,
                                const std::string& dateiname)
{
    return Lauf(con, datenPfad, dateiname, zubehoerdatenbank()).ausfuehren(versionstabelleUebernehmen);
}

} // namespace DBautoAktualisierung
