/*
 * Keeps one current window unit for the whole program and answers queries on its fields by
 * scanning Felder in stored order. The first match wins, so when two fields share an address the
 * later one is never found. Width and height come from the bounding box of the field's outline.
 * The leaf count skips every field with children.
 */
#include "windows/CFenster.h"

#include "core/Stringoperationen.h"
#include "geometry/MathModule.h"
#include "platform/common/Programmzustand.h"

namespace {

// The current unit: none until the first use, and none again after a reset.
std::unique_ptr<CFenster>& aktuelles() { return Programmzustand::Einzeln<std::unique_ptr<CFenster>>(); }

// Width (inX) or height of the field's outline; 0 for "", " " or an unknown address.
double feldAusdehnung(const CFenster& fenster, const std::string& ort, bool inX)
{
    if (ort.empty() || ort == " ") return 0;
    const auto feld = fenster.FeldByOrt(ort);
    if (!feld || !feld->Poly) return 0;
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(*feld->Poly, minX, maxX, minY, maxY);
    // For example, an outline running from X 0.2 to X 1.4 gives a width of 1.2.
    return inX ? maxX - minX : maxY - minY;
}

} // namespace

CFenster& AktuellesFenster()
{
    auto& f = aktuelles();
    // The unit is created on demand, so callers always get a unit; after a reset this makes a new,
    // empty one.
    if (!f) f = std::make_unique<CFenster>();
    return *f;
}

CFenster& NeuesAktuellesFenster()
{
    // The old unit is destroyed here, so references taken from earlier calls no longer point to a
    // live unit.
    aktuelles() = std::make_unique<CFenster>();
    return *aktuelles();
}

std::shared_ptr<CFeld> CFenster::FeldByOrt(const std::string& ort) const
{
    for (const auto& feld : Felder)
        if (feld->Ort == ort) return feld;
    return nullptr;
}

bool CFenster::Feldexistiert(const std::string& ort) const { return FeldByOrt(ort) != nullptr; }

std::string CFenster::GetOrtErstesFeldOhneChilds() const
{
    for (const auto& feld : Felder)
        if (!feld->HatChilds) return feld->Ort;
    return {};
}

std::string CFenster::GetOrtErstesFeldOhneChildsMitFluegel() const
{
    for (const auto& feld : Felder)
        if (!feld->HatChilds && Stringoperationen::GrossBuchstaben(feld->FluegelRahmenOeffnungsrichtung) != "KEINE")
            return feld->Ort;
    return {};
}

double CFenster::GetFeldBreiteByOrt(const std::string& ort) const { return feldAusdehnung(*this, ort, true); }

double CFenster::GetFeldHoeheByOrt(const std::string& ort) const { return feldAusdehnung(*this, ort, false); }

std::int32_t CFenster::GetAnzFelder() const
{
    std::int32_t n = 0;
    for (const auto& feld : Felder)
        if (!feld->HatChilds) ++n;
    return n;
}
