// The demo template with an offer, as the program folder holds it: it opens with its customer,
// its four windows sit in the front facades, and the offer taken over lists them priced, with
// their accessories and the offer's total. The program folder's databases are copied into the
// test's folder first, since opening a template writes a new working offer.
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace T = TALVDeklarationen;
namespace fs = std::filesystem;
using platform::db::Value;

struct Musterangebot : ::testing::Test {
    testsupport::TempDir ordner;
    std::vector<std::string> meldungen;
    Meldung::Handler alt;
    std::string vorlage = testsupport::programmOrdner("Vorlagen/Musterangebot.wiv").string();

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(vorlage)) << vorlage;
        for (const char* db : {"Auftragsdaten.mdb", "talv-unterbau.mdb", "Zubehoer.mdb"})
            fs::copy_file(testsupport::programmOrdner("Data") / db, ordner / db);
        T::DatenPfad = ordner.str() + "/";
        T::PfadAuftragsdaten = (ordner / "Auftragsdaten.mdb").string();
        T::PfadUnterbau = (ordner / "talv-unterbau.mdb").string();
        T::PfadZubehoer = (ordner / "Zubehoer.mdb").string();
        T::Vorgangsart = "Angebote";
        VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
        alt = Meldung::SetzeHandler([this](const std::string& text, const std::string&, Meldung::Art) {
            meldungen.push_back(text);
        });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
    platform::db::Connection& auftrag() { return *FeDiFunktionen::Verbindung(T::PfadAuftragsdaten); }
};

TEST_F(Musterangebot, OpensWithItsCustomerAndPricedWindowsInTheFrontFacades)
{
    std::string fehler;
    const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage, &fehler);
    ASSERT_TRUE(kopf) << fehler;
    ASSERT_TRUE(kopf->ID_Angebot && *kopf->ID_Angebot > 0);
    EXPECT_EQ(kopf->Kun_Name, "Beispielmann");
    EXPECT_EQ(kopf->Kun_Anrede, "Herr");
    EXPECT_EQ(kopf->Angebotsdatum, "01.12.2026") << "an offer the customer reads is dated";

    ASSERT_TRUE(Serialisierung::VorlageLaden(vorlage)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    // The working offer is a copy of the template's, which stays as it was.
    ASSERT_GT(T::IDAngebot, 0);
    EXPECT_NE(T::IDAngebot, *kopf->ID_Angebot);

    const std::string an = "An" + std::to_string(T::IDAngebot);
    std::set<std::int32_t> positionen;
    for (auto rs = auftrag().query("SELECT ID, PreisDerEinzelposition FROM " + an + "Positionen"); !rs.eof(); rs.moveNext()) {
        positionen.insert(std::int32_t(rs.value(0).toInt()));
        EXPECT_GT(rs.value(1).toDouble(), 0) << "Position " << rs.value(0).toInt();
    }
    EXPECT_EQ(positionen.size(), 4u);
    EXPECT_GT(auftrag().queryValue("SELECT COUNT(*) FROM " + an + "Zubehoer").toInt(), 0);
    // The template's own offer carries the total of what it lists.
    EXPECT_GT(auftrag().queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(*kopf->ID_Angebot)}).toDouble(), 0);

    // Each window sits in an element of a front facade and is one of the offer's positions.
    std::set<std::int32_t> eingebaut;
    for (const auto& s : T::Wintergarten->Segmente) {
        const auto vorne = s->GetErsteFassade(false);
        ASSERT_TRUE(vorne);
        for (const auto& e : vorne->Fassadenelemente)
            if (e->ID_Position > 0) eingebaut.insert(e->ID_Position);
    }
    EXPECT_EQ(eingebaut, positionen);
}

} // namespace
