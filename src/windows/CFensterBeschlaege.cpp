// The fittings of an opening sash, loaded from object files and set on the sash's outer outline:
// two hinges on the edge its hinge side names, the handle on its handle side. A fitting whose
// file will not load is left out (FensterteilNetz::ObjektEinsetzen).
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "platform/player/O2CPlayer.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

#include <cmath>
#include <optional>

namespace {

// The outline's box and its left and right edges: the points within 0.00001 of the smallest and
// the largest X, with their count and their lowest and highest Y. A sash with a slanted or
// stepped top thus has its own height range on either side.
struct Seitenkanten {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    int nL = 0, nR = 0;
    double lUnten = 10000, lOben = -10000, rUnten = 10000, rOben = -10000;

    explicit Seitenkanten(const ColPunkt& umriss)
    {
        MathModule::GetMinMaxXY(umriss, minX, maxX, minY, maxY);
        for (const auto& p : umriss) {
            if (std::abs(p->X - minX) < 0.00001) aufnehmen(p->Y, nL, lUnten, lOben);
            if (std::abs(p->X - maxX) < 0.00001) aufnehmen(p->Y, nR, rUnten, rOben);
        }
    }

private:
    static void aufnehmen(double y, int& n, double& unten, double& oben)
    {
        ++n;
        if (y < unten) unten = y;
        if (y > oben) oben = y;
    }
};

bool hatUmriss(const CFeld& feld) { return feld.AussenPoly && feld.AussenPoly->Count() >= 2; }

struct Scharnierlage {
    double x = 0, z = 0;
};

void verschieben(O2CPlayer& player, double x, double y, double z)
{
    player.ObjectTranslate(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

} // namespace

void CFenster::Scharniere_Darstellen(const CFeld& feld, const FensterteilNetz::Ziel& ziel)
{
    if (feld.Scharnierposition.empty() || !hatUmriss(feld)) return;
    const Seitenkanten k(*feld.AussenPoly);
    const std::string seite = Stringoperationen::GrossBuchstaben(feld.Scharnierposition);
    if ((seite == "RECHTS" && k.nR < 2) || (seite == "LINKS" && k.nL < 2)) return;

    // Each hinge 5 mm outside the edge and 100 mm from one of its ends; on the top or bottom
    // edge laid along it by a quarter turn about the depth axis.
    Scharnierlage lage[2];
    const bool quer = seite == "OBEN" || seite == "UNTEN";
    if (seite == "RECHTS") lage[0] = {k.maxX + 0.005, k.rUnten + 0.1}, lage[1] = {k.maxX + 0.005, k.rOben - 0.1};
    else if (seite == "LINKS") lage[0] = {k.minX - 0.005, k.lUnten + 0.1}, lage[1] = {k.minX - 0.005, k.lOben - 0.1};
    else if (seite == "OBEN") lage[0] = {k.minX + 0.1, k.maxY + 0.005}, lage[1] = {k.maxX - 0.1, k.maxY + 0.005};
    else if (seite == "UNTEN") lage[0] = {k.minX + 0.1, k.minY - 0.005}, lage[1] = {k.maxX - 0.1, k.minY - 0.005};
    else lage[0] = {k.minX + 0.1, k.rUnten + 0.1}, lage[1] = {k.maxX - 0.1, k.rOben - 0.1};

    // In depth just beyond the outer frame's face on the side the sash opens to; under 20000
    // inside and outside are exchanged.
    const std::string richtung = Stringoperationen::GrossBuchstaben(feld.FluegelRahmenOeffnungsrichtung);
    const bool vertauscht = Visualisierungsschluessel == 20000;
    std::optional<double> tiefe;
    const double vorFrontflaeche = Aussenprofil.Tiefe / 2 + 0.005;
    if (richtung == "INNEN") tiefe = vertauscht ? vorFrontflaeche : -vorFrontflaeche;
    else if (richtung == "AUSSEN") tiefe = vertauscht ? -vorFrontflaeche : vorFrontflaeche;
    const bool wenden = !vertauscht && richtung == "INNEN";

    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    for (const Scharnierlage& l : lage) {
        if (FensterteilNetz::ObjektEinsetzen(ziel, ort, TALVDeklarationen::ObjektPfad + "scharnier.aco") <= 0) continue;
        O2CPlayer& player = ziel.player;
        if (tiefe) verschieben(player, 0, *tiefe, 0);
        verschieben(player, l.x, 0, 0);
        verschieben(player, 0, 0, l.z);
        if (quer) player.ObjectRotate(0, 1, 0, 90);
        if (wenden) player.ObjectRotate2(0, 0, 1, 180);
    }
}

void CFenster::Griff_Darstellen(const CFeld& feld, const FensterteilNetz::Ziel& ziel)
{
    if (feld.Griffposition.empty() || feld.Griffobjekt.empty()) return;
    // A handle colour without a file name leaves the path at the object folder: no handle.
    if (FensterteilNetz::NenntKeineDatei(feld.Griffobjekt) || !hatUmriss(feld)) return;
    const Seitenkanten k(*feld.AussenPoly);
    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    if (FensterteilNetz::ObjektEinsetzen(ziel, ort, feld.Griffobjekt) <= 0) return;

    O2CPlayer& player = ziel.player;
    const double B = feld.FluegelRahmenBreite, T = feld.FluegelRahmenTiefe, Yg = feld.YGlasebene;
    // An inward-opening sash carries its handle on its inner face; any other stays at depth 0.
    if (Stringoperationen::GrossBuchstaben(feld.FluegelRahmenOeffnungsrichtung) == "INNEN")
        verschieben(player, 0, Visualisierungsschluessel == 10000 ? Yg - T - 0.010 : T / 2 + Yg + 0.040, 0);

    const std::string seite = Stringoperationen::GrossBuchstaben(feld.Griffposition);
    const double x = seite == "RECHTS" ? k.maxX - B / 2 : seite == "LINKS" ? k.minX + B / 2 : k.minX + (k.maxX - k.minX) / 2;
    verschieben(player, x, 0, 0);
    if (seite == "UNTEN" || seite == "OBEN") {
        verschieben(player, 0, 0, seite == "UNTEN" ? k.minY + B / 2 : k.maxY - B / 2);
        player.ObjectRotate(0, 1, 0, 90);
    } else {
        // The middle of the handle side's own height range.
        verschieben(player, 0, 0, seite == "LINKS" ? k.lUnten + (k.lOben - k.lUnten) / 2 : k.rUnten + (k.rOben - k.rUnten) / 2);
    }
    if (Visualisierungsschluessel == 10000) player.ObjectRotate2(0, 0, 1, 180);
}
