/*
 * Reads and writes the window types of the master database. Typentabelle finds a system's table in
 * G_Profilsysteme, TypenLesen lists that table's visible types, Anzeigename maps a tabName to its
 * register name, and Zuweisen stores a tabName on one type. Each function opens its own connection
 * and turns any exception into "", nullopt or false.
 */
#include "calculation/Typenpreistabellen.h"

#include "calculation/Preistabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

namespace T = TALVDeklarationen;
using platform::db::quoteName;

namespace Typenpreistabellen {

namespace {

// Null columns read as "", which is how Bitmap and Preistabelle come out empty when unset.
std::string text(const platform::db::Value& v) { return v.isNull() ? std::string() : v.toText(); }

} // namespace

std::string Typentabelle(const std::string& system)
{
    if (system.empty()) return {};
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadStammdatenbank);
        // Only a name found among the database's tables is quoted into the statement; an unknown
        // table gives "" here rather than an error.
        const auto tabelle = con->tableName("G_Profilsysteme");
        if (!tabelle) return {};
        auto rs = con->query("SELECT Fenstertypentabelle FROM " + quoteName(*tabelle) + " WHERE Systembezeichnung = ?",
                             {system});
        return rs.eof() ? std::string() : text(rs.value(0));
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::vector<Fenstertyp>> TypenLesen(const std::string& typentabelle)
{
    std::vector<Fenstertyp> typen;
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadStammdatenbank);
        const auto tabelle = con->tableName(typentabelle);
        if (!tabelle) return std::nullopt;
        // Status <> 1 also drops rows whose Status is Null, because in SQL a comparison with Null
        // is never true.
        auto rs = con->query("SELECT ID, BezeichnungZ1, bitmap, Preistabelle FROM " + quoteName(*tabelle) +
                             " WHERE Status <> 1 ORDER BY BezeichnungZ1");
        for (; !rs.eof(); rs.moveNext())
            typen.push_back({static_cast<std::int32_t>(rs.value(0).toInt()), text(rs.value(1)), text(rs.value(2)),
                             text(rs.value(3))});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return typen;
}

std::string Anzeigename(const std::string& tabName)
{
    if (tabName.empty()) return {};
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadStammdatenbank);
        // Scans the whole register, and the first row carrying that tabName gives the name.
        for (const auto& e : Preistabellen::Register(*con))
            if (e.tabName == tabName) return e.Name;
    } catch (const std::exception&) {
    }
    return {};
}

bool Zuweisen(const std::string& typentabelle, std::int32_t id, const std::string& tabName)
{
    if (tabName.empty()) return false;
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadStammdatenbank);
        const auto tabelle = con->tableName(typentabelle);
        if (!tabelle) return false;
        // The count of changed rows tells whether the ID exists: zero rows changed returns false.
        return con->execute("UPDATE " + quoteName(*tabelle) + " SET Preistabelle = ? WHERE ID = ?",
                            {tabName, static_cast<std::int64_t>(id)}) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Typenpreistabellen
