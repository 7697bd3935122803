// The balcony plate: a slab over the picked outline, its edge moved out or in, textured with a
// masonry texture.
#include "model/CBalkonplatte.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenDienste.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char* const Meldung = "Darstellung der Balkonplatte so nicht möglich.";

// The outline moved by |dU| to the side that makes the plate larger for a positive dU and
// smaller for a negative one, whichever way round the outline was picked.
ColPunkt versetzterUmriss(ColPunkt& poly, double dU)
{
    ColPunkt o = MathModule::PolygonVersetzen(poly, dU, false);
    const float a = std::fabs(MathModule::PolygonFlaecheXY(poly));
    if (a > std::fabs(MathModule::PolygonFlaecheXY(o)) && dU > 0) o = MathModule::PolygonVersetzen(poly, -dU, false);
    if (a < std::fabs(MathModule::PolygonFlaecheXY(o)) && dU < 0) o = MathModule::PolygonVersetzen(poly, -dU, false);
    return o;
}

// The file of the last row of the masonry table that carries the material's name; "" when none.
std::string mauerwerkTextur(const std::string& material)
{
    using namespace TALVDeklarationen;
    const auto letzte = std::min<std::int32_t>(AnzahlMauerwerkTexturen, std::int32_t(MauerwerkTexturen.size()) - 1);
    std::string datei;
    for (std::int32_t i = 1; i <= letzte; ++i)
        if (MauerwerkTexturen[std::size_t(i)][0] == material)
            datei = TexturPfad + "Mauerwerk/" + MauerwerkTexturen[std::size_t(i)][1] + ".BMP";
    return datei;
}

// Underside, top, then one side per edge; U runs along the edge from the first point, V rises
// from the underside. A point repeating one of its face is left out.
std::vector<ColPunkt> flaechen(const ColPunkt& o, double hoehe, double dicke, double s)
{
    std::vector<ColPunkt> liste(2);
    const std::int32_t n = o.Count();
    for (std::int32_t k = 1; k <= n; ++k) {
        const auto p = o.Item(k);
        liste[0].setpoint(k, p->X, p->Y, hoehe, s * p->X, s * p->Y, false);
        liste[1].setpoint(k, p->X, p->Y, hoehe + dicke, s * p->X, s * p->Y, false);
    }
    double lk = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        const auto a = o.Item(k);
        const auto b = o.Item(k == n ? 1 : k + 1);
        const double lm = lk + MathModule::Abstand2D(a->X, a->Y, b->X, b->Y);
        ColPunkt& seite = liste.emplace_back();
        seite.setpoint(1, a->X, a->Y, hoehe + dicke, s * lk, s * dicke, false);
        seite.setpoint(2, b->X, b->Y, hoehe + dicke, s * lm, s * dicke, false);
        seite.setpoint(3, b->X, b->Y, hoehe, s * lm, 0, false);
        seite.setpoint(4, a->X, a->Y, hoehe, s * lk, 0, false);
        lk = lm;
    }
    return liste;
}

} // namespace

bool CBalkonplatte::UmrissMoeglich(const ColPunkt& poly, double dU)
{
    if (poly.Count() < 3 || !std::isfinite(dU)) return false;
    ColPunkt kopie; // the plan alone, so the offset leaves the plate's points as they are
    for (const ColPunkt::Zeiger& p : poly) kopie.Add(p->X, p->Y, 0);
    const float flaeche = MathModule::PolygonFlaecheXY(kopie);
    if (flaeche == 0 || !std::isfinite(flaeche)) return false;
    if (dU >= 0) return true;
    const ColPunkt o = versetzterUmriss(kopie, dU);
    const float versetzt = MathModule::PolygonFlaecheXY(o);
    if (o.Count() < 3 || versetzt == 0 || !std::isfinite(versetzt) || (versetzt > 0) != (flaeche > 0) ||
        std::fabs(versetzt) >= std::fabs(flaeche))
        return false;
    if (o.Count() != kopie.Count()) return true;
    // Each edge keeps its direction; a swallowed outline turns them round.
    const std::int32_t n = kopie.Count();
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t m = k == n ? 1 : k + 1;
        const double ax = kopie.Item(m)->X - kopie.Item(k)->X, ay = kopie.Item(m)->Y - kopie.Item(k)->Y;
        const double bx = o.Item(m)->X - o.Item(k)->X, by = o.Item(m)->Y - o.Item(k)->Y;
        if (ax * bx + ay * by < 0) return false;
    }
    return true;
}

