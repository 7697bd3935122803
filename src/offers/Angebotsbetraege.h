#pragma once
// The amounts an offer holds as stored, and what the user is told when they differ after the
// offer was opened: opening builds each window anew and prices its position from the current
// price tables and catalogue, so a table changed since the offer was saved changes its amounts.
// They are not changed silently: the positions whose amounts changed are named, old and new.
#include <cstdint>
#include <map>
#include <string>

namespace Angebotsbetraege {

struct Position {
    std::string nummer;      // Positionsnummer
    std::string bezeichnung; // BezeichnungPrint
    double betrag = 0;       // GPinklZubehoer: the position with its accessories
};

struct Stand {
    std::map<std::int32_t, Position> positionen; // by the position's ID
    double summe = 0;                            // the offer's GP: its positions' sum
};

// The current offer's amounts as its tables hold them now; empty when there is no current offer
// or its tables cannot be read.
Stand Lesen();

// What the user reads when the amounts of `nachher` differ from `vorher` by a cent or more: each
// position whose amount changed, with its old and new amount (the first ten, then how many more),
// and the offer's sum; "" when none changed.
std::string Aenderungen(const Stand& vorher, const Stand& nachher);

} // namespace Angebotsbetraege
