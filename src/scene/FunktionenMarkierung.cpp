/*
 * Builds the marking and the floor plate as single-polygon objects of the player. Each call binds
 * the shared constructor from SzenenDienste to the player, makes a material and a mesh builder,
 * and copies the outline. It sets the copied points as one polygon and creates the object under a
 * name from the raised scene counter. Only an id of 1 or more is selected and shown; every other
 * outcome ends as 0, including a TalvError caught in gemeldet.
 */
#include "scene/FunktionenMarkierung.h"

#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"


namespace Funktionen {
namespace {

constexpr std::int32_t Rot = 0x0000FF;
constexpr std::int32_t Weiss = 0xFFFFFF;
constexpr std::int32_t FlagsMarkierung = 16;
constexpr std::int32_t FlagsBoden = 17;

// The caller's outline, copied through the near-duplicate filter; U and V carry X and Y.
ColPunkt umrissKopie(const ColPunkt& umriss)
{
    ColPunkt kopie;
    long nr = 0;
    for (const ColPunkt::Zeiger& pt : umriss) kopie.setpoint(nr++, pt->X, pt->Y, pt->Z, pt->X, pt->Y, false);
    return kopie;
}

// U and V are scaled here. With factor 2, a point at X = 1.5 m gets U = 3, so the floor texture
// repeats twice per metre; the marking keeps factor 1.
void polygonSetzen(O2cArea& builder, const ColPunkt& kopie, float uvFaktor)
{
    std::int16_t k = 0;
    for (const ColPunkt::Zeiger& pt : kopie)
        builder.SetVertex(k++, float(pt->X), float(pt->Y), float(pt->Z), float(pt->U) * uvFaktor,
                          float(pt->V) * uvFaktor);
}

std::shared_ptr<O2cMaterial> halbSchattiert(O2cAreaConstructor& konstruktor)
{
    auto m = konstruktor.NewMaterial();
    m->SetFactor1(0.5f);
    m->SetFactor2(0.5f);
    m->SetFactor3(0.5f);
    m->SetSwitch(false);
    return m;
}

// Runs a build that returns an id; a failure is reported once and gives 0.
std::int32_t gemeldet(const char* prozedur, const std::function<std::int32_t()>& bau)
{
    // Starting at 0 means a build that throws, and so never assigns id, returns 0.
    std::int32_t id = 0;
    TryStep::run([&] { id = bau(); }, [prozedur](const TalvError& e) { SzenenDienste::FehlerMelden(e, prozedur); });
    return id;
}

std::int32_t markierungBauen(O2CPlayer& player, const ColPunkt& umriss, std::int32_t farbe, double zVerschiebung)
{
    O2cAreaConstructor& konstruktor = SzenenDienste::Konstruktor();
    konstruktor.SetPlayer(player);
    auto material = konstruktor.NewMaterial();
    auto builder = konstruktor.NewMeshBuilder(0, 0);
    const std::int32_t zaehler = SzenenDienste::ZaehlerErhoehen();

    material->SetFactor1(0.5f);
    material->SetFactor2(0.5f);
    material->SetFactor3(0.5f);
    material->SetSwitch(false);
    material->SetTransparency(0);
    material->SetColor(Rot);
    // Red is set first and is replaced only by a non-zero farbe, so 0 gives the default marking
    // colour.
    if (farbe != 0) material->SetColor(farbe);
    material->SetFlags(FlagsMarkierung);

    const ColPunkt kopie = umrissKopie(umriss);
    SzenenDienste::PruefePunkte(kopie, "MarkierungDynamisch2");
    polygonSetzen(*builder, kopie, 1.0f);
    builder->AddPolygon(-1, 0, *material, "");
    const std::int32_t id = SzenenDienste::ObjektErzeugen(*builder, SzenenDienste::Name(zaehler), 1);
    // A refused creation returns before any player call, so the player's current object stays as
    // it was.
    if (id < 1) return 0;
    player.CurrentObject(id);
    player.ObjectShow(true);
    // The move acts on the object just made current, and only along Z.
    if (zVerschiebung != 0) player.ObjectTranslate(0, 0, float(zVerschiebung));
    return id;
}

std::int32_t bodenBauen(O2CPlayer& player, const ColPunkt& umriss)
{
    O2cAreaConstructor& konstruktor = SzenenDienste::Konstruktor();
    konstruktor.SetPlayer(player);
    auto material = halbSchattiert(konstruktor);
    auto builder = konstruktor.NewMeshBuilder(0, 0);
    const std::int32_t zaehler = SzenenDienste::ZaehlerErhoehen();
    material->SetColor(Weiss);
    material->SetFlags(FlagsBoden);

    const std::string textur = FussbodenTextur();
    // The counter has already been raised here. Without a texture, nothing is built or recorded
    // for the export.
    if (textur.empty()) return 0;

    std::vector<ColPunkt> ringe{umrissKopie(umriss)};
    SzenenDienste::PruefePunkte(ringe.front(), "FussbodenDynamisch");
    // The outline is recorded for the export before the object is created, so it stays recorded
    // when the creation is refused.
    PolygonFuerExportSammeln(ringe, 0, 0, 0, 0);
    polygonSetzen(*builder, ringe.front(), 2.0f);
    builder->AddPolygon(-1, 0, *material, textur);
    const std::int32_t id = SzenenDienste::ObjektErzeugen(*builder, SzenenDienste::Name(zaehler), 1);
    if (id < 1) return 0; // a refused id belongs to no object: no player call
    player.CurrentObject(id);
    player.ObjectShow(true);
    return id;
}

} // namespace

std::string FussbodenTextur()
{
    return SzenenDienste::TexturDatei(Szene().WintergartenWerte().Material_Fussboden,
                                      TALVDeklarationen::AnzahlTexturenFB);
}

std::int32_t MarkierungDynamisch2(O2CPlayer& player, const ColPunkt& umriss, std::int32_t farbe, double zVerschiebung)
{
    return gemeldet("MarkierungDynamisch2", [&] { return markierungBauen(player, umriss, farbe, zVerschiebung); });
}

std::int32_t FussbodenDynamisch(O2CPlayer& player, const ColPunkt& umriss)
{
    return gemeldet("FussbodenDynamisch", [&] { return bodenBauen(player, umriss); });
}

} // namespace Funktionen
