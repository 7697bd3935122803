/*
 * Supplies the accessory rows for one window position. A set installed through Setzen is kept in
 * the program-state singleton and is used whenever it accepts the position ID; otherwise the rows
 * are read from the offer's accessory table.
 */
#include "windows/ZubehoerZeilen.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/Programmzustand.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

namespace {
// Installed rows for every position; none (the position's own rows) until installed or reset.
std::shared_ptr<ZubehoerZeilen>& installiert() { return Programmzustand::Einzeln<std::shared_ptr<ZubehoerZeilen>>(); }
} // namespace

void ZubehoerZeilen::Setzen(std::shared_ptr<ZubehoerZeilen> zeilen) { installiert() = std::move(zeilen); }

std::shared_ptr<ZubehoerZeilen> ZubehoerZeilen::Fuer(std::int32_t positionsId)
{
    // Installed rows are shared, so measures written through them reach that one object. Otherwise
    // each call builds new rows, and measures written to them are not seen by a later call.
    if (installiert() && installiert()->GiltFuer(positionsId)) return installiert();
    return std::make_shared<ZubehoerZeilenDerPosition>(positionsId);
}

ZubehoerZeilenDerPosition::ZubehoerZeilenDerPosition(std::int32_t positionsId)
{
    // With no order-data path or no accessory table, the rows stay empty and Rows() returns 1, the
    // header alone.
    if (TALVDeklarationen::PfadAuftragsdaten.empty()) return;
    const auto con = FeDiFunktionen::Verbindung(TALVDeklarationen::PfadAuftragsdaten);
    const auto tabelle = con ? con->tableName(Angebotstabellen::Zubehoer()) : std::nullopt;
    if (!tabelle) return;
    // The window of an accessory row is named by the position ID as text.
    FeDiFunktionen::IndexAufIDfensterAnlegen(*con, *tabelle);
    auto rs = con->query("SELECT ID FROM " + platform::db::quoteName(*tabelle) +
                             FeDiFunktionen::WhereIDfensterGleich() + " ORDER BY ID",
                         {platform::db::Value(std::to_string(positionsId))});
    // Each ID is kept as the integer's text, so ID 17 becomes "17"; the measures start empty.
    for (; !rs.eof(); rs.moveNext()) zeilen_.push_back({std::to_string(rs.value(0).toInt()), {}, {}, {}});
}

void ZubehoerZeilenDerPosition::MasseSchreiben(int r, const std::string& m1, const std::string& m2,
                                              const std::string& m3)
{
    // r counts from 1 because row 0 is the header; at() throws std::out_of_range for 0 or past the
    // last row.
    auto& z = zeilen_.at(static_cast<std::size_t>(r - 1));
    z.m1 = m1, z.m2 = m2, z.m3 = m3;
}
