#pragma once
// A conservatory with the sections of the closure tests and a closure segment of either model and
// side, built on the left building point at the origin.
#include "FassadenTestumgebung.h"

#include <string>
#include <vector>

class AbschlussTest : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        wg->RandSparren_b = 0.08, wg->RandSparren_h = 0.16, wg->Aussen_Randsparren = 0.02;
        wg->Aussen_Traufe = 0.015;
        wg->Stuetzen_b = 0.12, wg->Stuetzen_d = 0.1, wg->Aussen_Stuetzen = 0.02;
    }

    // Tiefe 3, Wandhoehe 3, Fronthoehe 2.5, every switch on.
    SegmentZeiger neu(const std::string& name, double breite = 0)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = name;
        s->wo = "links";
        s->Breite = breite, s->Tiefe = 3, s->Wandhoehe = 3, s->Fronthoehe = 2.5;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        return s;
    }

    bool bauen(CSegment& s, const std::string& wo = "links")
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        wg->BauPunktRx = wg->BauPunktRy = 0, wg->BauPunktRw = 0;
        return s.Konstruieren(wo);
    }

    // Builds s with every switch off: no part, yet its points, a lean-to's members of no width
    // and its facade.
    void ohneTeileBauen(CSegment& s, std::int32_t punkte)
    {
        s.MitRandsparrenLinks = s.MitRandsparrenRechts = 0;
        s.EndstuetzeL = s.EndstuetzeR = false;
        ASSERT_TRUE(bauen(s));
        EXPECT_EQ(s.Einzelteile.Count(), 0);
        ASSERT_EQ(s.getPunktCount(), punkte);
        EXPECT_EQ(s.anzUeberstandPunkte, punkte);
        EXPECT_EQ(s.anzRpunkte, 0);
        EXPECT_EQ(s.AnzFussbodenPunkte, 0);
        EXPECT_EQ(s.DachFeldPolys.Count(), 0);
        EXPECT_TRUE(s.AnschlussLVorhanden && s.AnschlussRVorhanden);
        EXPECT_EQ(s.AnschlussLWz, 180);
        EXPECT_EQ(s.Fassaden.Count(), 1);
    }

    static std::vector<std::string> arten(const CSegment& s)
    {
        std::vector<std::string> a;
        for (const auto& t : s.Einzelteile) a.push_back(t->Art);
        return a;
    }
    static std::vector<std::int32_t> reLi(const CSegment& s)
    {
        std::vector<std::int32_t> a;
        for (const auto& t : s.Einzelteile) {
            EXPECT_EQ(t->ReLiAusrichtungAnfang, t->ReLiAusrichtungEnde);
            a.push_back(t->ReLiAusrichtungAnfang);
        }
        return a;
    }
};
