/*
 * Keeps the process-wide registry that src/segments fills: model procedures keyed by name and
 * side, prefix procedures in the order they were registered, and the two facade layouts. Suchen
 * turns a name into a callable bound to its side argument. The two CSegment layout methods defined
 * here pass on to whichever layout was registered and raise TalvError when none was. Zuruecksetzen
 * swaps in a fresh table, so everything must be registered again after it.
 */
#include "model/SegmentModelle.h"

#include "model/CSegment.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/TalvError.h"

#include <map>
#include <utility>
#include <vector>

namespace SegmentModelle {
namespace {

struct Tabelle {
    // An entry registered for Seite::Jede applies on every side; a Links or Rechts entry applies
    // only for that exact side word.
    std::map<std::pair<std::string, Seite>, Modellfunktion> modelle;
    std::vector<std::pair<std::string, Praefixfunktion>> praefixe;
    Fassadenlayout fassadenlayout;
    FreiesFassadenlayout freiesFassadenlayout;
};

// Empty at the program's start and again after a reset of its state.
Tabelle& tabelle() { return Programmzustand::Einzeln<Tabelle>(); }

Seite seiteVon(const std::string& wo)
{
    if (wo == Links) return Seite::Links;
    if (wo == Rechts) return Seite::Rechts;
    return Seite::Jede; // matches no mirrored entry
}

[[noreturn]] void nichtRegistriert(const char* was)
{
    throw TalvError(TalvErrorNr::Allgemein, std::string("Kein ") + was + " eingerichtet", "SegmentModelle");
}

} // namespace

void Registrieren(std::initializer_list<std::string> namen, Seite seite, Modellfunktion funktion)
{
    // Assigning through operator[] lets a repeated name and side replace the earlier procedure
    // without notice.
    for (const auto& name : namen) tabelle().modelle[{name, seite}] = funktion;
}

void PraefixRegistrieren(const std::string& praefix, Praefixfunktion funktion)
{
    tabelle().praefixe.emplace_back(praefix, std::move(funktion));
}

std::string Modellname(const std::string& name)
{
    static const std::pair<const char*, const char*> zweitnamen[] = {
        {"Modell 4", "Modell 4 halb"},
        {"Modell 5", "Modell 5 halb"},
        {"Modell 8", "Modell 8 halb"},
        {"FreieEcke", "Freie Ecke"},
    };
    for (const auto& [zweitname, modell] : zweitnamen)
        if (name == zweitname) return modell;
    return name;
}

std::function<void(CSegment&)> Suchen(const std::string& name, const std::string& wo)
{
    const auto& t = tabelle();
    // Lookup order: a side-independent entry wins over a side entry of the same name, and both win
    // over any prefix.
    if (auto it = t.modelle.find({name, Seite::Jede}); it != t.modelle.end())
        return [f = it->second, wo](CSegment& s) { f(s, wo); };
    if (const auto seite = seiteVon(wo); seite != Seite::Jede) {
        if (auto it = t.modelle.find({name, seite}); it != t.modelle.end())
            return [f = it->second, wo](CSegment& s) { f(s, wo); };
    }
    // Prefixes are tried in the order they were registered, and the first one the name starts with
    // decides, even when a later, longer prefix would also match.
    for (const auto& [praefix, f] : t.praefixe) {
        if (name.compare(0, praefix.size(), praefix) != 0) continue;
        // The kind starts after the prefix and one separator; a bare prefix names no kind.
        if (name.size() < praefix.size() + 1)
            throw TalvError(TalvErrorNr::Allgemein, "Modellname ohne Bauteilart: " + name, "SegmentModelle.Suchen");
        // The one character after the prefix is skipped without being checked, so any separator
        // works.
        return [f, wo, rest = name.substr(praefix.size() + 1)](CSegment& s) { f(s, wo, rest); };
    }
    return {};
}

void FassadenlayoutRegistrieren(Fassadenlayout layout) { tabelle().fassadenlayout = std::move(layout); }
void FreiesFassadenlayoutRegistrieren(FreiesFassadenlayout layout) { tabelle().freiesFassadenlayout = std::move(layout); }

bool HatFassadenlayout() { return static_cast<bool>(tabelle().fassadenlayout); }

// Replacing the whole table also drops both facade layouts, so HatFassadenlayout is false
// afterwards.
void Zuruecksetzen() { tabelle() = Tabelle{}; }

} // namespace SegmentModelle

// The facade layouts live in src/segments; the segment reaches them through the table.
void CSegment::FassadenAbmessungenAktualisieren(CFassade& Fassade, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                                                std::int32_t p4, std::int32_t p5, std::int32_t p6)
{
    const auto& layout = SegmentModelle::tabelle().fassadenlayout;
    if (!layout) SegmentModelle::nichtRegistriert("Fassadenlayout");
    // The six numbers are passed on untouched; ChangeSizeFassadenelement calls this with all
    // zeros.
    layout(*this, Fassade, p1, p2, p3, p4, p5, p6);
}

void CSegment::FreieFassadeAbmessungenAktualisieren(CFassade& Fassade)
{
    const auto& layout = SegmentModelle::tabelle().freiesFassadenlayout;
    if (!layout) SegmentModelle::nichtRegistriert("Layout freier Fassaden");
    // A contour the layout cannot close would leave it half done: refused before it starts.
    if (const std::string fehler = Fassade.KnotenPruefen(); !fehler.empty())
        throw TalvError(TalvErrorNr::Allgemein, fehler, "CSegment.FreieFassadeAbmessungenAktualisieren");
    layout(*this, Fassade);
}
