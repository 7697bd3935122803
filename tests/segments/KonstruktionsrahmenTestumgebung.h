#pragma once
// The end pieces' tests: a conservatory whose sections and textures all differ, so that every
// argument of a part tells which member it came from; a segment of a model on either end of the
// chain built in its own frame; the expected row of one part and the comparison of a part list.
#include "FassadenTestumgebung.h"
#include "LeantoTestumgebung.h"

#include <cmath>
#include <string>
#include <vector>

namespace Endstueckpruefung {

using Punkt = std::array<double, 3>;

// One expected part: every argument of the part builder the models set.
struct Zeile {
    std::string art;
    Punkt von, nach;
    double breite, hoehe;
    std::int32_t a, r, s1, s2;
    std::string textur;
    double winkel = 0;
    float drehung = 0, schraegeOben = 0, schraegeUnten = 0, verlaengerung = 0;
};

inline Punkt punktVon(const SegmentPunkt& p) { return {p.X, p.Y, p.Z}; }

// The parts from position erster on against the rows; 1e-6 for lengths and angles.
inline void vergleiche(const CSegment& s, const std::vector<Zeile>& soll, std::int32_t erster = 1)
{
    ASSERT_GE(s.Einzelteile.Count(), erster - 1 + static_cast<std::int32_t>(soll.size()));
    for (std::size_t i = 0; i < soll.size(); ++i) {
        const auto& t = *s.Einzelteile.Item(erster + static_cast<std::int32_t>(i));
        const auto& z = soll[i];
        const std::string wo = "Teil " + std::to_string(erster + static_cast<std::int32_t>(i)) + " " + z.art;
        EXPECT_EQ(t.Art, z.art) << wo;
        const Punkt von{t.x1, t.y1, t.z1}, nach{t.x2, t.y2, t.z2};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(von[k], z.von[k], 1e-6) << wo << " von[" << k << "]";
            EXPECT_NEAR(nach[k], z.nach[k], 1e-6) << wo << " nach[" << k << "]";
        }
        EXPECT_NEAR(t.Breite, z.breite, 1e-9) << wo;
        EXPECT_NEAR(t.Hoehe, z.hoehe, 1e-9) << wo;
        EXPECT_EQ(t.AusrichtungAnfang, z.a) << wo;
        EXPECT_EQ(t.AusrichtungEnde, z.a) << wo;
        EXPECT_EQ(t.ReLiAusrichtungAnfang, z.r) << wo;
        EXPECT_EQ(t.ReLiAusrichtungEnde, z.r) << wo;
        EXPECT_EQ(t.AnschnittAnfang, z.s1) << wo;
        EXPECT_EQ(t.AnschnittEnde, z.s2) << wo;
        EXPECT_EQ(t.TexturDatei, z.textur) << wo;
        EXPECT_NEAR(t.WinkelZbeiSenkr, z.winkel, 1e-4) << wo;
        EXPECT_NEAR(t.DrehungUmLaengsachse, z.drehung, 1e-6) << wo;
        EXPECT_NEAR(t.SchraegeDerOberenFlaeche, z.schraegeOben, 1e-6) << wo;
        EXPECT_NEAR(t.SchraegeDerUnterenFlaeche, z.schraegeUnten, 1e-6) << wo;
        EXPECT_NEAR(t.VerlaengerungAnfang, z.verlaengerung, 1e-7) << wo;
        EXPECT_EQ(t.VerlaengerungEnde, 0) << wo;
        EXPECT_EQ(t.EigenerAnschnittsWinkelAnfang, 0) << wo;
        EXPECT_EQ(t.EigenerAnschnittsWinkelEnde, 0) << wo;
        EXPECT_EQ(t.Transparenz, 1) << wo;
    }
}

} // namespace Endstueckpruefung

