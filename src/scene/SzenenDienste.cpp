#include "scene/SzenenDienste.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenKontext.h"

#include <cmath>
#include <limits>
#include <set>

namespace SzenenDienste {
namespace {

std::set<std::string>& gezeigt()
{
    static std::set<std::string> texte;
    return texte;
}

void einmalZeigen(const std::string& text, const std::string& titel, Meldung::Art art)
{
    if (!gezeigt().insert(titel + '\n' + text).second) return;
    Meldung::Zeigen(text, titel, art);
}

Erzeuger& erzeuger()
{
    static Erzeuger e;
    return e;
}

} // namespace

std::int32_t ObjektErzeugen(O2cArea& builder, const std::string& name, std::int32_t art)
{
    return erzeuger() ? erzeuger()(builder, name, art) : builder.CreateObject(name, art);
}

Erzeuger SetzeErzeuger(Erzeuger e)
{
    Erzeuger alt = std::move(erzeuger());
    erzeuger() = std::move(e);
    return alt;
}

O2cAreaConstructor& Konstruktor()
{
    static O2cAreaConstructor eigener;
    O2cAreaConstructor* k = Szene().O2cConst;
    return k ? *k : eigener;
}

std::int32_t ZaehlerErhoehen()
{
    std::int32_t& zaehler = TALVDeklarationen::DynHolzCounter;
    if (zaehler >= std::numeric_limits<std::int32_t>::max()) {
        zaehler = 0;
        throw TalvError(TalvErrorNr::Ueberlauf, "Überlauf des Objektzählers DynHolzCounter", "DynHolzCounter");
    }
    return ++zaehler;
}

std::string Name(std::int32_t zaehler) { return std::to_string(zaehler); }

void FehlerMelden(const TalvError& fehler, const std::string& prozedur)
{
    einmalZeigen(Fehlertext(fehler, prozedur), "", Meldung::Art::Fehler);
}

void HinweisMelden(const std::string& text, const std::string& titel)
{
    einmalZeigen(text, titel, Meldung::Art::Fehler);
}

void NeuerDurchlauf() { gezeigt().clear(); }

void PruefeZahl(double wert, const char* quelle)
{
    if (!std::isfinite(wert) || std::fabs(wert) > double(std::numeric_limits<float>::max()))
        throw TalvError(TalvErrorNr::Ueberlauf, "Gleitkommafehler: Wert außerhalb des Zahlenbereichs", quelle);
}

void PruefePunkte(const ColPunkt& punkte, const char* quelle)
{
    for (const ColPunkt::Zeiger& pt : punkte)
        for (double wert : {pt->X, pt->Y, pt->Z, pt->U, pt->V}) PruefeZahl(wert, quelle);
}

} // namespace SzenenDienste
