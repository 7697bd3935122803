#include "scene/O2cGenFuncsProfil.h"

#include "core/Meldung.h"
#include "platform/common/TryStep.h"

#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "platform/common/TalvError.h"
#include "platform/common/Vec3.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenDienste.h"

#include <deque>

namespace O2cGenFuncs {
namespace Profilsweep {

namespace {

using Ring = std::vector<Vec3>;

Vec3 punkt(const ColPunkt& liste, int index)
{
    const auto p = liste.Item(index);
    return {p->X, p->Y, p->Z};
}

double abstand(const Vec3& a, const Vec3& b) { return MathModule::Abstand3D(a.x, a.y, a.z, b.x, b.y, b.z); }

CPunkt ecke(const Vec3& p, double u, double v)
{
    CPunkt e;
    e.X = p.x, e.Y = p.y, e.Z = p.z, e.U = u, e.V = v;
    return e;
}

// The section placed at a and, moved along the piece, at b: X of the section runs horizontally to
// the right of the direction of travel, Y perpendicular to the piece, tilted back when it rises.
void stueckRinge(const ColPunkt& querschnitt, const Vec3& a, const Vec3& b, Ring& start, Ring& ende)
{
    const double richtung = WinkelXY(a.x, a.y, b.x, b.y);
    double steigung = WinkelZ(a.x, a.y, a.z, b.x, b.y, b.z);
    if (steigung > 180) steigung -= 360; // a falling piece has a negative elevation
    const Vec3 d = b - a;
    for (const auto& q : querschnitt) {
        double t = 0, oz = 0, ox = 0, oy = 0;
        DrehePunkt2D(steigung, 0, q->Y, t, oz);
        DrehePunkt2D(richtung - 270, q->X, t, ox, oy);
        const Vec3 s{a.x + ox, a.y + oy, a.z + oz};
        start.push_back(s);
        ende.push_back(s + d);
    }
}

// The meeting point of the edge line a1-a2 of one piece with the edge line b1-b2 of the next, tried
// in the ground plan, then in the X/Z plane, then in the Z/Y plane. When no variant writes a point
// the end of the first line (the joint itself on a straight run) stays.
Vec3 gehrungsPunkt(const Vec3& a1, const Vec3& a2, const Vec3& b1, const Vec3& b2)
{
    double sx = a2.x, sy = a2.y, sz = a2.z;
    // A failed intersection ("MP-Error:232425") is shown and counts as no meeting point in that
    // plane; the next plane is tried.
    auto versuche = [&](auto&& schnitt) {
        bool getroffen = false;
        TryStep::run([&] { getroffen = schnitt(); },
                     [](const TalvError& e) { Meldung::Zeigen(e.description, "", Meldung::Art::Fehler); });
        return getroffen;
    };
    bool parallel = false;
    if (versuche([&] {
            return MathModule::SchnittpunktGeraden3D(a1.x, a1.y, a1.z, a2.x, a2.y, a2.z, b1.x, b1.y, b1.z, b2.x, b2.y,
                                                     b2.z, sx, sy, sz, parallel) &&
                   !parallel;
        }))
        return {sx, sy, sz};
    parallel = false;
    if (versuche([&] {
            return MathModule::SchnittpunktGeraden3D2(a1.x, a1.y, a1.z, a2.x, a2.y, a2.z, b1.x, b1.y, b1.z, b2.x, b2.y,
                                                      b2.z, sx, sy, sz, parallel) &&
                   !parallel;
        }))
        return {sx, sy, sz};
    versuche([&] {
        MathModule::SchnittpunktGeraden3D3(a1.x, a1.y, a1.z, a2.x, a2.y, a2.z, b1.x, b1.y, b1.z, b2.x, b2.y, b2.z, sx,
                                           sy, sz);
        return true;
    });
    return {sx, sy, sz};
}

// One ring per path point: the start ring of the first piece, the mitres, the end ring of the last.
std::deque<Ring> gelenkRinge(const ColPunkt& querschnitt, const std::vector<Vec3>& weg)
{
    const std::size_t stuecke = weg.size() - 1;
    std::vector<Ring> starts(stuecke), enden(stuecke);
    for (std::size_t i = 0; i < stuecke; ++i) stueckRinge(querschnitt, weg[i], weg[i + 1], starts[i], enden[i]);

    std::deque<Ring> ringe;
    ringe.push_back(starts.front());
    for (std::size_t j = 0; j + 1 < stuecke; ++j) {
        Ring gehrung;
        for (std::size_t h = 0; h < starts[j].size(); ++h)
            gehrung.push_back(gehrungsPunkt(starts[j][h], enden[j][h], starts[j + 1][h], enden[j + 1][h]));
        ringe.push_back(std::move(gehrung));
    }
    ringe.push_back(enden.back());
    return ringe;
}

void seitenFlaechen(const ColPunkt& querschnitt, const std::vector<Vec3>& weg, const std::deque<Ring>& ringe,
                    const Optionen& opt, std::vector<Flaeche>& flaechen)
{
    double u = 0;
    for (std::size_t j = 0; j + 1 < weg.size(); ++j) {
        const double du = abstand(weg[j], weg[j + 1]) * opt.skalierungLaengs;
        double v = 0;
        for (int l = 1; l < querschnitt.Count(); ++l) {
            const double dv = abstand(punkt(querschnitt, l), punkt(querschnitt, l + 1)) * opt.skalierungQuer;
            const Vec3& a = ringe[j][l - 1];
            const Vec3& b = ringe[j][l];
            const Vec3& c = ringe[j + 1][l];
            const Vec3& d = ringe[j + 1][l - 1];
            flaechen.push_back({{ecke(a, u, v), ecke(b, u, v + dv), ecke(c, u + du, v + dv), ecke(d, u + du, v)},
                                false});
            v += dv;
        }
        u += du;
    }
}

// A cap takes the section's own X and Y as texture coordinates.
Flaeche deckel(const ColPunkt& querschnitt, const Ring& ring)
{
    Flaeche f{{}, true};
    int k = 1;
    for (const Vec3& p : ring) {
        const auto q = querschnitt.Item(k++);
        f.ecken.push_back(ecke(p, q->X, q->Y));
    }
    return f;
}

void pruefeEingabe(const ColPunkt& querschnitt, const ColPunkt& pfad)
{
    if (pfad.Count() < 2)
        throw TalvError(TalvErrorNr::Allgemein, "Der Pfad hat weniger als zwei Punkte.",
                        "O2cGenFuncs.ErzeugeProfilEntlangPfad");
    if (querschnitt.Count() < 2)
        throw TalvError(TalvErrorNr::Allgemein, "Der Querschnitt hat weniger als zwei Punkte.",
                        "O2cGenFuncs.ErzeugeProfilEntlangPfad");
}

} // namespace

std::vector<Flaeche> Flaechen(const ColPunkt& querschnitt, ColPunkt& pfad, const Optionen& opt)
{
    pruefeEingabe(querschnitt, pfad);
    std::vector<Vec3> weg;
    for (int i = 1; i <= pfad.Count(); ++i) weg.push_back(punkt(pfad, i));

    // A closed path runs on over its second point, so the closing point gets its mitre too.
    const Vec3 erster = weg.front(), letzter = weg.back();
    const bool geschlossen = erster.x == letzter.x && erster.y == letzter.y && erster.z == letzter.z;
    if (geschlossen) weg.push_back(weg[1]);

    std::deque<Ring> ringe = gelenkRinge(querschnitt, weg);
    if (geschlossen) {
        weg.pop_back();
        ringe.pop_back();
        ringe.front() = ringe.back(); // start and end in the one mitred ring
    }
    if (opt.erstesStueckWeglassen && !weg.empty()) {
        weg.erase(weg.begin());
        ringe.pop_front();
        pfad.Remove(1);
    }
    if (opt.letztesStueckWeglassen && !weg.empty()) {
        weg.pop_back();
        ringe.pop_back();
        pfad.Remove(pfad.Count());
    }

    std::vector<Flaeche> flaechen;
    seitenFlaechen(querschnitt, weg, ringe, opt, flaechen);
    if (opt.startDeckel && !ringe.empty()) flaechen.push_back(deckel(querschnitt, ringe.front()));
    if (opt.endDeckel && !ringe.empty()) flaechen.push_back(deckel(querschnitt, ringe.back()));
    return flaechen;
}

} // namespace Profilsweep

namespace {

constexpr std::int32_t Weiss = 255 + 256 * 255 + 65536 * 255;

} // namespace

std::int32_t ErzeugeProfilEntlangPfad(O2cAreaConstructor& konstruktor, const ColPunkt& querschnitt, ColPunkt& pfad,
                                      const std::string& texturDatei, double skalierungLaengs,
                                      double skalierungQuer, bool startDeckel, bool endDeckel,
                                      bool erstesStueckWeglassen, bool letztesStueckWeglassen,
                                      bool materialSchalter1, bool materialSchalter2)
{
    const Profilsweep::Optionen opt{skalierungLaengs, skalierungQuer,        startDeckel,
                                    endDeckel,        erstesStueckWeglassen, letztesStueckWeglassen};
    const std::vector<Profilsweep::Flaeche> flaechen = Profilsweep::Flaechen(querschnitt, pfad, opt);
    for (const auto& f : flaechen)
        for (const auto& e : f.ecken)
            for (double wert : {e.X, e.Y, e.Z, e.U, e.V})
                SzenenDienste::PruefeZahl(wert, "O2cGenFuncs.ErzeugeProfilEntlangPfad");

    auto material = konstruktor.NewMaterial();
    material->SetColor(Weiss);
    material->SetSecondColor(Weiss);
    const float faktor = materialSchalter2 ? 1.0f : 0.5f;
    material->SetFactor1(faktor);
    material->SetFactor2(faktor);
    material->SetFlags((materialSchalter2 ? 5 : 1) + (materialSchalter1 ? 0 : 16));
    auto builder = konstruktor.NewMeshBuilder(0, 0);

    for (const auto& f : flaechen) {
        std::int16_t k = 0;
        for (const auto& e : f.ecken)
            builder->SetVertex(k++, float(e.X), float(e.Y), float(e.Z), float(e.U), float(e.V));
        if (f.deckel && f.ecken.size() != 4)
            builder->AddPolygon(0, 0, *material, texturDatei);
        else
            builder->AddQuad(15, *material, texturDatei);
    }

    const std::string name = "Subobj" + SzenenDienste::Name(SzenenDienste::ZaehlerErhoehen());
    const std::int32_t id = SzenenDienste::ObjektErzeugen(*builder, name, 0);
    return id >= 1 ? id : 0;
}

} // namespace O2cGenFuncs
