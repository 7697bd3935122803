// Moving glazing bars: the rectangles and what a click picks, the distances shown while dragging,
// the millimetre steps, and the write-back to each bar's own row. The window is laid out by hand:
// an opening of 1.2 × 1.0 m whose field "1" has a pane 60 mm inside the outline on every side.
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "offers/Sprossenbildbearbeitung.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/CFeld.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Value;

namespace {

constexpr std::int32_t Zubehoer = 9;
constexpr std::uint32_t Blau = 0xFF0000;

struct Stab {
    std::int32_t id;
    double x1, y1, x2, y2;
    bool abs = false;
};

class Sprossenbild : public ::testing::Test {
protected:
    void SetUp() override
    {
        T::PfadAuftragsdaten = (dir.path() / "Auftragsdaten.mdb").string();
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 7;
        Connection(T::PfadAuftragsdaten, platform::db::OpenMode::Create)
            .execute("CREATE TABLE " + Angebotstabellen::Sprossenbild(Zubehoer) +
                     " (ID INTEGER PRIMARY KEY, Status INTEGER, x1 REAL, x2 REAL, y1 REAL, y2 REAL)");
        altHandler_ = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
        FeDiFunktionen::Vorschaubilder() = {nullptr, &bild};
        arbeit.Aufbauen = [this](std::int32_t id) { aufgebaut.push_back(id); };

        CFenster& f = NeuesAktuellesFenster();
        f.Lochbreite = 1.2, f.Lochhoehe = 1.0;
        rechteck(*f.Poly, 0, 0, 1.2, 1.0);
        f.Felder.Add("", "");
        feld = f.Felder.Add("1", "");
        feld->GlasPoly = std::make_shared<ColPunkt>();
        rechteck(*feld->GlasPoly, 0.06, 0.06, 1.14, 0.94);
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(altHandler_);
        FeDiFunktionen::Vorschaubilder() = {};
        FeDiFunktionen::VerbindungsCacheLeeren();
        NeuesAktuellesFenster();
    }

    static void rechteck(ColPunkt& p, double x0, double y0, double x1, double y1)
    {
        p.Add(x0, y0, 0), p.Add(x0, y1, 0), p.Add(x1, y1, 0), p.Add(x1, y0, 0);
    }

    // The bars of the accessory as the builder hands them over, each with its table row; rows
    // with Status 1 make no bar.
    void staebe(const std::vector<Stab>& liste, const std::vector<std::int32_t>& ohneStab = {})
    {
        Connection con(T::PfadAuftragsdaten);
        for (std::int32_t id : ohneStab)
            con.execute("INSERT INTO " + Angebotstabellen::Sprossenbild(Zubehoer) + " VALUES (?, 1, 7, 7, 7, 7)",
                        {Value(id)});
        for (const Stab& s : liste) {
            auto b = feld->Sprossen.Add("");
            b->ID = s.id, b->GehoertZuZubID = Zubehoer, b->Breite = 0.02;
            b->x1 = s.x1, b->y1 = s.y1, b->x2 = s.x2, b->y2 = s.y2;
            b->X1istAbs = b->X2istAbs = b->Y1istAbs = b->Y2istAbs = s.abs;
            con.execute("INSERT INTO " + Angebotstabellen::Sprossenbild(Zubehoer) + " VALUES (?, 0, ?, ?, ?, ?)",
                        {Value(s.id), Value(s.x1), Value(s.x2), Value(s.y1), Value(s.y2)});
        }
        arbeit.Aktivieren(5, Zubehoer, "1");
    }
    std::vector<double> zeile(std::int32_t id)
    {
        auto rs = Connection(T::PfadAuftragsdaten)
                      .query("SELECT x1, x2, y1, y2 FROM " + Angebotstabellen::Sprossenbild(Zubehoer) + " WHERE ID = ?",
                             {Value(id)});
        return {rs.value(0).toDouble(), rs.value(1).toDouble(), rs.value(2).toDouble(), rs.value(3).toDouble()};
    }
    // The colours of the last n rectangles drawn, four lines each.
    std::vector<std::uint32_t> letzteFarben(std::size_t n)
    {
        std::vector<std::uint32_t> farben;
        for (std::size_t i = bild.Linien.size() - 4 * n; i < bild.Linien.size(); i += 4) farben.push_back(bild.Linien[i].farbe);
        return farben;
    }

