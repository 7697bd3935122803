// The marking of facade elements: the ring walk of "-->" and "<--" across facades and segments,
// the fixed modes, and the removal of the marked element's window from the offer and the list.
#include "AngebotsTestumgebung.h"

#include "core/Angebotstabellen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenVorgaenge.h"

#include <map>

namespace angebotstest {
namespace {

using platform::db::Value;

// A conservatory of segments with the given numbers of elements per facade, chained from left to
// right in the order `kette` names them; segments are created in the order of `elemente`.
struct Wintergartenkette {
    // The conservatory is held here so that the elements it owns stay alive while the fixture
    // reads the marking back through lock().
    std::shared_ptr<CWintergarten> wg = std::make_shared<CWintergarten>();
    std::map<std::string, std::shared_ptr<CFassadenelement>> elemente; // "B2.1": segment B, facade 2, element 1

    Wintergartenkette(const std::vector<std::pair<char, std::vector<int>>>& segmente, const std::string& kette)
    {
        std::map<char, SegmentZeiger> nachName;
        for (const auto& [name, fassaden] : segmente) {
            auto s = wg->Segmente.Add();
            s->TALV = wg.get();
            nachName[name] = s;
            for (int anzahl : fassaden) {
                auto f = s->Fassaden.Add();
                // Index is the facade count right after Add, so facades number from 1 in creation
                // order; this number and k form the "B2.1" keys.
                f->Index = s->Fassaden.Count();
                f->Segment = s;
                for (int k = 1; k <= anzahl; ++k) {
                    auto e = f->Fassadenelemente.Add();
                    e->Fassade = f.get();
                    e->indx = k;
                    e->Breite = 1;
                    elemente[std::string(1, name) + std::to_string(f->Index) + "." + std::to_string(k)] = e;
                }
            }
        }
        // Neighbours are linked pairwise along `kette`, so "BACD" links B-A, A-C and C-D, with B
        // as LinksAussen and D as RechtsAussen.
        for (std::size_t i = 0; i + 1 < kette.size(); ++i) {
            nachName[kette[i]]->Rechtsdaneben = nachName[kette[i + 1]];
            nachName[kette[i + 1]]->Linksdaneben = nachName[kette[i]];
        }
        wg->LinksAussen = nachName[kette.front()];
        wg->RechtsAussen = nachName[kette.back()];
    }

    // Maps an element back to its key by a linear search. A null element gives "keins" and an
    // element outside the map gives "?", so a failed expectation still prints something readable.
    std::string name(const std::shared_ptr<CFassadenelement>& e) const
    {
        for (const auto& [n, x] : elemente)
            if (x == e) return n;
        return e ? "?" : "keins";
    }
};

class Markierung : public AngebotsTest {
protected:
    Positionsbearbeitung p;
    static ModellUmgebung& u() { return ModellUmgebung::Aktuell(); }

