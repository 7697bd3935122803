// "Neu" is whole or nothing: the demo template open with its four windows in a copy of the demo
// order database, then "Neu" refused where the new offer cannot be made, failing after the
// conservatory was begun, and done. Refused or failed, the conservatory worked on (the same
// model, its segments and windows) and its offer with every row stay, and the new offer is gone;
// done, the new ones are in place and the old offer is gone.
#include "Arbeitsangebotsstand.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/common/TalvError.h"
#include "programm/Neubeginn.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace T = TALVDeklarationen;
namespace fs = std::filesystem;

struct NeuImProgramm : ::testing::Test {
    testsupport::TempDir ordner;
    std::vector<std::string> meldungen;
    Meldung::Handler alt;
    // What the window's part did, in order.
    std::vector<std::string> ablauf;

    void SetUp() override
    {
        for (const char* db : {"Auftragsdaten.mdb", "talv-unterbau.mdb", "Zubehoer.mdb"})
            fs::copy_file(testsupport::programmOrdner("Data") / db, ordner / db);
        FeDiFunktionen::VerbindungsCacheLeeren();
        T::DatenPfad = ordner.str() + "/";
        T::PfadAuftragsdaten = (ordner / "Auftragsdaten.mdb").string();
        T::PfadUnterbau = (ordner / "talv-unterbau.mdb").string();
        T::PfadZubehoer = (ordner / "Zubehoer.mdb").string();
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 0;
        T::Wintergarten.reset();
        VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
        alt = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
        ASSERT_TRUE(Serialisierung::VorlageLaden(testsupport::programmOrdner("Vorlagen/Musterangebot.wiv").string()));
        ASSERT_EQ(fenster(), 4u);
        ASSERT_EQ(FeDiFunktionen::PositionenDesAngebots(T::IDAngebot).size(), 4u);
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        T::Wintergarten.reset();
        T::IDAngebot = 0;
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
    // The windows the current conservatory's facade elements hold.
    static std::size_t fenster()
    {
        std::size_t n = 0;
        for (const auto& s : T::Wintergarten->Segmente)
            for (const auto& f : s->Fassaden)
                for (const auto& e : f->Fassadenelemente) n += e->ID_Position != 0;
        return n;
    }
    // The program's own steps; beginnen is the window's part of the new conservatory.
    Neubeginn::Schritte schritte(std::function<void(CWintergarten&)> beginnen)
    {
        Neubeginn::Schritte s;
        s.NeuerVorgang = [] { FeDiFunktionen::NeuerVorgang(); };
        s.Beginnen = std::move(beginnen);
        s.Zurueckstellen = [this] { ablauf.push_back("zurückgestellt: " + std::to_string(T::Wintergarten->Segmente.Count()) + " Segmente"); };
        s.VorgangsdatenLoeschen = [](std::int32_t id) { FeDiFunktionen::VorgangsdatenLoeschen(id); };
        return s;
    }
    bool neu(const Neubeginn::Schritte& s)
    {
        return Neubeginn::Ausfuehren(s, [this](const TalvError& e) { ablauf.push_back("abgewiesen: " + e.description); });
    }
};

// The conservatory already emptied and begun anew when the build fails: the one worked on comes
// back whole, with its offer and every row of it, and the new offer leaves no trace. Before, the
// emptied conservatory took the old offer back, its four windows listed and priced with no
// window drawn.
TEST_F(NeuImProgramm, EinFehlerNachDemLeerenLaesstWintergartenUndAngebotWieSieWaren)
{
    const std::shared_ptr<CWintergarten> vorher = T::Wintergarten;
    const std::int32_t segmente = vorher->Segmente.Count();
    const std::string kunde = vorher->Kun_Name;
    const std::int32_t angebot = T::IDAngebot;
    std::int32_t neuesAngebot = 0;
    EXPECT_FALSE(neu(schritte([&](CWintergarten& wg) {
        neuesAngebot = T::IDAngebot;
        EXPECT_NE(&wg, vorher.get()) << "the new conservatory is a model of its own";
        EXPECT_EQ(T::Wintergarten.get(), &wg);
        wg.Kun_Name.clear();
        throw TalvError(TalvErrorNr::Allgemein, "Das erste Segment ließ sich nicht bauen.", "Test");
    })));
    ASSERT_NE(neuesAngebot, 0);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"zurückgestellt: " + std::to_string(segmente) + " Segmente",
                                                "abgewiesen: Das erste Segment ließ sich nicht bauen."}));
    EXPECT_TRUE(T::Wintergarten == vorher) << "the conservatory worked on";
    EXPECT_EQ(T::Wintergarten->Segmente.Count(), segmente);
    EXPECT_EQ(T::Wintergarten->Kun_Name, kunde);
    EXPECT_EQ(fenster(), 4u);
    EXPECT_EQ(T::IDAngebot, angebot);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, angebot);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u);
    EXPECT_FALSE(arbeitsangebotsstand::angebotDa(neuesAngebot)) << "the new offer is gone";
}

// Where the new offer cannot be made, nothing of the conservatory is touched; done, the new
// conservatory and offer are in place and the old offer is gone.
TEST_F(NeuImProgramm, OhneNeuesAngebotAendertSichNichtsUndSonstIstAllesNeu)
{
    const std::shared_ptr<CWintergarten> vorher = T::Wintergarten;
    const std::int32_t angebot = T::IDAngebot;
    auto abgelehnt = schritte([&](CWintergarten&) { ablauf.push_back("begonnen"); });
    abgelehnt.NeuerVorgang = [] {
        throw TalvError(TalvErrorNr::DatenbankBelegt, "Die Datenbank ist gesperrt.", "Test");
    };
    EXPECT_FALSE(neu(abgelehnt));
    EXPECT_EQ(ablauf, std::vector<std::string>{"abgewiesen: Die Datenbank ist gesperrt."});
    EXPECT_TRUE(T::Wintergarten == vorher);
    EXPECT_EQ(T::IDAngebot, angebot);
    EXPECT_EQ(fenster(), 4u);

    ablauf.clear();
    EXPECT_TRUE(neu(schritte([&](CWintergarten& wg) { ablauf.push_back("begonnen: " + std::to_string(wg.ID_Angebot)); })));
    EXPECT_TRUE(T::Wintergarten != vorher);
    EXPECT_NE(T::IDAngebot, angebot);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, T::IDAngebot);
    EXPECT_EQ(ablauf, std::vector<std::string>{"begonnen: " + std::to_string(T::IDAngebot)});
    EXPECT_FALSE(arbeitsangebotsstand::angebotDa(angebot)) << "the old offer went with it";
    EXPECT_TRUE(arbeitsangebotsstand::angebotDa(T::IDAngebot));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
