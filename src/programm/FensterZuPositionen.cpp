/*
 * Forwards the window builder's writes: the measured size goes to the positions work, and the
 * accessories' measures go to Zubehoermasse.
 */
#include "programm/FensterZuPositionen.h"

#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Positionsbearbeitung.h"

void FensterZuPositionen::PositionsmassSchreiben(std::int32_t positionsId, double breite, double hoehe)
{
    positionen_.PositionsmassSchreiben(positionsId, breite, hoehe);
}

bool FensterZuPositionen::ZubehoermasseNachfuehren(std::int32_t positionsId, const CFenster& fenster,
                                                   platform::db::Recordset& zubehoerZeilen)
{
    return Zubehoermasse::MitFensterNachfuehren(positionsId, fenster, zubehoerZeilen);
}

void FensterZuPositionen::ZubehoermasseSchreiben(std::int32_t zubehoerId, double m1, double m2, double m3)
{
    using platform::db::Value;
    // The three measures are stored under keys 1, 2 and 3, each wrapped as a database value.
    Zubehoermasse::MasseSpeichern(zubehoerId, {{1, Value(m1)}, {2, Value(m2)}, {3, Value(m3)}});
}
