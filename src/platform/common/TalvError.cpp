#include "platform/common/TalvError.h"

std::string Fehlertext(const TalvError& fehler, const std::string& prozedur)
{
    if (fehler.number == TalvErrorNr::DatenbankBelegt || fehler.number == TalvErrorNr::DatenbankSchreibgeschuetzt)
        return fehler.description;
    return "Error Nr. " + std::to_string(fehler.number) + " : " + fehler.description + " from: " + fehler.source +
           " in: " + prozedur + "()";
}

bool DatenbankBelegt(const TalvError& fehler)
{
    return fehler.number == TalvErrorNr::DatenbankBelegt;
}

bool Datenbankfehler(const TalvError& fehler)
{
    return fehler.number == TalvErrorNr::Datenbank || fehler.number == TalvErrorNr::DatenbankBelegt ||
           fehler.number == TalvErrorNr::DatenbankSchreibgeschuetzt;
}
