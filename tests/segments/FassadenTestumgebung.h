#pragma once
// A conservatory with known member sizes, segments whose points are written by hand, facades
// with elements of given shares, and a positions grid that records which element each window
// was built into. The layouts run through the model table as the program reaches them.
#include "LeantoTestumgebung.h"
#include "../scene/SzenenTestumgebung.h"

#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/common/TalvError.h"
#include "segments/SegmentRegistrierung.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The positions grid of the current offer: row 0 is the header, column 0 the position id.
class GridUmgebung : public ModellUmgebung {
public:
    std::vector<std::string> ids{""};
    std::int32_t zeile = 0;
    // Row and marked element at each run of the selection handler (which builds the window).
    std::vector<std::pair<std::int32_t, std::shared_ptr<CFassadenelement>>> gebaut;
    bool selchangeScheitert = false;

    std::int32_t PositionenZeilen() const override { return static_cast<std::int32_t>(ids.size()); }
    std::string PositionenId(std::int32_t z) const override { return ids.at(static_cast<std::size_t>(z)); }
    void PositionenZeileSetzen(std::int32_t z) override { zeile = z; }
    std::int32_t PositionenZeile() const override { return zeile; }
    void GridPositionenSelchange() override
    {
        gebaut.emplace_back(zeile, MarkiertesFassadenelement.lock());
        if (selchangeScheitert) throw TalvError(TalvErrorNr::Allgemein, "Fenster nicht gebaut", "Test");
    }
};

class FassadenTest : public SzenenTest {
protected:
    void SetUp() override
    {
        SzenenTest::SetUp();
        wg = &CWintergarten::NeuesModell();
        wg->RandSparren_h = 0.1;
        wg->Aussen_Randsparren = 0.02; // edge rafter: a sloped top lies 0.07 below its points
        wg->Traufe_h = 0.12;
        wg->DachSparren_h = 0.16;
        wg->Aussen_Sparren = 0.02; // eaves 0.12, rafters 0.14 inside: a level top lies 0.13 below
        wg->Stuetzen_b = 0.1;
        wg->Stuetzen_d = 0.1;
        SegmentModelle::Zuruecksetzen();
        SegmentfunktionenRegistrieren();
        grid = std::make_shared<GridUmgebung>();
        ModellUmgebung::Setzen(grid);
    }
    void TearDown() override
    {
        ModellUmgebung::Setzen(nullptr);
        SegmentModelle::Zuruecksetzen();
        TALVDeklarationen::Wintergarten.reset();
        SzenenTest::TearDown();
    }

    // The sections of the lean-to bars that the frame reads besides the ones above.
    void leantoQuerschnitte() { LeantoQuerschnitte(*wg); }

    SegmentZeiger segment(std::initializer_list<std::array<double, 3>> punkte)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = "Testsegment";
        for (const auto& p : punkte) s->AddPunkt(p[0], p[1], p[2]);
        return s;
    }

    static std::shared_ptr<CFassade> fassade(const SegmentZeiger& s, std::initializer_list<double> anteile)
    {
        auto f = s->Fassaden.Add();
        f->Segment = s;
        for (const double a : anteile) {
            auto e = f->Fassadenelemente.Add();
            e->breite_relativ = a;
            e->Fassade = f.get();
            e->indx = f->Fassadenelemente.Count();
        }
        return f;
    }

    // The boundary posts belong to the facade itself. Where they are not built yet, the layout's
    // last step raises "noch nicht umgesetzt" after everything these tests look at was written.
    static void ohneBegrenzungen(const std::function<void()>& layout)
    {
        try {
            layout();
        } catch (const TalvError& e) {
            const bool begrenzung = e.source.rfind("CFassade.Fassadenelement", 0) == 0;
            if (!begrenzung || e.description.find("noch nicht umgesetzt") == std::string::npos) throw;
        }
    }

    static void auslegen(CSegment& s, CFassade& f, std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                         std::int32_t p5 = 0, std::int32_t p6 = 0)
    {
        ohneBegrenzungen([&] { s.FassadenAbmessungenAktualisieren(f, p1, p2, p3, p4, p5, p6); });
    }

    static std::vector<std::array<double, 3>> punkteVon(const ColPunkt& liste)
    {
        std::vector<std::array<double, 3>> v;
        for (const auto& p : liste) v.push_back({p->X, p->Y, p->Z});
        return v;
    }

    static void erwartePunkte(const ColPunkt& ist, const std::vector<std::array<double, 3>>& soll, double toleranz = 1e-9)
    {
        ASSERT_EQ(ist.Count(), static_cast<int>(soll.size()));
        for (std::size_t i = 0; i < soll.size(); ++i) {
            const auto& p = *ist.Item(static_cast<int>(i) + 1);
            EXPECT_NEAR(p.X, soll[i][0], toleranz) << "Punkt " << i + 1;
            EXPECT_NEAR(p.Y, soll[i][1], toleranz) << "Punkt " << i + 1;
            EXPECT_NEAR(p.Z, soll[i][2], toleranz) << "Punkt " << i + 1;
        }
    }

    // Everything a refused layout must leave as it was.
    struct Stand {
        std::vector<std::array<double, 3>> kontur;
        double breite = 0;
        std::vector<std::vector<std::array<double, 3>>> elemente;
        bool operator==(const Stand&) const = default;
    };
    static Stand standVon(const CFassade& f)
    {
        Stand s{punkteVon(f.KonturPunkte), f.Breite, {}};
        for (const auto& e : f.Fassadenelemente) s.elemente.push_back(punkteVon(e->Polypunkte));
        return s;
    }

    CWintergarten* wg = nullptr;
    std::shared_ptr<GridUmgebung> grid;
};
