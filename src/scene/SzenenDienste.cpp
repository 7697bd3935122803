/*
 * Shared scene helpers for the mesh generators: the mesh constructor held in the scene state, an
 * optional object-creation hook, texture lookup, the object counter, number checks and one-time
 * messages. Konstruktor reads Szene().O2cConst. KonstruktorAnlegen points it at the program's own
 * instance, and KonstruktorFreigeben clears it only while it still points there, so a constructor
 * handed in by tests is left alone. Each text with its title is shown only once until
 * NeuerDurchlauf empties the set of shown messages.
 */
#include "scene/SzenenDienste.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "platform/common/Programmzustand.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace SzenenDienste {
namespace {

// "Object variable not set": a build asked for the mesh constructor before the start-up handed
// the program's one to the scene state.
constexpr std::int64_t ObjektNichtGesetzt = 91;

// The program's mesh constructor (KonstruktorAnlegen); tests hand the scene state their own. A
// reset of the program's state frees it as KonstruktorFreigeben does.
std::unique_ptr<O2cAreaConstructor>& eigenerKonstruktor()
{
    // The static initialiser runs on first use and registers KonstruktorFreigeben with the program
    // state once.
    static std::unique_ptr<O2cAreaConstructor> konstruktor = [] {
        Programmzustand::Anmelden(&KonstruktorFreigeben);
        return std::unique_ptr<O2cAreaConstructor>{};
    }();
    return konstruktor;
}

void einmalZeigen(const std::string& text, const std::string& titel, Meldung::Art art)
{
    // The key is title, newline, text; insert reports false for a repeat, which is not shown
    // again.
    if (!Szene().GezeigteMeldungen.insert(titel + '\n' + text).second) return;
    Meldung::Zeigen(text, titel, art);
}

} // namespace

std::int32_t ObjektErzeugen(O2cArea& builder, const std::string& name, std::int32_t art)
{
    const Erzeuger& erzeuger = Szene().Erzeuger;
    // A set hook replaces the builder's own CreateObject.
    return erzeuger ? erzeuger(builder, name, art) : builder.CreateObject(name, art);
}

Erzeuger SetzeErzeuger(Erzeuger e)
{
    // The previous hook is returned so the caller can put it back.
    return std::exchange(Szene().Erzeuger, std::move(e));
}

O2cAreaConstructor& Konstruktor()
{
    O2cAreaConstructor* k = Szene().O2cConst;
    if (!k)
        throw TalvError(ObjektNichtGesetzt, "Objektvariable nicht festgelegt: kein Netzkonstruktor",
                        "SzenenDienste.Konstruktor");
    return *k;
}

void KonstruktorAnlegen()
{
    // Any earlier instance is freed and unhooked before the new one is made.
    KonstruktorFreigeben();
    eigenerKonstruktor() = std::make_unique<O2cAreaConstructor>();
    Szene().O2cConst = eigenerKonstruktor().get();
}

void KonstruktorFreigeben()
{
    // A constructor set by someone else stays in the scene state.
    if (Szene().O2cConst == eigenerKonstruktor().get()) Szene().O2cConst = nullptr;
    eigenerKonstruktor().reset();
}

std::string TexturDatei(const std::string& material, std::int32_t anzahl)
{
    using namespace TALVDeklarationen;
    // Entry 0 is skipped and the index is capped at the table's last entry; the last match wins,
    // and no match gives "".
    const std::int32_t letzte = std::min<std::int32_t>(anzahl, std::int32_t(WintergartenTexturen.size()) - 1);
    std::string datei;
    for (std::int32_t i = 1; i <= letzte; ++i)
        if (WintergartenTexturen[std::size_t(i)][0] == material)
            datei = TexturPfad + WintergartenTexturen[std::size_t(i)][1] + ".BMP";
    return datei;
}

std::int32_t ZaehlerErhoehen()
{
    std::int32_t& zaehler = TALVDeklarationen::DynHolzCounter;
    // At the maximum the counter is reset to 0 before the throw, so the next call returns 1.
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

void NeuerDurchlauf() { Szene().GezeigteMeldungen.clear(); }

void PruefeZahl(double wert, const char* quelle)
{
    // NaN, infinities and magnitudes beyond the largest float are rejected.
    if (!std::isfinite(wert) || std::fabs(wert) > double(std::numeric_limits<float>::max()))
        throw TalvError(TalvErrorNr::Ueberlauf, "Gleitkommafehler: Wert außerhalb des Zahlenbereichs", quelle);
}

void PruefePunkte(const ColPunkt& punkte, const char* quelle)
{
    for (const ColPunkt::Zeiger& pt : punkte)
        for (double wert : {pt->X, pt->Y, pt->Z, pt->U, pt->V}) PruefeZahl(wert, quelle);
}

} // namespace SzenenDienste
