#include "calculation/Mengenermittlung.h"

namespace Mengenermittlung {
const std::array<Art, AnzahlArten>& Arten() { static std::array<Art, AnzahlArten> a{}; return a; }
const Art* ArtSuchen(const std::string&) { return nullptr; }
std::string SystemdateiFinden(const std::string&, const std::string&) { return {}; }
ColEinzelteil Gesamtliste(const CWintergarten&, bool) { return {}; }
Stueckliste StuecklisteBilden(const CWintergarten&) { return {}; }
bool Listenzeile(const std::string&) { return false; }
std::array<float, AnzahlArten> Laengen(const CWintergarten&) { return {}; }
Profilergebnis ProfileAufaddieren(const CWintergarten&, const Profilsysteme::Systemdatei&, const std::array<float, AnzahlArten>&) { return {}; }
} // namespace Mengenermittlung