void CBalkonplatte::PruefeSegmente() const
{
    std::int32_t k = 0;
    for (const ColPunkt::Zeiger& p : Poly) {
        ++k;
        const auto* ref = std::any_cast<SegmentRef>(&p->Tag);
        if (ref && ref->expired())
            throw TalvError(ColPunktFehler::IndexAusserhalb,
                            "Umrisspunkt " + std::to_string(k) + " der Balkonplatte steht auf einem entfernten Segment",
                            "CBalkonplatte.Show");
    }
}

void CBalkonplatte::Show(O2CPlayer* preview, const ColPunkt*)
{
    const auto& wg = TALVDeklarationen::Wintergarten;
    if (Poly.Count() < 3 || !wg || wg->Material_Balkon.empty() || wg->Material_Balkon == "?") return;
    const bool fertig = TryStep::run([&] { bauen(preview, wg->Material_Balkon, wg->BalkonTexturSkalierung); });
    if (!fertig) ModellUmgebung::Aktuell().Nachricht(Funktionen::Uebersetze(Meldung));
}

void CBalkonplatte::bauen(O2CPlayer* preview, const std::string& material, double skalierung)
{
    PruefeSegmente();
    if (!preview) throw TalvError(91, "Objektvariable nicht festgelegt: keine 3D-Ansicht", "CBalkonplatte.Show");
    const ColPunkt o = versetzterUmriss(Poly, dU);
    O2cAreaConstructor& konstruktor = SzenenDienste::Konstruktor();
    konstruktor.SetPlayer(*preview);
    const auto mat = SzenenObjekt::WeissesMaterial(konstruktor);
    const auto builder = konstruktor.NewMeshBuilder(0, 0);
    const std::int32_t zaehler = SzenenDienste::ZaehlerErhoehen();
    const std::string textur = mauerwerkTextur(material);
    if (textur.empty()) return;

    const std::vector<ColPunkt> liste = flaechen(o, Hoehe, Dicke, skalierung);
    Funktionen::PolygonFuerExportSammeln(liste, 0, 0, 0, 0);
    for (const ColPunkt& flaeche : liste) {
        SzenenDienste::PruefePunkte(flaeche, "CBalkonplatte.Show");
        std::int16_t j = 0;
        for (const ColPunkt::Zeiger& p : flaeche)
            builder->SetVertex(j++, float(p->X), float(p->Y), float(p->Z), float(p->U), float(p->V));
        builder->AddPolygon(-1, 0, *mat, textur);
    }
    const std::int32_t id = SzenenDienste::ObjektErzeugen(*builder, SzenenDienste::Name(zaehler), 1);
    if (id < 1) {
        // A refused object is reported once; the plate then has none in the view.
        ID = 0;
        SzenenDienste::HinweisMelden(Funktionen::Uebersetze(Meldung), "");
        return;
    }
    ID = id;
    preview->CurrentObject(ID);
    preview->ObjectShow(true);
}

void CBalkonplatte::Hide()
{
    // The id may be left from a scene emptied since: only an object of the current scene is
    // deleted. The id itself stays, as the plate's callers expect.
    if (!SzenenObjekt::Vorhanden(Szene().Preview1, ID)) return;
    Szene().Preview1->CurrentObject(ID);
    Szene().Preview1->ObjectDelete();
}
