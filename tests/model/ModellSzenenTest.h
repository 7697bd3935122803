#pragma once
// The headless scene of the part builders with a conservatory model of its own, segments made
// by hand (their stores filled directly, no segment model run) and a recorder of the faces each
// created object was built from.
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "scene/SzenenTestumgebung.h"

#include <map>
#include <string>
#include <vector>

class ModellSzenenTest : public SzenenTest {
protected:
    void SetUp() override
    {
        SzenenTest::SetUp();
        wg = &CWintergarten::NeuesModell();
        // Every object is created as the library would, and its faces are kept by its id.
        SzenenDienste::SetzeErzeuger([this](O2cArea& builder, const std::string& name, std::int32_t art) {
            auto faces = builder.faces();
            const std::int32_t id = builder.CreateObject(name, art);
            flaechen[id] = std::move(faces);
            return id;
        });
    }
    void TearDown() override
    {
        ModellUmgebung::Setzen(nullptr);
        TALVDeklarationen::Wintergarten.reset();
        SzenenTest::TearDown();
    }

    // A new segment of the conservatory (collection order = call order), not yet in the chain.
    SegmentZeiger segment(const std::string& bezeichnung)
    {
        SegmentZeiger s = wg->Segmente.Add();
        s->Bezeichnung = bezeichnung;
        s->TALV = wg;
        return s;
    }
    // Links the segments from left to right and makes the first and the last the chain ends.
    void verketten(const std::vector<SegmentZeiger>& kette)
    {
        for (std::size_t i = 0; i + 1 < kette.size(); ++i) {
            kette[i]->Rechtsdaneben = kette[i + 1];
            kette[i + 1]->Linksdaneben = kette[i];
        }
        wg->LinksAussen = kette.front();
        wg->RechtsAussen = kette.back();
    }
    static void punkt(CSegment::Punktspeicher& speicher, std::int32_t& anzahl, double x, double y, double z)
    {
        speicher[static_cast<std::size_t>(++anzahl)] = {x, y, z};
    }

    // A corner of a created face at (x, y, z) within the tolerance.
    static void erwartePunkt(double toleranz, const o2c::Vertex& v, double x, double y, double z)
    {
        EXPECT_NEAR(v.px, x, toleranz);
        EXPECT_NEAR(v.py, y, toleranz);
        EXPECT_NEAR(v.pz, z, toleranz);
    }

    CWintergarten* wg = nullptr;
    std::map<std::int32_t, std::vector<O2cArea::Face>> flaechen; // faces of each created object
};
