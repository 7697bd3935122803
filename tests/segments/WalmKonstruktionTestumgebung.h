#pragma once
// The hipped pieces on a conservatory with known sections: a piece built "links" at the building
// point (0, 0, 180) or "rechts" at (0, 0, 0) stays in its own frame. The worked example is 2 m
// along the wall, 4 m deep, 3 m at the wall, 2.2 m at the eaves, 0.2 m overhang.
#include "FassadenTestumgebung.h"
#include "LeantoTestumgebung.h"

#include <cmath>
#include <limits>
#include <utility>
#include <string>
#include <vector>

using Punkt3 = std::array<double, 3>;

inline void erwartePunkt(const Punkt3& ist, const Punkt3& soll, double toleranz, const std::string& was)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ist[k], soll[k], toleranz) << was << " [" << k << "]";
}

inline Punkt3 anfang(const CEinzelteil& t) { return {t.x1, t.y1, t.z1}; }
inline Punkt3 ende(const CEinzelteil& t) { return {t.x2, t.y2, t.z2}; }
inline Punkt3 alsPunkt(const SegmentPunkt& p) { return {p.X, p.Y, p.Z}; }

struct Seitenunterschied;
inline void erwarteSpiegelbild(const CSegment& links, const CSegment& rechts, const std::vector<Seitenunterschied>& tabelle);

class WalmTest : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        LeantoQuerschnitte(*wg);
        wg->DachSparren_h = 0.16;
        wg->GratSparren_b = 0.08, wg->GratSparren_h = 0.2, wg->Aussen_Gratsparren = 0.03;
        wg->Traufe_h = 0.12;
        wg->TexturDateinameDach = "Dach.BMP", wg->TexturDateinameDachAussen = "DachAussen.BMP";
        wg->TexturDateinameRahmen = "Rahmen.BMP", wg->TexturDateinameRahmenAussen = "RahmenAussen.BMP";
        wg->GlasTransparenzDach = 0.4;
    }

    SegmentZeiger neu(const std::string& name, const std::string& wo)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = name;
        s->wo = wo;
        s->Breite = 2, s->Tiefe = 4, s->Wandhoehe = 3, s->Fronthoehe = 2.2, s->Dachueberstand = 0.2;
        s->TiefeDerSchraege = name == "Modell 3a" ? 1 : 0;
        s->TeilungTiefe = 1;
        return s;
    }

    static void alleSchalter(CSegment& s, bool an)
    {
        const std::int32_t v = an ? 1 : 0;
        s.MitRandsparrenLinks = s.MitRandsparrenRechts = s.MitGratsparren = s.MitWandanschluss = v;
        s.MitTraufe = s.MitZwischenStuetzen = s.MitGlas = s.MitFussboden = v;
        s.EndstuetzeL = s.EndstuetzeR = an;
    }

    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        wg->BauPunktRx = wg->BauPunktRy = 0, wg->BauPunktRw = 0;
        return s.Konstruieren(s.wo);
    }

    std::string meldung() const { return meldungen.empty() ? "" : meldungen.front(); }

    static const CEinzelteil& teil(const CSegment& s, std::int32_t i) { return *s.Einzelteile.Item(i); }
    static Punkt3 ueberstand(const CSegment& s, std::int32_t i) { return alsPunkt(s.UeberstandPunkte[static_cast<std::size_t>(i)]); }

    // Both members of a hipped end with every switch on, two transoms with their glass joints:
    // the right one is the left one mirrored, with the transoms (parts 5, 9 and their covers)
    // turned the other way, the glass-joint bars (7, 11) unturned, the outer end post (23) turned
    // by −180 and the corner post (19) square to its own hip; connection angles 180 − a, the
    // gutter from its own left end, the front as its first facade.
    std::pair<SegmentZeiger, SegmentZeiger> spiegelpaar(const std::string& modell);

    // No point, part end or member of a build is left non-finite.
    static void allesEndlich(const CSegment& s)
    {
        for (std::int32_t i = 1; i <= s.anzSegmentPunkte; ++i)
            for (const double v : HauptPunkt(s, i)) EXPECT_TRUE(std::isfinite(v)) << "Punkt " << i;
        for (const auto& t : s.Einzelteile)
            for (const double v : {t->x1, t->y1, t->z1, t->x2, t->y2, t->z2, t->Breite, t->Hoehe})
                EXPECT_TRUE(std::isfinite(v)) << t->Art;
        EXPECT_TRUE(std::isfinite(s.DN));
    }
};

// One expected part: kind, section, height and side codes, cuts, texture.
struct Teilzeile {
    std::string Art;
    double Breite, Hoehe;
    std::int32_t Ausrichtung, ReLi, AnschnittAnfang, AnschnittEnde;
    std::string Textur;
};

