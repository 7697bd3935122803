#pragma once
// The column tables of the positions tab's two lists. Every writer and reader of the lists reaches
// a column by its name here; the tables alone say where it stands, which field fills it and how
// its value is shown.
#include "offers/Gitter.h"

namespace Listenspalten {

// The positions list of the current offer: one row per window position, "ID" first. The amount
// columns' headers end in the euro sign.
const Gitter::Spalten& Positionen();

// The accessory list of the current window position: one row per sub-position, "ID" first.
// The pricing fills the amounts, the colour lookup the colour names.
const Gitter::Spalten& Zubehoer();

} // namespace Listenspalten
