#pragma once
// The catalogue record of one accessory as the accessory properties editor edits it: its
// description and its four price components in the accessory database's "G_Zubehoer". The
// editor's boxes are texts; this checks and writes them, with no window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Zubehoereigenschaften {

// The boxes in the editor's order: description, fixed price (€), percentage surcharge on the
// window's price (%), price per running metre of M1 (€), price per square metre of M1*M2 (€).
using Texte = std::array<std::string, 5>;

// A price box's field and its inclusive bounds.
struct Grenze {
    const char* feld;
    double unten, oben;
};
// The four price boxes (Texte 1 to 4) in the order they are checked.
const std::array<Grenze, 4>& Preisgrenzen();

// The record's five fields as text (an empty field gives ""); nothing when the record or its
// table is missing, after a message.
std::optional<Texte> Lesen(std::int32_t id);

// The outcome of a write: the box (index into Texte) to put the focus in and the message to show
// when nothing was written; box -1 after a write.
struct Ergebnis {
    int feld = -1;
    std::string meldung;
    bool geschrieben() const { return feld < 0 && meldung.empty(); }
};

// Checks the price boxes in order and the description (it must not be empty), then writes all
// five fields in one transaction. An empty price box counts as 0; "," and "." are both decimal
// signs. A read-only database, a missing table or record writes nothing and says so.
Ergebnis Schreiben(std::int32_t id, const Texte& texte);

} // namespace Zubehoereigenschaften
