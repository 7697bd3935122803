#include "programm/FensterZuPositionen.h"

#include "offers/Positionsbearbeitung.h"

void FensterZuPositionen::PositionsmassSchreiben(std::int32_t positionsId, const std::string& breite,
                                                 const std::string& hoehe)
{
    positionen_.PositionsmassSchreiben(positionsId, breite, hoehe);
}
