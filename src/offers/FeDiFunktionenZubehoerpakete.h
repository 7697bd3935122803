#pragma once
// Accessory packages: a package table's accessories inserted into the current window position.
#include <string>

namespace FeDiFunktionen {
// A name other than "" or " " inserts that package table; "" or " " the package chosen for the
// offer's manufacturer and series.
void ZubehoerpaketEinfuegen(const std::string& Pakettabelle);
} // namespace FeDiFunktionen
