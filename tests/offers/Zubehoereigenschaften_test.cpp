// The accessory properties: the four price boxes against their bounds, the description, and a
// database that cannot take the change.
#include "AngebotsTestumgebung.h"

#include "core/Stringoperationen.h"
#include "offers/Zubehoereigenschaften.h"

namespace angebotstest {
namespace {

using Zubehoereigenschaften::Texte;

// Fixture aimed at the first accessory record. satz() reads that record back as one joined text,
// so a test can compare the whole record before and after a write.
class Zubehoereigenschaftentest : public AngebotsTest {
protected:
    void SetUp() override
    {
        AngebotsTest::SetUp();
        zubehoerdatenbankEinrichten();
        // min(ID) picks a record that exists. id stays 0 until SetUp has run, so satz() must not
        // be called before that.
        id = std::int32_t(zubehoer().queryValue("SELECT min(ID) FROM G_Zubehoer").toInt());
    }
    platform::db::Connection& zubehoer() { return *FeDiFunktionen::Verbindung(T::PfadZubehoer); }
    // Joins the description and the four prices with '|' in the order of the Texte boxes. A
    // refused write must leave this text exactly as it was.
    std::string satz()
    {
        return zubehoer()
            .queryValue("SELECT BezeichnungZ1 || '|' || PreisFix || '|' || AufschlagProzAufRasterpreis || '|' || "
                        "LfdmPreisM1 || '|' || QmPreisM1M2 FROM G_Zubehoer WHERE ID = ?",
                        {id})
            .toText();
    }
    std::int32_t id = 0;
};

TEST_F(Zubehoereigenschaftentest, PreiseInIhrenGrenzenBezeichnungNichtLeer)
{
    struct Fall {
        Texte texte;
        int feld;           // the box that is refused; -1 when written
        std::string satz;   // the record afterwards ("" when unchanged)
    };
    // The first price is accepted from -100 to 100000, and 100001 and -101 are refused. "12,5" is
    // taken as 12.5 and empty boxes are stored as 0.0, so the third case gives
    // "Rollladen|12.5|12.5|0.0|0.0".
    const Fall faelle[] = {
        {{"Rollladen", "100000", "1000", "1000", "10000"}, -1, "Rollladen|100000.0|1000.0|1000.0|10000.0"},
        {{"O'Neil", "-100", "-100", "-100", "-100"}, -1, "O'Neil|-100.0|-100.0|-100.0|-100.0"},
        {{"Rollladen", "12,5", "12.5", "", ""}, -1, "Rollladen|12.5|12.5|0.0|0.0"},
        {{"Rollladen", "100001", "0", "0", "0"}, 1, ""},
        {{"Rollladen", "-101", "0", "0", "0"}, 1, ""},
        {{"Rollladen", "0", "-100.5", "0", "0"}, 2, ""},
        {{"Rollladen", "0", "0", "1000.5", "0"}, 3, ""},
        {{"Rollladen", "0", "0", "0", "10001"}, 4, ""},
        {{"Rollladen", "0", "abc", "0", "12a"}, 2, ""}, // the first bad box is named, once
        {{"Rollladen", "1e9", "0", "0", "0"}, 1, ""},
        {{"", "0", "0", "0", "0"}, 0, ""},
        {{"  ", "0", "0", "0", "0"}, 0, ""},
    };
    // All cases share one record in order, so "unchanged" means as the last accepted case left it.
    // That is the third case, which is why Lesen afterwards sees "Rollladen" and 12.5.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.texte[0] + "/" + f.texte[1] + "/" + f.texte[2] + "/" + f.texte[3] + "/" + f.texte[4]);
        const std::string vorher = satz();
        const auto e = Zubehoereigenschaften::Schreiben(id, f.texte);
        EXPECT_EQ(e.feld, f.feld);
        EXPECT_EQ(e.geschrieben(), f.feld < 0) << e.meldung;
        EXPECT_EQ(satz(), f.satz.empty() ? vorher : f.satz);
        // Every refused price box carries the same message; only the description has its own.
        if (f.feld > 0) { EXPECT_EQ(e.meldung, "Ungültiger Wert"); }
        if (f.feld == 0) { EXPECT_EQ(e.meldung, "Bitte geben Sie eine Bezeichnung ein."); }
    }
    const auto gelesen = Zubehoereigenschaften::Lesen(id);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ((*gelesen)[0], "Rollladen");
    EXPECT_EQ(Stringoperationen::TextZuZahl((*gelesen)[1]), 12.5);
}

TEST_F(Zubehoereigenschaftentest, EinFehlenderSatzOderEineGeschuetzteDatenbankBleibtUnveraendert)
{
    const Texte texte{"Neu", "1", "2", "3", "4"};
    auto e = Zubehoereigenschaften::Schreiben(999999, texte);
    EXPECT_EQ(e.meldung, "Das Zubehör ist nicht mehr vorhanden.");
    EXPECT_FALSE(Zubehoereigenschaften::Lesen(999999));
    // The failed write and the failed read together leave exactly one message.
    EXPECT_EQ(meldungen, std::vector<std::string>{"Das Zubehör ist nicht mehr vorhanden."});

    const std::string vorher = satz();
    // Clearing the cache makes the next write open the file again under its new read-only
    // permission. The second clear keeps that read-only connection out of the steps that follow.
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::permissions(T::PfadZubehoer, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    e = Zubehoereigenschaften::Schreiben(id, texte);
    EXPECT_NE(e.meldung.find("schreibgeschützt"), std::string::npos) << e.meldung;
    EXPECT_EQ(satz(), vorher);
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::permissions(T::PfadZubehoer, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);

    // With the table gone the write fails inside the database, and the message must name the
    // table.
    zubehoer().execute("DROP TABLE G_Zubehoer");
    e = Zubehoereigenschaften::Schreiben(id, texte);
    EXPECT_NE(e.meldung.find("G_Zubehoer"), std::string::npos) << e.meldung;
}

} // namespace
} // namespace angebotstest
