#pragma once
// The values of the offer's window positions that the price calculation and the construction
// export read: one row of the position table per id, fetched in one query.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CWintergarten;
namespace platform::db {
class Connection;
}

namespace Positionswerte {

struct Zeile {
    std::string BezeichnungPrint;
    double AussenmassRahmenBreite = 0, AussenmassRahmenhoehe = 0; // mm
    double GPinklZubehoer = 0;                                     // €
    // False when the row holds no number in GPinklZubehoer or in PreisDerEinzelposition (empty,
    // Null, a text): the window was never priced (its price table refused it), the price above
    // then reads 0 or the accessories alone, and a reader that must say so can tell.
    bool PreisVorhanden = false;
    // Empty when both sizes are usable measures; else the message on the first that is not
    // (Tabellenmeldung::UngueltigerWert, the row named by its id), that size reading 0. The
    // sizes are checked as the offer's pricing checks these columns.
    std::string Massfehler{};
};
using Zeilen = std::map<std::int32_t, Zeile>;

// The position ids of the facade elements that hold a position, in model order.
std::vector<std::int32_t> PositionsIds(const CWintergarten& wg);
// The rows of these ids in one query; a missing table or row gives no entry, a field that is
// empty or no number reads as 0 (a size says so in Massfehler). A table the query cannot read
// gives no rows.
Zeilen PositionenLesen(platform::db::Connection& verbindung, const std::string& tabelle,
                       const std::vector<std::int32_t>& ids);

} // namespace Positionswerte
