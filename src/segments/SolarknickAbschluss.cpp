// "Solarknickabschluss links" and "rechts": the end wall beside a kinked roof. It is the end
// closure with the kinked profile (Knickprofil): the edge rafter follows the three roof planes in
// three pieces that meet on the kink lines with the kink cut angles.
#include "segments/Abschluss.h"
#include "segments/LeantoRahmen.h"

void Konstruiere_SolarknickAbschluss(CSegment&, const std::string&, Abschluss::Seite)
{
}