// The bars of the hipped ends with the fixture's sections, in the left member's side codes.
namespace WalmZeilen {
inline Teilzeile halbsparren() { return {"Sparren", 0.03, 0.14, 2, 0, 0, 1, "Dach.BMP"}; }
inline Teilzeile halbsparrenAbdeckung() { return {"SparrenAbdeckung", 0.03, 0.02, 0, 0, 0, 1, "DachAussen.BMP"}; }
inline Teilzeile grat() { return {"Gratsparren", 0.08, 0.17, 2, 1, 0, 1, "Dach.BMP"}; }
inline Teilzeile gratAbdeckung() { return {"GratsparrenAbdeckung", 0.08, 0.03, 0, 1, 0, 1, "DachAussen.BMP"}; }
inline Teilzeile riegel(std::int32_t anfang) { return {"Dachriegel", 0.05, 0.09, 2, 1, anfang, 1, "Dach.BMP"}; }
inline Teilzeile riegelAbdeckung(std::int32_t anfang) { return {"DachriegelAbdeckung", 0.05, 0.01, 0, 1, anfang, 1, "DachAussen.BMP"}; }
inline Teilzeile wand() { return {"Wandanschluss", 0.1, 0.076, 2, 2, 0, 1, "Dach.BMP"}; }
inline Teilzeile wandAbdeckung() { return {"WandanschlussAbdeckung", 0.1, 0.004, 0, 2, 0, 1, "DachAussen.BMP"}; }
inline Teilzeile traufe() { return {"Traufe", 0.12, 0.12, 2, 2, 1, 1, "Rahmen.BMP"}; }
inline Teilzeile traufeAbdeckung() { return {"TraufeAbdeckung", 0.02, 0.12, 2, 0, 1, 1, "RahmenAussen.BMP"}; }
inline Teilzeile eckstuetze() { return {"Stuetze", 0.1, 0.08, 2, 1, 0, 0, "Rahmen.BMP"}; }
inline Teilzeile eckstuetzeAbdeckung() { return {"StuetzeAbdeckung", 0.1005, 0.02, 0, 1, 0, 0, "RahmenAussen.BMP"}; }
inline Teilzeile halbstuetze() { return {"Stuetze", 0.05, 0.08, 2, 0, 0, 0, "Rahmen.BMP"}; }
inline Teilzeile halbstuetzeAbdeckung() { return {"StuetzeAbdeckung", 0.05, 0.02, 0, 0, 0, 0, "RahmenAussen.BMP"}; }
inline Teilzeile endstuetze() { return {"Stuetze", 0.1, 0.08, 2, 2, 0, 0, "Rahmen.BMP"}; }
inline Teilzeile endstuetzeAbdeckung() { return {"StuetzeAbdeckung", 0.1, 0.02, 0, 2, 0, 0, "RahmenAussen.BMP"}; }
inline Teilzeile glas() { return {"Glas", -1, -1, -1, -1, -1, -1, ""}; }
inline Teilzeile boden() { return {"Fussboden", -1, -1, -1, -1, -1, -1, ""}; }
} // namespace WalmZeilen

// The parts of s against the rows in order; -1 skips a value.
inline void erwarteFolge(const CSegment& s, const std::vector<Teilzeile>& soll)
{
    ASSERT_EQ(s.Einzelteile.Count(), static_cast<std::int32_t>(soll.size()));
    for (std::size_t i = 0; i < soll.size(); ++i) {
        const auto& t = *s.Einzelteile.Item(static_cast<std::int32_t>(i) + 1);
        const auto& z = soll[i];
        EXPECT_EQ(t.Art, z.Art) << i;
        if (z.Breite < 0) continue;
        EXPECT_NEAR(t.Breite, z.Breite, 1e-9) << i << " " << t.Art;
        EXPECT_NEAR(t.Hoehe, z.Hoehe, 1e-9) << i << " " << t.Art;
        EXPECT_EQ(t.AusrichtungAnfang, z.Ausrichtung) << i << " " << t.Art;
        EXPECT_EQ(t.AusrichtungEnde, z.Ausrichtung) << i << " " << t.Art;
        EXPECT_EQ(t.ReLiAusrichtungAnfang, z.ReLi) << i << " " << t.Art;
        EXPECT_EQ(t.ReLiAusrichtungEnde, z.ReLi) << i << " " << t.Art;
        EXPECT_EQ(t.AnschnittAnfang, z.AnschnittAnfang) << i << " " << t.Art;
        EXPECT_EQ(t.AnschnittEnde, z.AnschnittEnde) << i << " " << t.Art;
        EXPECT_EQ(t.TexturDatei, z.Textur) << i << " " << t.Art;
        EXPECT_EQ(t.Transparenz, 1.0f) << i;
        EXPECT_EQ(t.VerlaengerungAnfang, 0.0f) << i;
        EXPECT_EQ(t.SchraegeDerOberenFlaeche, 0.0f) << i;
        EXPECT_EQ(t.EigenerAnschnittsWinkelAnfang, 0.0) << i;
    }
}

