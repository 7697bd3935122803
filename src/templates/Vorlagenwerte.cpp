#include "templates/Vorlagenwerte.h"

#include "core/FunktionenUebersetzung.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Modellgrenzen.h"
#include "model/SegmentParameter.h"
#include "platform/common/TalvError.h"
#include "profiles/Querschnittstabellen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vorlagenwerte {

using Modellgrenzen::Glied;
using Modellgrenzen::Gliedfehler;

// The conservatory's numbers: those of the cross-section and texture dialog keep the range of
// its "Weiter >>", widened to 0, which a value never set holds (a new conservatory, a settings
// file without the key, a gutter box left alone while there was no gutter); then the model's own.
const std::vector<Glied<CWintergarten>>& WintergartenGlieder()
{
    static const std::vector<Glied<CWintergarten>> glieder = [] {
        using W = CWintergarten;
        std::vector<Glied<W>> g;
        for (const auto& box : Querschnitte::Boxen()) {
            const double faktor = box.einheit == Querschnitte::Einheit::Millimeter ? 1000 : 1;
            const auto feld = box.Feld;
            // The dialog's accessor hands out the member to write; the reading side casts to it.
            g.push_back({box.Schluessel, [feld](const W& w) { return feld(const_cast<W&>(w)); },
                         {std::min(0.0, box.MinWeiter) / faktor, box.MaxWeiter / faktor, faktor == 1 ? "" : " m"},
                         [feld](W& w, double v) { feld(w) = v; }});
        }
        const auto& modell = Modellgrenzen::WintergartenGlieder();
        g.insert(g.end(), modell.begin(), modell.end());
        return g;
    }();
    return glieder;
}

namespace {

std::string nummer(const char* was, std::int32_t i) { return Funktionen::Uebersetze(was) + " " + std::to_string(i); }

// The record's name before the fault: "Segment 2 (\"Modell 2\"): Breite = ...". The name is
// built only for a fault: a model that holds none costs no text.
template <class Name>
std::string mitSatz(const Name& satz, std::string fehler)
{
    if (!fehler.empty()) fehler = satz() + ": " + fehler;
    return fehler;
}

std::string segmentfehler(const CSegment& s, std::int32_t i)
{
    if (auto f = mitSatz([&] { return Segmentname(i, s); }, SegmentParameter::Wertefehler(s)); !f.empty()) return f;
    for (std::int32_t j = 1; j <= s.Fassaden.Count(); ++j) {
        const CFassade& fassade = *s.Fassaden.Item(j);
        const auto fsatz = [&] { return Fassadenname(i, s, j); };
        if (auto f = mitSatz(fsatz, Gliedfehler(fassade, Modellgrenzen::FassadenGlieder())); !f.empty()) return f;
        const auto orte = Modellgrenzen::KnotenOrte(fassade);
        for (std::size_t n = 0; n < orte.size(); ++n)
            if (auto f = mitSatz([&] { return fsatz() + ", " + nummer("Knoten", std::int32_t(n + 1)); },
                                 Gliedfehler(orte[n], Modellgrenzen::KnotenGlieder()));
                !f.empty())
                return f;
        for (std::int32_t k = 1; k <= fassade.Fassadenelemente.Count(); ++k)
            if (auto f = mitSatz([&] { return fsatz() + ", " + nummer("Element", k); },
                                 Gliedfehler(*fassade.Fassadenelemente.Item(k), Modellgrenzen::ElementGlieder()));
                !f.empty())
                return f;
    }
    return {};
}

} // namespace

std::string Segmentname(std::int32_t i, const CSegment& s) { return nummer("Segment", i) + " (\"" + s.Bezeichnung + "\")"; }

std::string Fassadenname(std::int32_t i, const CSegment& s, std::int32_t j)
{
    return Segmentname(i, s) + ", " + nummer("Fassade", j);
}

std::string Wertefehler(const CWintergarten& wg)
{
    const auto wort = [](const char* w) { return [w] { return Funktionen::Uebersetze(w); }; };
    if (auto f = mitSatz(wort("Wintergarten"), Gliedfehler(wg, WintergartenGlieder())); !f.empty()) return f;
    if (auto f = mitSatz(wort("Ansicht"), Gliedfehler(wg.Szenenwerte, Modellgrenzen::AnsichtGlieder())); !f.empty())
        return f;
    for (std::int32_t i = 1; i <= wg.Segmente.Count(); ++i)
        if (auto f = segmentfehler(*wg.Segmente.Item(i), i); !f.empty()) return f;
    for (std::int32_t i = 1; i <= wg.Balkone.Count(); ++i)
        if (auto f = mitSatz([&] { return nummer("Balkonplatte", i); },
                             Gliedfehler(*wg.Balkone.Item(i), Modellgrenzen::BalkonGlieder()));
            !f.empty())
            return f;
    std::int32_t i = 0;
    for (const auto& o : wg.ObjData) {
        ++i;
        if (auto f = mitSatz([&] { return nummer("Einrichtungsobjekt", i) + " (\"" + o.name + "\")"; },
                             Gliedfehler(o, Modellgrenzen::ObjektGlieder()));
            !f.empty())
            return f;
    }
    return {};
}

void Pruefen(const CWintergarten& wg)
{
    if (const auto fehler = Wertefehler(wg); !fehler.empty())
        throw TalvError(TalvErrorNr::Allgemein, fehler, "Vorlagenwerte");
}

} // namespace Vorlagenwerte
