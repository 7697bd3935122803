#include "programm/FensterZuPositionen.h"

#include "offers/Positionsbearbeitung.h"

void FensterZuPositionen::PositionsmassSchreiben(std::int32_t positionsId, double breite, double hoehe)
{
    positionen_.PositionsmassSchreiben(positionsId, breite, hoehe);
}
