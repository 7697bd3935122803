// The gutter along the eaves of the whole chain, with its downpipes, as one mesh.
#include "model/CWintergarten.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/SzenenObjekt.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenDienste.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

struct RinnenPunkt {
    double X = 0, Y = 0, Z = 0;
};

// A horizontal piece of eaves between two gutter points. A run starts at a piece whose start
// is marked and ends at a piece whose end is marked; one piece may do both.
struct Stueck {
    RinnenPunkt S, E;
    bool Laufanfang = false, Laufende = false;
};

// The channel's two walls of one piece: the inner on the eaves line, the outer B further out.
struct Querlinien {
    RinnenPunkt iS, iE, oS, oE;
};

constexpr double Hoehentoleranz = 0.01;
constexpr std::int32_t FallrohrSeiten = 32;

// The horizontal pieces of every segment with gutter, walked from the left end of the chain.
// A sloping piece ends the run before it; a segment without gutter passes the run on.
std::vector<Stueck> rinnenPfad(const CWintergarten& wg)
{
    std::vector<Stueck> pfad;
    bool laufanfang = true;
    SegmentZeiger segment = SegmentHandle::Sperren(wg.LinksAussen);
    if (!segment) throw TalvError(TalvErrorNr::Allgemein, "Die Segmentkette hat kein linkes Ende", "RinneEinbauen");
    // A chain is never longer than the collection; a broken link cannot make the walk endless.
    for (std::int32_t schritt = 0; segment && schritt < wg.Segmente.Count(); ++schritt) {
        if (segment->MitRegenrinne != 0 && segment->anzRpunkte > 1) {
            for (std::int32_t i = 1; i < segment->anzRpunkte; ++i) {
                const auto& a = segment->RPunkt(i);
                const auto& b = segment->RPunkt(i + 1);
                if (std::fabs(b.Z - a.Z) >= Hoehentoleranz) {
                    if (!pfad.empty()) pfad.back().Laufende = true;
                    laufanfang = true;
                    continue;
                }
                pfad.push_back({{a.X, a.Y, a.Z}, {b.X, b.Y, b.Z}, laufanfang, false});
                laufanfang = false;
            }
        }
        segment = SegmentHandle::Sperren(segment->Rechtsdaneben);
    }
    if (!pfad.empty()) pfad.back().Laufende = true;
    return pfad;
}

// Consecutive pieces whose ends do not meet (in plan each axis on its own within the post
// width, in height within 0.01) belong to different runs.
void laeufeTrennen(std::vector<Stueck>& pfad, double stuetzenBreite)
{
    for (std::size_t m = 1; m < pfad.size(); ++m) {
        const RinnenPunkt& e = pfad[m - 1].E;
        const RinnenPunkt& s = pfad[m].S;
        if (std::fabs(s.X - e.X) > stuetzenBreite + 0.01 || std::fabs(s.Y - e.Y) > stuetzenBreite + 0.01 ||
            std::fabs(s.Z - e.Z) > Hoehentoleranz) {
            pfad[m - 1].Laufende = true;
            pfad[m].Laufanfang = true;
        }
    }
}

RinnenPunkt versetzt(const RinnenPunkt& p, double w, double r, double z)
{
    RinnenPunkt q{0, 0, z};
    MathModule::PolarPunkt2D(p.X, p.Y, w - 90, r, q.X, q.Y);
    return q;
}

// The outer wall lies B to the right of the walking direction, outside the eaves; both ends take
// the height of the piece's start.
Querlinien querlinien(const Stueck& st, double b)
{
    const double w = O2cGenFuncs::WinkelXY(st.S.X, st.S.Y, st.E.X, st.E.Y);
    return {versetzt(st.S, w, 0, st.S.Z), versetzt(st.E, w, 0, st.S.Z), versetzt(st.S, w, b, st.S.Z),
            versetzt(st.E, w, b, st.S.Z)};
}

