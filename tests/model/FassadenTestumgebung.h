#pragma once
// A conservatory with one segment in a headless scene, facades laid out by hand along X (no
// layout runs), and a model environment that records its messages.
#include "../scene/SzenenTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"

#include <memory>
#include <string>
#include <vector>

class FassadenTest : public SzenenTest {
protected:
    struct Umgebung : ModellUmgebung {
        std::vector<std::string> nachrichten;
        void Nachricht(const std::string& text) override { nachrichten.push_back(text); }
    };

    void SetUp() override
    {
        SzenenTest::SetUp();
        SegmentModelle::Zuruecksetzen();
        umgebung = std::make_shared<Umgebung>();
        ModellUmgebung::Setzen(umgebung);
        TALVDeklarationen::TexturPfad = "/texturen/";
        wg.Stuetzen_b = 0.06;
        wg.Stuetzen_d = 0.1;
        wg.Aussen_Stuetzen = 0.02;
        wg.TexturDateinameRahmen = "Holz.BMP";
        wg.TexturDateinameRahmenAussen = "Alu.BMP";
        segment = wg.Segmente.Add();
        segment->TALV = &wg;
    }
    void TearDown() override
    {
        ModellUmgebung::Setzen(nullptr);
        SegmentModelle::Zuruecksetzen();
        SzenenTest::TearDown();
    }

    // A facade of the segment whose elements of the given widths stand side by side along X from
    // x = 0 (wz = 0: left end at the smaller X), tops from links to rechts, base at height z0.
    std::shared_ptr<CFassade> fassade(const std::vector<double>& breiten, double links = 2.0, double rechts = 2.0,
                                      double z0 = 0)
    {
        auto f = segment->Fassaden.Add();
        f->Segment = segment;
        double x = 0;
        for (const double b : breiten) {
            auto e = f->Fassadenelemente.Add();
            e->indx = f->Fassadenelemente.Count();
            e->Fassade = f.get();
            e->Breite = b;
            e->X = x + b / 2;
            e->hoehe_links = links;
            e->hoehe_rechts = rechts;
            e->Hoehe = std::max(links, rechts);
            e->Polypunkte.Add(x + b, 0, z0);
            e->Polypunkte.Add(x, 0, z0);
            e->Polypunkte.Add(x, 0, links);
            e->Polypunkte.Add(x + b, 0, rechts);
            x += b;
        }
        f->Breite = x;
        f->KonturPunkte.Add(x, 0, z0);
        f->KonturPunkte.Add(0, 0, z0);
        f->KonturPunkte.Add(0, 0, links);
        f->KonturPunkte.Add(x, 0, rechts);
        return f;
    }

    // n picked nodes on the given segment, 8 entries each as the node picking records them.
    static void knotenFuellen(CFassade& f, int n, const SegmentZeiger& auf)
    {
        for (int i = 1; i <= n; ++i) {
            f.Knoten.insert(f.Knoten.end(), {KnotenWert(std::int32_t(100 + i)), KnotenWert(std::int32_t(i)),
                                             KnotenWert(std::int32_t(1)), KnotenWert(SegmentRef(auf)),
                                             KnotenWert(true), KnotenWert(double(i)), KnotenWert(0.0), KnotenWert(0.0)});
        }
    }

    std::int32_t teileDerArt(const ColEinzelteil& teile, const std::string& art) const
    {
        std::int32_t n = 0;
        for (const auto& t : teile) n += t->Art == art;
        return n;
    }

    CWintergarten wg;
    SegmentZeiger segment;
    std::shared_ptr<Umgebung> umgebung;
};
