#include "calculation/Preiskalkulation.h"

#include "model/CWintergarten.h"

namespace Preiskalkulation {
std::vector<std::int32_t> PositionsIds(const CWintergarten&) { return {}; }
Positionen PositionenLesen(platform::db::Connection&, const std::string&, const std::vector<std::int32_t>&) { return {}; }
Quellen Programmquellen(const CWintergarten&) { return {}; }
Kalkulationsbericht Berechnen(const CWintergarten&, const Quellen&) { return {}; }
float GetGesamtGrundflaeche(const CWintergarten&) { return 0; }
float GetGesamtFrontflaeche(const CWintergarten&) { return 0; }
float GetGesamtDachflaeche(const CWintergarten&) { return 0; }
std::string L(std::size_t, const std::string& s) { return s; }
std::string R(std::size_t, const std::string& s) { return s; }
std::string Links(const std::string& s, std::size_t) { return s; }
std::string A(double) { return {}; }
} // namespace Preiskalkulation