class EndstueckTest : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        LeantoQuerschnitte(*wg);
        wg->RandSparren_b = 0.09, wg->Stuetzen_d = 0.11;
        wg->TexturDateinameDach = "Dach", wg->TexturDateinameDachAussen = "DachAussen";
        wg->TexturDateinameRahmen = "Rahmen", wg->TexturDateinameRahmenAussen = "RahmenAussen";
        wg->TexturDateinameGlasDach = "Glas";
    }

    // A segment of the model on the end wo, with every switch on.
    SegmentZeiger neu(const std::string& name, const std::string& wo)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = name;
        s->wo = wo;
        s->TeilungBreite = s->TeilungTiefe = 1;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitGratsparren = s->MitWandanschluss = 1;
        s->MitTraufe = s->MitZwischenStuetzen = s->MitGlas = s->MitFussboden = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        return s;
    }

    // The example pieces, 4 m wide and 3 m deep, 3 m high at the wall and 2.4 m at the eaves.
    // "Modell 7": 3 m at the eaves.
    SegmentZeiger neu7(const std::string& wo, double ueberstand = 0.3)
    {
        auto s = neu("Modell 7", wo);
        s->Breite = 4, s->BreiteVorne = 3, s->Tiefe = 3, s->Wandhoehe = 3, s->Fronthoehe = 2.4;
        s->Dachueberstand = ueberstand;
        return s;
    }
    // "Modell 2a": the bevel 1 m deep and 1.5 m wide.
    SegmentZeiger neu2a(const std::string& wo, double ueberstand = 0.3)
    {
        auto s = neu("Modell 2a", wo);
        s->Breite = 4, s->Tiefe = 3, s->TiefeDerSchraege = 1, s->BreiteDerSchraege = 1.5;
        s->Wandhoehe = 3, s->Fronthoehe = 2.4, s->Dachueberstand = ueberstand;
        return s;
    }
    // "Modell 2a vari.": 3.5 m wide at the start of the bevel 1 m in front of the eaves, 2.5 m at the eaves.
    SegmentZeiger neuVariabel(const std::string& wo, double ueberstand = 0.3)
    {
        auto s = neu("Modell 2a vari.", wo);
        s->Breite = 4, s->BreiteMitte = 3.5, s->BreiteVorne = 2.5, s->Tiefe = 3, s->TiefeVorne = 1;
        s->Wandhoehe = 3, s->Fronthoehe = 2.4, s->Dachueberstand = ueberstand;
        return s;
    }
    SegmentZeiger beispiel(const std::string& name, const std::string& wo, double ueberstand = 0.3)
    {
        if (name == "Modell 7") return neu7(wo, ueberstand);
        if (name == "Modell 2a") return neu2a(wo, ueberstand);
        return neuVariabel(wo, ueberstand);
    }

    static void alleAus(CSegment& s)
    {
        s.MitRandsparrenLinks = s.MitRandsparrenRechts = s.MitGratsparren = s.MitWandanschluss = 0;
        s.MitTraufe = s.MitZwischenStuetzen = s.MitGlas = s.MitFussboden = 0;
        s.EndstuetzeL = s.EndstuetzeR = false;
    }

    // Builds the segment in its own frame on its end of the chain.
    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        wg->BauPunktRx = wg->BauPunktRy = 0, wg->BauPunktRw = 0;
        return s.Konstruieren(s.wo);
    }

    std::string meldung() const { return meldungen.empty() ? "" : meldungen.front(); }

    static Endstueckpruefung::Punkt U(const CSegment& s, std::int32_t i)
    {
        return Endstueckpruefung::punktVon(s.UeberstandPunkte[static_cast<std::size_t>(i)]);
    }
    static Endstueckpruefung::Punkt P(const CSegment& s, std::int32_t i) { return HauptPunkt(s, i); }

    // The kinds of the parts in order.
    static std::vector<std::string> arten(const CSegment& s)
    {
        std::vector<std::string> v;
        for (const auto& t : s.Einzelteile) v.push_back(t->Art);
        return v;
    }

    // The right-hand piece's bars are the left-hand one's mirrored in X: the width codes 0 and 2
    // exchanged, the pitch's turn and slopes negated. reihenfolge maps each right-hand bar to its
    // left-hand bar (0-based); the post angles are compared by the caller.
    static void erwarteSpiegelbild(const CSegment& links, const CSegment& rechts, const std::vector<std::size_t>& reihenfolge)
    {
        ASSERT_EQ(links.Einzelteile.Count(), rechts.Einzelteile.Count());
        ASSERT_LE(reihenfolge.size(), static_cast<std::size_t>(rechts.Einzelteile.Count()));
        for (std::size_t i = 0; i < reihenfolge.size(); ++i) {
            const auto& r = *rechts.Einzelteile.Item(static_cast<std::int32_t>(i) + 1);
            const auto& l = *links.Einzelteile.Item(static_cast<std::int32_t>(reihenfolge[i]) + 1);
            const std::string wo = "Teil " + std::to_string(i + 1) + " " + r.Art;
            EXPECT_EQ(r.Art, l.Art) << wo;
            EXPECT_NEAR(r.x1, -l.x1, 1e-6) << wo;
            EXPECT_NEAR(r.x2, -l.x2, 1e-6) << wo;
            EXPECT_NEAR(r.y1, l.y1, 1e-6) << wo;
            EXPECT_NEAR(r.z2, l.z2, 1e-6) << wo;
            EXPECT_NEAR(r.Breite, l.Breite, 1e-12) << wo;
            EXPECT_NEAR(r.Hoehe, l.Hoehe, 1e-12) << wo;
            EXPECT_EQ(r.AusrichtungAnfang, l.AusrichtungAnfang) << wo;
            EXPECT_EQ(r.ReLiAusrichtungAnfang, 2 - l.ReLiAusrichtungAnfang) << wo;
            EXPECT_EQ(r.AnschnittAnfang, l.AnschnittAnfang) << wo;
            EXPECT_EQ(r.AnschnittEnde, l.AnschnittEnde) << wo;
            EXPECT_EQ(r.TexturDatei, l.TexturDatei) << wo;
            EXPECT_FLOAT_EQ(r.DrehungUmLaengsachse, -l.DrehungUmLaengsachse) << wo;
            EXPECT_FLOAT_EQ(r.SchraegeDerOberenFlaeche, -l.SchraegeDerOberenFlaeche) << wo;
            EXPECT_FLOAT_EQ(r.VerlaengerungAnfang, l.VerlaengerungAnfang) << wo;
        }
    }
};
