#pragma once
// What the order database T::PfadAuftragsdaten holds of working offers, for the tests of how the
// program ends: which offers are marked as worked on, and whether anything of one is left.
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "offers/Vorlagenkennungen.h"
#include "platform/common/Prozesskennung.h"
#include "platform/db/Connection.h"

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace arbeitsangebotsstand {

// The working offers of the order database.
inline std::set<std::int32_t> arbeitsangebote()
{
    using platform::db::Value;
    std::set<std::int32_t> ids;
    auto rs = FeDiFunktionen::Verbindung(TALVDeklarationen::PfadAuftragsdaten)
                  ->query(std::string("SELECT IDVorgang FROM ") + Vorlagenkennungen::Tabelle + " WHERE Kennung = ?",
                          {Value(Vorlagenkennungen::Arbeitsangebot)});
    for (; !rs.eof(); rs.moveNext()) ids.insert(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

// Whether anything of the offer id is left: its record, its tables.
inline bool angebotDa(std::int32_t id)
{
    using platform::db::Value;
    auto con = FeDiFunktionen::Verbindung(TALVDeklarationen::PfadAuftragsdaten);
    for (const auto& tabelle : con->tableNames())
        if (Angebotstabellen::IstTabelleDesAngebots(tabelle, id)) return true;
    return !con->queryValue("SELECT ID FROM Angebote WHERE ID = ?", {Value(id)}).isEmpty();
}

// The offers a template save left noted (AbgeloesteAngebote).
inline std::set<std::int32_t> vermerkte()
{
    std::set<std::int32_t> ids;
    auto con = FeDiFunktionen::Verbindung(TALVDeklarationen::PfadAuftragsdaten);
    if (!con->hasTable("AbgeloesteAngebote")) return ids;
    for (auto rs = con->query("SELECT IDVorgang FROM AbgeloesteAngebote"); !rs.eof(); rs.moveNext())
        ids.insert(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

// The notes of this process made a program's that has ended: this process's record with another
// beginning, which no running process of its number has.
inline void vermerkeBeendet()
{
    using platform::db::Value;
    auto con = FeDiFunktionen::Verbindung(TALVDeklarationen::PfadAuftragsdaten);
    if (!con->hasTable("AbgeloesteAngebote")) return;
    std::string kennung = platform::prozesskennung();
    kennung = kennung.substr(0, kennung.rfind('\t') + 1) + "0";
    con->execute("UPDATE AbgeloesteAngebote SET Prozess = ? WHERE Prozess = ?",
                  {Value(kennung), Value(platform::prozesskennung())});
}

// A process record (platform::prozesskennung) with its fields (0 computer, 1 system start,
// 2 number, 3 beginning) replaced as ersetzt says.
inline std::string kennungMit(const std::string& kennung, const std::vector<std::pair<std::size_t, std::string>>& ersetzt)
{
    std::vector<std::string> felder;
    std::stringstream ein(kennung);
    for (std::string f; std::getline(ein, f, '\t');) felder.push_back(f);
    for (const auto& [feld, wert] : ersetzt) felder.at(feld) = wert;
    std::string text;
    for (const auto& f : felder) text += (text.empty() ? "" : "\t") + f;
    return text;
}

// The note of the offer id made a save's of the program kennung names.
inline void vermerktVon(std::int32_t id, const std::string& kennung)
{
    using platform::db::Value;
    FeDiFunktionen::Verbindung(TALVDeklarationen::PfadAuftragsdaten)
        ->execute("UPDATE AbgeloesteAngebote SET Prozess = ? WHERE IDVorgang = ?", {Value(kennung), Value(id)});
}

} // namespace arbeitsangebotsstand