// Meets the line of the previous piece and the line of this piece at their plan intersection.
void gehrung(RinnenPunkt& vorEnde, const RinnenPunkt& vorAnfang, RinnenPunkt& anfang, const RinnenPunkt& ende)
{
    double sx = 0, sy = 0, sz = 0;
    bool parallel = false;
    MathModule::SchnittpunktGeraden3D(anfang.X, anfang.Y, 0, ende.X, ende.Y, 0, vorAnfang.X, vorAnfang.Y, 0, vorEnde.X,
                                      vorEnde.Y, 0, sx, sy, sz, parallel);
    vorEnde.X = anfang.X = sx;
    vorEnde.Y = anfang.Y = sy;
}

// Mitres every joint inside a run where the direction changes, in path order.
void gehrungenSchneiden(const std::vector<Stueck>& pfad, std::vector<Querlinien>& linien)
{
    for (std::size_t m = 1; m < pfad.size(); ++m) {
        if (pfad[m].Laufanfang) continue;
        Querlinien& vor = linien[m - 1];
        Querlinien& akt = linien[m];
        const double w1 = O2cGenFuncs::WinkelXY(akt.oS.X, akt.oS.Y, akt.oE.X, akt.oE.Y);
        const double w2 = O2cGenFuncs::WinkelXY(vor.oS.X, vor.oS.Y, vor.oE.X, vor.oE.Y);
        if (MathModule::WinkelGleich(w1, w2, 0)) continue;
        gehrung(vor.oE, vor.oS, akt.oS, akt.oE);
        gehrung(vor.iE, vor.iS, akt.iS, akt.iE);
    }
}

struct Ecke {
    double x, y, z, u, v;
};

// Builds the faces of the gutter mesh: every one a quad of the one white material.
class RinnenNetz {
public:
    RinnenNetz(O2cArea& builder, const O2cMaterial& material, std::string textur, double v, double h, double d)
        : builder_(builder), material_(material), textur_(std::move(textur)), V_(v), H_(h), D_(d)
    {
        for (std::int32_t k = 0; k <= FallrohrSeiten; ++k) {
            const double a = k * (360.0 / FallrohrSeiten) * Zahlen::PI_PROGRAMM / 180;
            ring_[std::size_t(k)] = {d / 2 * std::cos(a), d / 2 * std::sin(a)};
        }
    }

    void stueck(const Stueck& st, const Querlinien& l)
    {
        wand(l.iS, l.iE, 10 * l.iS.X, 10 * l.iE.X);
        wand(l.oS, l.oE, 10 * l.oS.X, 10 * l.oE.X);
        const auto b = [&](const RinnenPunkt& p) { return Ecke{p.X, p.Y, p.Z - V_ - H_, 10 * p.X, 10 * p.Y}; };
        quad({b(l.iS), b(l.iE), b(l.oE), b(l.oS)});
        const double w = O2cGenFuncs::WinkelXY(l.iS.X, l.iS.Y, l.iE.X, l.iE.Y);
        const double zt = l.iS.Z - V_ - H_;
        if (st.Laufanfang) {
            wand(l.iS, l.oS, 10 * l.iS.Y, 10 * l.oS.Y);
            if (mitFallrohrL) fallrohr(l.iS, l.oS, w, zt, l.iS.Z);
        }
        if (st.Laufende) {
            wand(l.iE, l.oE, 10 * l.iE.Y, 10 * l.oE.Y);
            if (mitFallrohrR) fallrohr(l.iE, l.oE, w + 180, zt, l.iS.Z);
        }
    }

    bool mitFallrohrL = false, mitFallrohrR = false;

private:
    // A wall or an end cap from p to q, from the channel's top down to its floor.
    void wand(const RinnenPunkt& p, const RinnenPunkt& q, double up, double uq)
    {
        quad({Ecke{p.X, p.Y, p.Z - V_, up, 10 * p.Z}, Ecke{p.X, p.Y, p.Z - V_ - H_, up, 10 * (p.Z - H_)},
              Ecke{q.X, q.Y, q.Z - V_ - H_, uq, 10 * (q.Z - H_)}, Ecke{q.X, q.Y, q.Z - V_, uq, 10 * q.Z}});
    }

