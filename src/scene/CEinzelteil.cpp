#include "scene/CEinzelteil.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "geometry/ColPunkt.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

namespace {

constexpr std::int32_t Weiss = 0xFFFFFF;
constexpr std::int32_t FlagsTexturiert = 17;
constexpr std::int32_t FlagsOhneTextur = 0;
constexpr float Helligkeit = 1.01f; // the extra value the part builders write back

// Material of beams and panes: shaded half and half, the part's transparency, white so the
// texture shows as it is.
std::shared_ptr<O2cMaterial> teilMaterial(O2cAreaConstructor& konstruktor, float transparenz)
{
    auto m = konstruktor.NewMaterial();
    m->SetFactor1(0.5f);
    m->SetFactor2(0.5f);
    m->SetFactor3(0.5f);
    m->SetSwitch(false);
    m->SetTransparency(transparenz);
    return m;
}

void texturFlags(O2cMaterial& m, const std::string& textur)
{
    m.SetFlags(FlagsTexturiert);
    if (textur.empty()) m.SetFlags(FlagsOhneTextur);
    m.SetColor(Weiss);
}

// Which texture coordinate a corner of a face gets: 0, or the scale times one of the sizes.
enum class Mass { Null, Breite, Laenge, Hoehe, HoeheRechts };

struct FlaechenEcke {
    int ecke; // 0 … 7 for P1 … P8
    Mass u, v;
};

// Bottom, top, start, end, right, left; the corner order makes each face's normal (right-hand
// rule) point into the solid, as the mesh library expects.
constexpr FlaechenEcke Flaechentabelle[6][4] = {
    {{0, Mass::Null, Mass::Breite}, {4, Mass::Laenge, Mass::Breite}, {5, Mass::Laenge, Mass::Null}, {1, Mass::Null, Mass::Null}},
    {{3, Mass::Null, Mass::Null}, {2, Mass::Null, Mass::Breite}, {6, Mass::Laenge, Mass::Breite}, {7, Mass::Laenge, Mass::Null}},
    {{0, Mass::Null, Mass::Null}, {1, Mass::Null, Mass::Breite}, {2, Mass::Hoehe, Mass::Breite}, {3, Mass::Hoehe, Mass::Null}},
    {{4, Mass::Null, Mass::Breite}, {7, Mass::Hoehe, Mass::Breite}, {6, Mass::Hoehe, Mass::Null}, {5, Mass::Null, Mass::Null}},
    {{0, Mass::Null, Mass::Null}, {3, Mass::Null, Mass::HoeheRechts}, {7, Mass::Laenge, Mass::Hoehe}, {4, Mass::Laenge, Mass::Null}},
    {{1, Mass::Null, Mass::Null}, {5, Mass::Laenge, Mass::Null}, {6, Mass::Laenge, Mass::Hoehe}, {2, Mass::Null, Mass::HoeheRechts}},
};

// Hands every point of a face to the builder as vertices 0, 1, …, single precision.
void eckenSetzen(O2cArea& builder, const ColPunkt& flaeche)
{
    std::int16_t j = 0;
    for (const ColPunkt::Zeiger& pt : flaeche)
        builder.SetVertex(j++, float(pt->X), float(pt->Y), float(pt->Z), float(pt->U), float(pt->V));
}

// Runs a build; a failure is reported once under the procedure's name and the build ends.
void melden(const char* prozedur, const std::function<void()>& bau)
{
    TryStep::run(bau, [prozedur](const TalvError& e) { SzenenDienste::FehlerMelden(e, prozedur); });
}

} // namespace

void NeuesObjektZeigen(O2CPlayer& preview, std::int32_t id)
{
    if (id < 1) return;
    preview.CurrentObject(id);
    preview.ObjectShow(true);
    std::int32_t farbe = 0, zweitfarbe = 0, flags = 0;
    float f1 = 0, f2 = 0, f3 = 0, transparenz = 0;
    std::int32_t n = preview.GetMaterialCount();
    preview.GetMaterial(n - 1, farbe, zweitfarbe, f1, f2, f3, transparenz, flags);
    n = preview.GetMaterialCount();
    preview.SetMaterial(n - 1, farbe, zweitfarbe, f1, f2, f3, transparenz, flags, Helligkeit);
}

float CEinzelteil::GetLaenge() const { return float(GenaueLaenge()); }

double CEinzelteil::GenaueLaenge() const { return MathModule::Abstand3D(x1, y1, z1, x2, y2, z2); }

void CEinzelteil::DarstellungLoeschen(O2CPlayer& preview) const
{
    if (ID <= 0) return;
    preview.CurrentObject(ID);
    preview.ObjectShow(false);
}

std::string CEinzelteil::Texturdatei() const
{
    const std::string tex = Stringoperationen::PfadBereinigen(TexturPfad + "\\" + TexturDatei);
    return (tex == "/" || tex == "\\") ? std::string() : tex;
}

