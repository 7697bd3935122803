#include "platform/common/TalvError.h"

std::string Fehlertext(const TalvError& fehler, const std::string& prozedur)
{
    return "Error Nr. " + std::to_string(fehler.number) + " : " + fehler.description + " from: " + fehler.source +
           " in: " + prozedur + "()";
}
