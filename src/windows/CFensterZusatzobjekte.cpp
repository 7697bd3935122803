// The add-on objects of a window unit: catalogue objects that come with an object file (curtain,
// shutter curtain, a window beside the unit). Each is loaded, set into the unit, textured, moved
// to the glass plane of its field and up by its fitting height; its display key then sizes it to
// its measures and sets it inside (701), outside (702) or beside the unit (712).
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "geometry/MathModule.h"
#include "platform/common/PathResolver.h"
#include "platform/db/Value.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenDienste.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

#include <cmath>
#include <filesystem>

namespace {

// The factor that brings an extent (metres) to a wanted measure (millimetres). No measure, and an
// object flat along that axis, keep the axis as it is: factor 1.
double massfaktor(double mass, float ausdehnung)
{
    if (ausdehnung == 0 || !std::isfinite(ausdehnung)) return 1;
    const double f = mass / ausdehnung / 1000;
    return f == 0 || !std::isfinite(f) ? 1 : f;
}

struct Faktoren {
    double x = 1, y = 1, z = 1;
};

void verschieben(O2CPlayer& player, double x, double y, double z)
{
    player.ObjectTranslate(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Stretches the object to the measures it has (a measure of 0 leaves its axis).
void skalieren(O2CPlayer& player, const CZusatzobjekt& z, const Faktoren& s)
{
    if (z.M1 != 0) player.ObjectScale(static_cast<float>(s.x), 1, 1);
    if (z.M2 != 0) player.ObjectScale(1, static_cast<float>(s.y), 1);
    if (z.M3 != 0) player.ObjectScale(1, 1, static_cast<float>(s.z));
}

// The field the object sits on: the one its address names, else the root. Its inner outline, or
// its outline where it has none, gives the span across.
std::shared_ptr<CFeld> bezugsfeld(const CFenster& f, const std::string& ort)
{
    for (const auto& feld : f.Felder)
        if (feld->Ort == ort) return feld;
    return f.Felder.Count() > 0 ? f.Felder.Item(1) : nullptr;
}

const ColPunkt* spanne(const CFeld& feld)
{
    if (feld.InnenPoly && feld.InnenPoly->Count() > 0) return feld.InnenPoly.get();
    return feld.Poly && feld.Poly->Count() > 0 ? feld.Poly.get() : nullptr;
}

// The display key as a number; a text that is none is reported and placed like an unknown key.
double schluesselzahl(const CZusatzobjekt& z)
{
    double k = 0;
    if (platform::db::parseNumber(z.Schluessel, k)) return k;
    SzenenDienste::HinweisMelden("Das Objekt " + z.Objektname + " hat den Darstellungsschlüssel \"" + z.Schluessel +
                                     "\", der keine Zahl ist; es wird nur eingesetzt, nicht angepasst.",
                                 "");
    return 0;
}

} // namespace

void CFenster::Zusatzobjekt_Darstellen(std::int32_t i, const FensterteilNetz::Ziel& ziel)
{
    CZusatzobjekt& z = *Zusatzobjekte.Item(i);
    // A catalogue row without a file name leaves the path at the object folder: no object.
    if (FensterteilNetz::NenntKeineDatei(z.Objektname)) return;
    const auto feld = bezugsfeld(*this, z.Feld);
    const ColPunkt* umriss = feld ? spanne(*feld) : nullptr;
    if (!umriss) return;
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(*umriss, minX, maxX, minY, maxY);
    const double w = maxX - minX;
    std::error_code fehler;
    if (!std::filesystem::exists(platform::resolvePath(z.Objektname), fehler)) {
        Meldung::Zeigen("Das Objekt " + z.Objektname + " konnte nicht gefunden werden.");
        return;
    }
    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    z.IDo2c = FensterteilNetz::ObjektEinsetzen(ziel, ort, z.Objektname);
    if (z.IDo2c <= 0) return;

    O2CPlayer& player = ziel.player;
    player.ReplaceTexture(0, z.Textur.Datei);
    verschieben(player, 0, feld->YGlasebene, 0);
    verschieben(player, 0, 0, z.Einbaumass3 / 1000);
    const Faktoren s{massfaktor(z.M1, player.ObjectGetExtendX(true)), massfaktor(z.M2, player.ObjectGetExtendY(true)),
                     massfaktor(z.M3, player.ObjectGetExtendZ(true))};
    const double k = schluesselzahl(z);
    const std::string lage = Stringoperationen::GrossBuchstaben(z.Lage);

    if (k == 701 || k == 702) {
        // Under 20000 inside and outside are exchanged. "RECHTS" and "LINKS" are seen from the
        // side where the object sits: outside the right end is the field's smallest X.
        const bool aussen = (k == 702) != (Visualisierungsschluessel == 20000);
        const double e1 = z.Einbaumass1 / 1000;
        double a = minX + w / 2;
        if (lage == "RECHTS") a = aussen ? minX + e1 : maxX - e1;
        else if (lage == "LINKS") a = aussen ? maxX - e1 : minX + e1;
        skalieren(player, z, s);
        verschieben(player, a / s.x, 0, 0);
        // Half its depth beyond the glass plane plus the fitting distance, so its face meets it.
        const double hy = player.ObjectGetExtendY(false);
        const double tiefe = (hy * 1000 / 2 + z.Einbaumass2 / s.y) / 1000;
        verschieben(player, 0, aussen ? tiefe : -tiefe, 0);
        if (!aussen) player.ObjectRotate2(0, 0, 1, 180);
    } else if (k == 712) {
        // Beside the unit: the whole outline's ends, the object standing on its fitting height.
        if (Poly->Count() > 0) MathModule::GetMinMaxXY(*Poly, minX, maxX, minY, maxY);
        skalieren(player, z, s);
        const double hx = player.ObjectGetExtendX(false);
        if (lage == "RECHTS") {
            verschieben(player, (maxX + z.Einbaumass1 / 1000) / s.x, 0, 0);
            verschieben(player, hx / 2, 0, 0);
        } else if (lage == "LINKS") {
            verschieben(player, (minX - z.Einbaumass1 / 1000) / s.x, 0, 0);
            verschieben(player, -hx / 2, 0, 0);
        }
        verschieben(player, 0, z.Einbaumass2 / 1000, 0);
        verschieben(player, 0, 0, player.ObjectGetExtendZ(false) / 2);
    }
}