std::vector<ColPunkt> CEinzelteil::Flaechen(const Ecken& p, double s, double l0) const
{
    auto wert = [&](Mass m) {
        switch (m) {
        case Mass::Breite: return s * Breite;
        case Mass::Laenge: return s * l0;
        case Mass::Hoehe: return s * Hoehe;
        case Mass::HoeheRechts: return s * HoeheRechts;
        case Mass::Null: break;
        }
        return 0.0;
    };
    std::vector<ColPunkt> flaechen(6);
    for (int f = 0; f < 6; ++f) {
        for (int k = 0; k < 4; ++k) {
            const FlaechenEcke& fe = Flaechentabelle[f][k];
            const Vec3& e = p[std::size_t(fe.ecke)];
            flaechen[std::size_t(f)].setpoint(k, e.x, e.y, e.z, wert(fe.u), wert(fe.v), false);
        }
    }
    return flaechen;
}

void CEinzelteil::JetztDarstellen(O2cAreaConstructor& o2cKonstruktor, O2CPlayer& preview)
{
    melden("JetztDarstellen", [&] { balkenBauen(o2cKonstruktor, preview); });
}

CEinzelteil::Ecken CEinzelteil::Eckpunkte()
{
    const double theta = O2cGenFuncs::WinkelZ(x1, y1, z1, x2, y2, z2);
    // A vertical bar has no plan direction of its own: one with own end cuts (a vertical piece of
    // a kinked rafter) faces by WinkelZbeiSenkr, the plan direction of the bars it meets.
    const bool senkrecht = x1 == x2 && y1 == y2;
    return Eckpunkte(theta, senkrecht ? WinkelZbeiSenkr : O2cGenFuncs::WinkelXY(x1, y1, x2, y2));
}

void CEinzelteil::balkenBauen(O2cAreaConstructor& konstruktor, O2CPlayer& preview)
{
    if (TexturSkalFaktor == 0) TexturSkalFaktor = 1;
    const std::int32_t zaehler = SzenenDienste::ZaehlerErhoehen();
    const double l0 = MathModule::Abstand3D(x1, y1, z1, x2, y2, z2);
    if (l0 == 0 || Breite == 0 || (Hoehe == 0 && HoeheRechts == 0)) return;

    const std::vector<ColPunkt> flaechen = Flaechen(Eckpunkte(), TexturSkalFaktor, l0);
    for (const ColPunkt& flaeche : flaechen) SzenenDienste::PruefePunkte(flaeche, "JetztDarstellen");

    konstruktor.SetPlayer(preview);
    auto builder = konstruktor.NewMeshBuilder(0, 0);
    auto material = teilMaterial(konstruktor, Transparenz);
    const std::string tex = Texturdatei();
    texturFlags(*material, tex);

    Funktionen::PolygonFuerExportSammeln(flaechen, 0, 0, 0, 0);
    for (const ColPunkt& flaeche : flaechen) {
        eckenSetzen(*builder, flaeche);
        if (flaeche.Count() == 4) builder->AddQuad(15, *material, tex);
        else if (flaeche.Count() == 3) builder->AddTriangle(15, *material, tex);
    }
    ID = SzenenDienste::ObjektErzeugen(*builder, SzenenDienste::Name(zaehler), 1);
    if (ID == 0 || ID == -1) {
        const std::string fehler = Funktionen::Uebersetze("Fehler");
        SzenenDienste::HinweisMelden(fehler + " 4711", fehler);
        return; // a refused id belongs to no object: nothing to select or to recolour
    }
    NeuesObjektZeigen(preview, ID);
}

void CEinzelteil::Jetzt_Glas_Darstellen(O2cAreaConstructor& o2cKonstruktor, O2CPlayer& preview, const ColPunkt& Punkte)
{
    melden("jetzt_glas_darstellen", [&] { glasBauen(o2cKonstruktor, preview, Punkte); });
}

void CEinzelteil::glasBauen(O2cAreaConstructor& konstruktor, O2CPlayer& preview, const ColPunkt& punkte)
{
    konstruktor.SetPlayer(preview);
    auto builder = konstruktor.NewMeshBuilder(0, 0);
    auto material = teilMaterial(konstruktor, Transparenz);

    // The pane lies 2 mm above its contour; the texture is projected straight down, two units
    // per metre, so panes sharing an edge meet with equal coordinates.
    std::vector<ColPunkt> ringe(1);
    ColPunkt& kopie = ringe.front();
    long nr = 0;
    for (const ColPunkt::Zeiger& pt : punkte)
        kopie.setpoint(nr++, pt->X, pt->Y, pt->Z + 0.002, 2 * pt->X, -2 * pt->Y, false);
    SzenenDienste::PruefePunkte(kopie, "jetzt_glas_darstellen");
    const double flaeche = MathModule::PolygonFlaeche3D(kopie);
    SzenenDienste::PruefeZahl(flaeche, "PolygonFlaeche3D");
    // Area and capture do not depend on whether the pane is shown: the price must not change
    // with the furnishing mode or an open pane.
    glasflaeche = float(flaeche);
    Funktionen::PolygonFuerExportSammeln(ringe, 0, 0, 0, 0);

    if (Transparenz == 1.0f || Szene().EinrichtungsModus) return;

    const std::string tex = Texturdatei();
    texturFlags(*material, tex);
    eckenSetzen(*builder, kopie);
    builder->AddPolygon(-1, 0, *material, tex);
    const std::int32_t zaehler = SzenenDienste::ZaehlerErhoehen();
    ID = SzenenDienste::ObjektErzeugen(*builder, SzenenDienste::Name(zaehler), 1);
    if (ID == 0 || ID == -1) return;
    NeuesObjektZeigen(preview, ID);
}
