#pragma once
// The demo databases with the accessory catalogue, offer 1 with its empty tables, its window
// position 5 (frame 812.5 x 1250 mm, of the demo manufacturer database) selected in the positions
// list, and as the current window a unit of two fields side by side: "11", 0.80 m wide and
// fixed, and "12", 0.65 m wide with a sash; both 1.25 m high.
#include "offers/AngebotsTestumgebung.h"

#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "windows/CFenster.h"

namespace angebotstest {

class ZubehoerTest : public AngebotsTest {
public:

protected:
    static constexpr std::int32_t kPosition = 5;
    Positionsbearbeitung& pb = Positionsbearbeitung::Aktuell();

    void SetUp() override
    {
        AngebotsTest::SetUp();
        zubehoerdatenbankEinrichten();
        T::IDAngebot = 1;
        T::AktuelleZubehoerTabelle = "ZT_Fenster";
        FeDiFunktionen::PositionstabellenAnlegen();
        auftrag().execute("INSERT INTO An1Positionen (ID, Stammdatenbankname, Aussenmassrahmenbreite, "
                          "Aussenmassrahmenhoehe, BezeichnungZ1) VALUES (?, 'talv-unterbau.mdb', 812.5, 1250, 'Fenster')",
                          {platform::db::Value(kPosition)});
        pb.GridPositionen.SetRows(1);
        pb.GridPositionen.AddItem(std::to_string(kPosition));
        pb.GridPositionen.SetRow(1);
        pb.GridZubehoer.SetRows(1);
        pb.LetzteUnterpositionsnummer = "00";
        pb.LetzteZubehoerID = 0;
        fensterAnlegen(true);
    }
    void TearDown() override
    {
        pb.GridPositionen.SetRows(1);
        pb.GridZubehoer.SetRows(1);
        pb.LetzteUnterpositionsnummer.clear();
        pb.LetzteZubehoerID = 0;
        T::AktuelleZubehoerTabelle.clear();
        NeuesAktuellesFenster();
        AngebotsTest::TearDown();
    }

    // The current window; without a sash the second field is fixed as well.
    static void fensterAnlegen(bool mitFluegel)
    {
        CFenster& f = NeuesAktuellesFenster();
        auto feld = [&](const std::string& ort, double x0, double x1, bool kinder, const std::string& richtung) {
            auto neu = f.Felder.Add(ort, "");
            neu->Poly = std::make_shared<ColPunkt>();
            for (auto [x, y] : {std::pair{x0, 0.0}, {x0, 1.25}, {x1, 1.25}, {x1, 0.0}}) neu->Poly->Add(x, y, 0);
            neu->HatChilds = kinder;
            neu->FluegelRahmenOeffnungsrichtung = richtung;
        };
        feld("1", 0, 1.45, true, "KEINE");
        feld("11", 0, 0.80, false, "KEINE");
        feld("12", 0.80, 1.45, false, mitFluegel ? "INNEN" : "KEINE");
    }

    platform::db::Connection& katalog() { return *FeDiFunktionen::Verbindung(T::PfadZubehoer); }
    // The value of a column of the accessory row id.
    platform::db::Value zubehoerWert(std::int64_t id, const std::string& spalte)
    {
        return auftrag().queryValue("SELECT " + spalte + " FROM An1Zubehoer WHERE ID = ?", {platform::db::Value(id)});
    }
    std::int64_t zubehoerzeilen() { return zahl("SELECT COUNT(*) FROM An1Zubehoer"); }

};

} // namespace angebotstest