    // The tube stands inside the run, touching the end cap, from the channel floor to the ground.
    void fallrohr(const RinnenPunkt& innen, const RinnenPunkt& aussen, double w, double zt, double zAnfang)
    {
        double cx = (innen.X + aussen.X) / 2, cy = (innen.Y + aussen.Y) / 2;
        MathModule::PolarPunkt2D(cx, cy, w, D_ / 2, cx, cy);
        const double vOben = 10 * (zAnfang - H_);
        for (std::size_t k = 0; k < FallrohrSeiten; ++k) {
            const auto& [ax, ay] = ring_[k];
            const auto& [bx, by] = ring_[k + 1];
            quad({Ecke{cx + ax, cy + ay, zt, 10 * (cy + ay), vOben}, Ecke{cx + bx, cy + by, zt, 10 * (cy + by), vOben},
                  Ecke{cx + bx, cy + by, 0, 10 * (cy + by), 0}, Ecke{cx + ax, cy + ay, 0, 10 * (cy + ay), 0}});
        }
    }

    void quad(const std::array<Ecke, 4>& ecken)
    {
        std::int16_t k = 0;
        for (const Ecke& e : ecken) {
            for (double wert : {e.x, e.y, e.z, e.u, e.v}) SzenenDienste::PruefeZahl(wert, "RinneEinbauen");
            builder_.SetVertex(k++, float(e.x), float(e.y), float(e.z), float(e.u), float(e.v));
        }
        builder_.AddQuad(15, material_, textur_);
    }

    O2cArea& builder_;
    const O2cMaterial& material_;
    std::string textur_;
    double V_, H_, D_;
    std::array<std::pair<double, double>, FallrohrSeiten + 1> ring_{};
};

// Shows the new gutter and marks its material as the gutter's (extra value 1.01).
void zeigen(O2CPlayer& player, std::int32_t id)
{
    player.CurrentObject(id);
    player.ObjectShow(true);
    std::int32_t farbe = 0, zweite = 0, flags = 0;
    float f1 = 0, f2 = 0, f3 = 0, transparenz = 0;
    player.GetMaterial(player.GetMaterialCount() - 1, farbe, zweite, f1, f2, f3, transparenz, flags);
    player.SetMaterial(player.GetMaterialCount() - 1, farbe, zweite, f1, f2, f3, transparenz, flags, 1.01f);
}

} // namespace

void CWintergarten::RinneEinbauen()
{
    if (Segmente.Count() == 0) return;
    O2CPlayer& player = SzenenObjekt::Hauptansicht();
    SzenenObjekt::Loeschen(&player, ID_Rinne);
    if (!MitRinne) return;

    std::vector<Stueck> pfad = rinnenPfad(*this);
    if (pfad.empty()) return;
    laeufeTrennen(pfad, Stuetzen_b);
    std::vector<Querlinien> linien;
    for (const Stueck& st : pfad) linien.push_back(querlinien(st, Rinnenbreite));
    gehrungenSchneiden(pfad, linien);

    O2cAreaConstructor& konstruktor = SzenenDienste::Konstruktor();
    bool gebunden = false;
    konstruktor.SetPlayer(player, gebunden);
    auto builder = konstruktor.NewMeshBuilder(0, 0);
    const auto material = SzenenObjekt::WeissesMaterial(konstruktor);
    material->SetTransparency(1.0f);
    const WintergartenSzenenwerte& werte = Szenenwerte;
    RinnenNetz netz(*builder, *material, SzenenDienste::TexturDatei(werte.Material_Rinne, TALVDeklarationen::AnzahlTexturen),
                    werte.RinnenVerschiebungNachUnten, Rinnenhoehe, werte.FallrohrDurchmesser);
    netz.mitFallrohrL = MitFallrohrL;
    netz.mitFallrohrR = MitFallrohrR;
    for (std::size_t m = 0; m < pfad.size(); ++m) netz.stueck(pfad[m], linien[m]);

    const std::int32_t id = SzenenDienste::ObjektErzeugen(*builder, SzenenDienste::Name(SzenenDienste::ZaehlerErhoehen()), 1);
    if (id < 1) {
        // A refused object is reported once and never addressed: its id names nothing.
        SzenenDienste::HinweisMelden(Funktionen::Uebersetze("Fehler") + " 4711", Funktionen::Uebersetze("Fehler"));
        return;
    }
    ID_Rinne = id;
    zeigen(player, ID_Rinne);
}