// What the right member changes against the left one, by part number (1-based): the turn of the
// transoms and the angle of a post. Everything else is mirrored: X negated, side codes 0 and 2
// exchanged, the rest equal.
struct Seitenunterschied {
    std::int32_t teil;
    float drehungFaktor;   // right turn = factor × left turn
    double winkelVersatz;  // right angle about the vertical = left angle + this (NaN: own value)
};

inline void erwarteSpiegelbild(const CSegment& links, const CSegment& rechts, const std::vector<Seitenunterschied>& tabelle)
{
    ASSERT_EQ(links.Einzelteile.Count(), rechts.Einzelteile.Count());
    for (std::int32_t i = 1; i <= links.Einzelteile.Count(); ++i) {
        const auto& l = *links.Einzelteile.Item(i);
        const auto& r = *rechts.Einzelteile.Item(i);
        EXPECT_EQ(l.Art, r.Art) << i;
        if (l.Art == "Glas" || l.Art == "Fussboden") continue;
        erwartePunkt(anfang(r), {-l.x1, l.y1, l.z1}, 1e-6, "Anfang " + std::to_string(i) + " " + l.Art);
        erwartePunkt(ende(r), {-l.x2, l.y2, l.z2}, 1e-6, "Ende " + std::to_string(i) + " " + l.Art);
        EXPECT_EQ(r.Breite, l.Breite) << i;
        EXPECT_EQ(r.Hoehe, l.Hoehe) << i;
        EXPECT_EQ(r.AusrichtungAnfang, l.AusrichtungAnfang) << i;
        EXPECT_EQ(r.AnschnittAnfang, l.AnschnittAnfang) << i;
        EXPECT_EQ(r.AnschnittEnde, l.AnschnittEnde) << i;
        EXPECT_EQ(r.ReLiAusrichtungAnfang, 2 - l.ReLiAusrichtungAnfang) << i << " " << l.Art;
        float faktor = 1;
        double versatz = 0;
        for (const auto& u : tabelle)
            if (u.teil == i) faktor = u.drehungFaktor, versatz = u.winkelVersatz;
        EXPECT_FLOAT_EQ(r.DrehungUmLaengsachse, faktor * l.DrehungUmLaengsachse) << i << " " << l.Art;
        if (!std::isnan(versatz)) {
            EXPECT_NEAR(r.WinkelZbeiSenkr, l.WinkelZbeiSenkr + versatz, 1e-9) << i << " " << l.Art;
        }
    }
}

inline std::pair<SegmentZeiger, SegmentZeiger> WalmTest::spiegelpaar(const std::string& modell)
{
    const auto l = neu(modell, "links");
    const auto r = neu(modell, "rechts");
    for (const auto& s : {l, r}) {
        alleSchalter(*s, true);
        s->TeilungTiefe = 3, s->Glasstoss = 1;
        EXPECT_TRUE(bauen(*s)) << meldung();
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    erwarteSpiegelbild(*l, *r,
                       {{5, -1, 0}, {6, -1, 0}, {9, -1, 0}, {10, -1, 0}, {19, 1, nan}, {20, 1, nan}, {23, 1, -180},
                        {24, 1, -180}});
    EXPECT_EQ(l->AnschlussLWz, 90);
    EXPECT_EQ(l->AnschlussRWz, 0);
    EXPECT_EQ(r->AnschlussLWz, 180);
    EXPECT_EQ(r->AnschlussRWz, 90);
    EXPECT_EQ(r->anzRpunkte, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r->getRPunktX(i), -l->getRPunktX(4 - i)) << i;
    EXPECT_EQ(r->DN, l->DN);
    const auto front = punkteVon(r->Fassaden.Item(1)->KonturPunkte);
    const auto seite = punkteVon(r->Fassaden.Item(2)->KonturPunkte);
    EXPECT_GE(front.size(), 2u);
    EXPECT_GE(seite.size(), 2u);
    if (front.size() >= 2 && seite.size() >= 2) {
        EXPECT_NEAR(front[1][1], -4, 0.06); // from the joined front corner (less half a post)
        EXPECT_NEAR(seite[0][0], 2, 0.06);  // along the outer side
        EXPECT_NEAR(seite[1][0], 2, 0.06);
    }
    return {l, r};
}