    testsupport::TempDir dir;
    BildflaecheAufzeichnung bild{10000, 10000};
    Sprossenbildbearbeitung arbeit;
    std::shared_ptr<CFeld> feld;
    std::vector<std::int32_t> aufgebaut;
    std::vector<std::string> meldungen;

private:
    Meldung::Handler altHandler_;
};

// The pane is 1080 × 880 mm from (60, 60) mm; 500 mm into it is 46.296…%.
const double P500 = 500.0 / 1080 * 100;

TEST_F(Sprossenbild, MarkierenUndAbstaendeBeimZiehen)
{
    staebe({{1, P500, 0, P500, 100}, {2, 0, 50, 100, 50}});
    ASSERT_EQ(arbeit.Verschiebepunkte.Count(), 2);
    const auto senkrecht = arbeit.Verschiebepunkte.Item(1);
    EXPECT_NEAR(senkrecht->X, 0.56, 1e-9);
    EXPECT_NEAR(senkrecht->Y, 0.5, 1e-9);
    EXPECT_NEAR(senkrecht->U, 0.02, 1e-9);
    EXPECT_NEAR(senkrecht->V, 0.88, 1e-9);
    EXPECT_EQ(senkrecht->Z, 1);
    EXPECT_EQ(arbeit.Verschiebepunkte.Item(2)->Z, 0);
    EXPECT_EQ(letzteFarben(2), (std::vector<std::uint32_t>{Blau, Blau}));

    ASSERT_TRUE(arbeit.Klick(0.56f, 0.3f));
    EXPECT_EQ(arbeit.MarkierterPunkt, 1);
    ASSERT_TRUE(arbeit.Schieberegler);
    const auto s = *arbeit.Schieberegler;
    EXPECT_TRUE(s.waagrecht);
    EXPECT_EQ(s.minimum, 60);
    EXPECT_EQ(s.maximum, 1140);
    EXPECT_EQ(s.wert, 560);
    EXPECT_NEAR(s.oben, 1.1, 1e-9); // above the window
    // Distances to the outer edges while dragging; nothing moves.
    const auto a = arbeit.AbstaendeBeimZiehen(s.wert);
    EXPECT_EQ(a.text1, "560");
    EXPECT_EQ(a.text2, "640");
    EXPECT_NEAR(a.mitte1, 0.31, 1e-9);
    EXPECT_TRUE(aufgebaut.empty());

    // The horizontal bar: its scroll bar's upper end is the pane's upper side.
    ASSERT_TRUE(arbeit.Klick(0.3f, 0.5f));
    EXPECT_EQ(arbeit.MarkierterPunkt, 2);
    EXPECT_FALSE(arbeit.Schieberegler->waagrecht);
    EXPECT_EQ(arbeit.Schieberegler->minimum, 940);
    EXPECT_EQ(arbeit.Schieberegler->maximum, 60);
    EXPECT_EQ(arbeit.AbstaendeBeimZiehen(500).text1, "500");
    EXPECT_EQ(arbeit.AbstaendeBeimZiehen(500).text2, "500");
}

// What a click picks: a point on a side is outside, the first of two overlapping bars wins,
// a click beside every bar selects nothing, and without bars a click does nothing at all.
TEST_F(Sprossenbild, Treffer)
{
    staebe({{1, P500, 0, P500, 100}, {2, P500, 0, P500, 100}});
    const auto r = arbeit.SprossenRechteck(1);
    EXPECT_FALSE(arbeit.Klick(static_cast<float>(r.links), 0.5f));
    EXPECT_EQ(arbeit.MarkierterPunkt, 0);
    EXPECT_FALSE(arbeit.Schieberegler);

    EXPECT_TRUE(arbeit.Klick(0.56f, 0.5f));
    EXPECT_EQ(arbeit.MarkierterPunkt, 1);
    EXPECT_EQ(letzteFarben(2), (std::vector<std::uint32_t>{Bildflaeche::Rot, Blau}));

    EXPECT_FALSE(arbeit.Klick(0.9f, 0.5f));
    EXPECT_EQ(arbeit.MarkierterPunkt, 0);
    EXPECT_EQ(letzteFarben(2), (std::vector<std::uint32_t>{Blau, Blau}));

    feld->Sprossen = ColSprossen();
    arbeit.VerschiebepunkteMarkieren2D();
    const auto linien = bild.Linien.size();
    EXPECT_FALSE(arbeit.Klick(0.56f, 0.5f));
    EXPECT_EQ(bild.Linien.size(), linien);
}

// An arrow moves by 1 mm, the track by 10 mm; each step writes the moved bar to its own row
// (past a row that makes no bar and a slanted bar that cannot be moved) and rebuilds.
TEST_F(Sprossenbild, SchritteSchreibenJedenStabInSeineZeile)
{
    staebe({{2, 10, 0, 20, 100}, {3, P500, 0, P500, 100}, {4, 0, 50, 100, 50}}, {1});
    ASSERT_EQ(arbeit.Verschiebepunkte.Count(), 2) << "der schräge Stab ist nicht verschiebbar";
    ASSERT_TRUE(arbeit.Klick(0.56f, 0.5f));

    ASSERT_TRUE(arbeit.Verschieben(561));
    EXPECT_NEAR(zeile(3)[0], 501.0 / 1080 * 100, 1e-9);
    EXPECT_NEAR(zeile(3)[1], 501.0 / 1080 * 100, 1e-9);
    ASSERT_TRUE(arbeit.Verschieben(571));
    EXPECT_NEAR(zeile(3)[0], 511.0 / 1080 * 100, 1e-9);
    EXPECT_EQ(aufgebaut, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(zeile(1), (std::vector<double>{7, 7, 7, 7})) << "eine Zeile ohne Stab bleibt";
    EXPECT_EQ(zeile(2), (std::vector<double>{10, 20, 0, 100}));
    EXPECT_EQ(zeile(4), (std::vector<double>{0, 100, 50, 50}));
    EXPECT_EQ(arbeit.MarkierterPunkt, 1) << "der verschobene Stab bleibt gewählt";

    // The lower arrow of VScroll1 moves the horizontal bar down by 1 mm.
    ASSERT_TRUE(arbeit.Klick(0.3f, 0.5f));
    ASSERT_TRUE(arbeit.Verschieben(arbeit.Schieberegler->wert - 1));
    EXPECT_NEAR(zeile(4)[2], 439.0 / 880 * 100, 1e-9);
    EXPECT_TRUE(meldungen.empty());
}

// Coordinates flagged as absolute are metres from the pane's corner, and stay so.
TEST_F(Sprossenbild, AbsoluteKoordinatenBleibenMeter)
{
    staebe({{1, 0.5, 0, 0.5, 0.88, true}});
    ASSERT_EQ(arbeit.Verschiebepunkte.Count(), 1);
    EXPECT_NEAR(arbeit.Verschiebepunkte.Item(1)->X, 0.56, 1e-9);
    ASSERT_TRUE(arbeit.Klick(0.56f, 0.5f));
    ASSERT_TRUE(arbeit.Verschieben(570));
    EXPECT_NEAR(zeile(1)[0], 0.51, 1e-9);
    EXPECT_NEAR(zeile(1)[1], 0.51, 1e-9);
    EXPECT_NEAR(zeile(1)[3], 0.88, 1e-9);
}

// A bar that runs on to the pane's contour is marked up to it, except at an end taken from
// another row, which ends at the bar's own end.
TEST_F(Sprossenbild, VerlaengerteStaebeReichenBisZurKontur)
{
    staebe({{1, P500, 20, P500, 80}, {2, 20, 50, 80, 50}});
    for (int i = 1; i <= 2; ++i) feld->Sprossen.Item(i)->Verlaengern = true;
    feld->Sprossen.Item(1)->Y1UebernehmenVon = 2;
    feld->Sprossen.Item(2)->X2UebernehmenVon = 1;
    arbeit.VerschiebepunkteMarkieren2D();
    const auto senkrecht = arbeit.SprossenRechteck(1), waagrecht = arbeit.SprossenRechteck(2);
    EXPECT_NEAR(senkrecht.unten, 0.06 + 0.2 * 0.88, 1e-9) << "das übernommene Ende";
    EXPECT_NEAR(senkrecht.oben, 0.94, 1e-6); // cut at single precision
    EXPECT_NEAR(waagrecht.links, 0.06, 1e-6);
    EXPECT_NEAR(waagrecht.rechts, 0.06 + 0.8 * 1.08, 1e-9);
}

TEST_F(Sprossenbild, FehlendeTabelleMeldetUndBautNichtNeu)
{
    staebe({{1, P500, 0, P500, 100}});
    Connection(T::PfadAuftragsdaten).execute("DROP TABLE " + Angebotstabellen::Sprossenbild(Zubehoer));
    FeDiFunktionen::VerbindungsCacheLeeren();
    ASSERT_TRUE(arbeit.Klick(0.56f, 0.5f));
    EXPECT_FALSE(arbeit.Verschieben(570));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find(Angebotstabellen::Sprossenbild(Zubehoer)), std::string::npos);
    EXPECT_TRUE(aufgebaut.empty());
    EXPECT_NEAR(feld->Sprossen.Item(1)->x1, P500, 1e-12) << "der Stab bleibt, wo er war";
}

} // namespace
