/*
 * Builds the program's error messages and sorts error numbers into database groups. Fehlertext
 * gives a database situation's description alone and every other error the full numbered form.
 * Datenbankfehler relies on LageDerDatenbank, so a number added to that switch also counts as a
 * database error.
 */
#include "platform/common/TalvError.h"

std::string Fehlertext(const TalvError& fehler, const std::string& prozedur)
{
    if (LageDerDatenbank(fehler)) return fehler.description;
    return "Error Nr. " + std::to_string(fehler.number) + " : " + fehler.description + " from: " + fehler.source +
           " in: " + prozedur + "()";
}

bool DatenbankBelegt(const TalvError& fehler)
{
    return fehler.number == TalvErrorNr::DatenbankBelegt;
}

bool Datenbankfehler(const TalvError& fehler)
{
    return fehler.number == TalvErrorNr::Datenbank || LageDerDatenbank(fehler);
}

bool LageDerDatenbank(const TalvError& fehler)
{
    switch (fehler.number) {
    case TalvErrorNr::DatenbankBelegt:
    case TalvErrorNr::DatenbankSchreibgeschuetzt:
    case TalvErrorNr::DatenbankVoll:
    case TalvErrorNr::DatenbankBeschaedigt:
    case TalvErrorNr::DatenbankDatentraeger: return true;
    default: return false;
    }
}