    // The current model environment is set to null before the grid is initialised, so each test
    // starts with nothing marked.
    void SetUp() override
    {
        AngebotsTest::SetUp();
        ModellUmgebung::Setzen(nullptr);
        p.GridPositionInit();
    }
    void TearDown() override
    {
        // The global conservatory is released before the environment and the base fixture are torn
        // down.
        T::Wintergarten.reset();
        ModellUmgebung::Setzen(nullptr);
        AngebotsTest::TearDown();
    }
    // Each call replaces the previous chain and points T::Wintergarten at the new one. Tests that
    // loop over cases call it again to get fresh, unmarked elements.
    Wintergartenkette& modell(Wintergartenkette k)
    {
        kette_ = std::make_unique<Wintergartenkette>(std::move(k));
        T::Wintergarten = kette_->wg;
        return *kette_;
    }
    std::string markiert() const { return kette_->name(ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock()); }

private:
    std::unique_ptr<Wintergartenkette> kette_;
};

// Segment A is created first and sits between B (leftmost) and the facade-less C; D is rightmost.
Wintergartenkette ring() { return Wintergartenkette({{'A', {2, 1}}, {'B', {2}}, {'C', {}}, {'D', {3}}}, "BACD"); }

TEST_F(Markierung, VorUndZurueckLaufenDenselbenRingUeberFassadenUndSegmente)
{
    modell(ring());
    // Forward walk from nothing marked: it starts at A1.1, the first element of the first created
    // segment. It runs through A's facades, skips the facade-less C, goes through D, wraps from
    // the rightmost D to the leftmost B, and comes back to A1.1.
    const std::vector<std::string> vorwaerts = {"A1.1", "A1.2", "A2.1", "D1.1", "D1.2", "D1.3", "B1.1", "B1.2", "A1.1"};
    for (const auto& erwartet : vorwaerts) {
        p.Command5Click();
        EXPECT_EQ(markiert(), erwartet);
    }
    // Backwards from nothing marked the walk starts at the same element, then runs the ring in
    // reverse and enters each facade at its last element.
    u().MarkiertesFassadenelement.reset();
    // Backwards, the walk goes from A to its left neighbour B. It wraps from B to D, skips C, and
    // enters A at A2.1, the last element of its last facade.
    const std::vector<std::string> rueckwaerts = {"A1.1", "B1.2", "B1.1", "D1.3", "D1.2", "D1.1", "A2.1", "A1.2", "A1.1"};
    for (const auto& erwartet : rueckwaerts) {
        p.Command1Click();
        EXPECT_EQ(markiert(), erwartet);
    }
}

TEST_F(Markierung, OhneFassadeImErstenSegmentSuchenBeideRichtungenNachAussen)
{
    // X, created first, has no facade; L lies to its left, R to its right.
    struct Fall {
        int welches;
        const char* erwartet;
    };
    // Mode 1 searches right from X and takes R's first element. Mode -1 searches left and takes
    // the last element of L's last facade, so it lands on L2.1, not L1.1.
    for (const Fall f : {Fall{1, "R1.1"}, Fall{-1, "L2.1"}}) {
        modell(Wintergartenkette({{'X', {}}, {'L', {1, 3}}, {'R', {2}}}, "LXR"));
        p.MarkiereFassadenelement(f.welches, 0);
        EXPECT_EQ(markiert(), f.erwartet) << f.welches;
    }
}

TEST_F(Markierung, FesteModi)
{
    auto& k = modell(ring());
    struct Fall {
        const char* name;
        const char* vorher; // marked before, "" for none
        int welches, segment;
        const char* nachher;
    };
    // Segment numbers follow creation order, so A=1, B=2, C=3 and D=4. Segment 4 is D, segment 3
    // is the facade-less C, and 9 matches no segment.
    const Fall faelle[] = {
        {"10: erstes der Fassade", "D1.3", 10, 0, "D1.1"},
        {"10: nichts markiert", "", 10, 0, "A1.1"},
        {"20: dasselbe wieder", "B1.2", 20, 0, "B1.2"},
        {"20: nichts markiert bleibt nichts", "", 20, 0, "keins"},
        {"30: erstes von Segment 4", "B1.2", 30, 4, "D1.1"},
        {"30: Segment ohne Fassade nimmt das rechts", "", 30, 3, "D1.1"},
        {"30: kein solches Segment aendert nichts", "B1.1", 30, 9, "B1.1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // An empty `vorher` clears the marking, so the cases do not depend on each other even
        // though they share one model.
        u().MarkiertesFassadenelement = *f.vorher ? k.elemente.at(f.vorher) : nullptr;
        p.MarkiereFassadenelement(f.welches, f.segment);
        EXPECT_EQ(markiert(), f.nachher);
    }
}

TEST_F(Markierung, Modus0LoeschtNurEinGezeigtesUmriss)
{
    auto& k = modell(ring());
    u().MarkiertesFassadenelement = k.elemente.at("A1.2");
    // Mode 0 clears the marking only when ID_MarkiertesFassadenelement is non-zero, and it resets
    // that ID to 0 when it does.
    u().ID_MarkiertesFassadenelement = 0; // switched off: the element stays marked
    p.MarkiereFassadenelement(0, 0);
    EXPECT_EQ(markiert(), "A1.2");
    u().ID_MarkiertesFassadenelement = 17;
    p.MarkiereFassadenelement(0, 0);
    EXPECT_EQ(markiert(), "keins");
    EXPECT_EQ(u().ID_MarkiertesFassadenelement, 0);
}

TEST_F(Markierung, MarkierenWaehltDieZeileDerPositionOhneAuswahlhandler)
{
    auto& k = modell(ring());
    // Row 0 is taken by the header, so "4", "012" and "9" become rows 1, 2 and 3.
    for (const char* id : {"4", "012", "9"}) p.GridPositionen.AddItem(id);
    p.GridPositionen.SetRow(1);
    k.elemente.at("A1.2")->ID_Position = 12;
    // Marking in mode 1 from nothing gives A1.1 first and A1.2 on the next call.
    p.MarkiereFassadenelement(1, 0); // A1.1: no window, the row stays
    EXPECT_EQ(p.GridPositionen.Row(), 1);
    // The ID is matched as a number, so "012" in row 2 matches position 12.
    p.MarkiereFassadenelement(1, 0); // A1.2: the row whose ID reads as 12
    EXPECT_EQ(p.GridPositionen.Row(), 2);
    k.elemente.at("A2.1")->ID_Position = 77; // no row: the row stays
    p.MarkiereFassadenelement(1, 0);
    EXPECT_EQ(p.GridPositionen.Row(), 2);
}

class Fensterentfernung : public Markierung {
protected:
    void SetUp() override
    {
        Markierung::SetUp();
        FeDiFunktionen::NeuerVorgang();
        for (int id : {3, 5}) {
            // Positions 3 and 5 each get one position row and one accessory row, so zeilenVon
            // starts at 2 for each of them.
            auftrag().execute("INSERT INTO " + Angebotstabellen::Positionen() + " (ID, Positionsnummer) VALUES (?, ?)",
                              {Value(id), Value("0" + std::to_string(id))});
            // IDfenster is written as text, so zeilenVon also queries it with a string value.
            auftrag().execute("INSERT INTO " + Angebotstabellen::Zubehoer() + " (IDfenster) VALUES (?)",
                              {Value(std::to_string(id))});
        }
    }
    std::int64_t zeilenVon(int id)
    {
        // Counts the rows a position has across both tables.
        return zahl("SELECT count(*) FROM " + Angebotstabellen::Positionen() + " WHERE ID = ?", {Value(id)}) +
               zahl("SELECT count(*) FROM " + Angebotstabellen::Zubehoer() + " WHERE IDfenster = ?",
                    {Value(std::to_string(id))});
    }
};

TEST_F(Fensterentfernung, DieZeilenDerPositionGehenAuchOhneBreiteOderListe)
{
    struct Fall {
        const char* name;
        double breite;
        bool gelistet;
        int zeilenDanach;
    };
    // The database rows go in every case. The grid loses a row only when it was filled: header
    // plus positions 3 and 5 makes 3 rows, and 2 are left after the removal. An unfilled grid
    // keeps just its header.
    const Fall faelle[] = {
        {"gelistet", 1.2, true, 2},
        {"Breite 0", 0.0, true, 2},
        {"Liste leer", 1.2, false, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto& k = modell(ring());
        auto e = k.elemente.at("D1.2");
        e->Breite = f.breite;
        e->ID_Position = 3;
        e->AnzFelder = 4;
        e->Typ = 2;
        // Only the header is left, so the grid holds position rows only when ListeFuellenFenster
        // fills it.
        p.GridPositionen.SetRows(1);
        if (f.gelistet) p.ListeFuellenFenster(false);
        u().MarkiertesFassadenelement = e;
        T::MarkierteZeileZubehoer = 5;

        p.Command6Click();

        EXPECT_EQ(e->ID_Position, 0);
        EXPECT_EQ(e->AnzFelder, 0);
        EXPECT_TRUE(e->O2Cids.empty());
        EXPECT_EQ(zeilenVon(3), 0);
        EXPECT_EQ(zeilenVon(5), 2); // the other position keeps its rows
        EXPECT_EQ(p.GridPositionen.Rows(), f.zeilenDanach);
        // With row 0 as the header, a result of 0 means no data row has ID 3.
        EXPECT_EQ(p.GridPositionen.ZeileMit("ID", 3), 0);
        EXPECT_EQ(T::MarkierteZeileZubehoer, 0);
        EXPECT_EQ(markiert(), "D1.2"); // the element stays, empty
        // Put position 3 back for the next case.
        auftrag().execute("INSERT INTO " + Angebotstabellen::Positionen() + " (ID) VALUES (3)");
        auftrag().execute("INSERT INTO " + Angebotstabellen::Zubehoer() + " (IDfenster) VALUES ('3')");
    }
}

TEST_F(Fensterentfernung, OhneFensterAendertLoeschenNichts)
{
    auto& k = modell(ring());
    p.ListeFuellenFenster(false);
    auto e = k.elemente.at("A1.1");
    // A1.1 is given fields but no position, so Command6Click has no window to remove.
    e->AnzFelder = 1;
    u().MarkiertesFassadenelement = e;
    p.Command6Click();
    EXPECT_EQ(e->AnzFelder, 1);
    // The grid keeps its header plus both positions, and the database keeps all 4 rows.
    EXPECT_EQ(p.GridPositionen.Rows(), 3);
    EXPECT_EQ(zeilenVon(3) + zeilenVon(5), 4);
}

TEST_F(Fensterentfernung, DieEinzigePositionLeertDieListe)
{
    // Only position 5's position row is deleted and its accessory row stays, so the filled list
    // shows the header plus position 3.
    auftrag().execute("DELETE FROM " + Angebotstabellen::Positionen() + " WHERE ID = 5");
    auto& k = modell(ring());
    p.ListeFuellenFenster(false);
    ASSERT_EQ(p.GridPositionen.Rows(), 2);
    auto e = k.elemente.at("B1.1");
    e->ID_Position = 3;
    u().MarkiertesFassadenelement = e;
    p.Command6Click();
    // Only the header row is left.
    EXPECT_EQ(p.GridPositionen.Rows(), 1);
    EXPECT_EQ(zeilenVon(3), 0);
}

} // namespace
} // namespace angebotstest
