// Saving a template writes only bytes the program opens again: a model whose file the reader would
// refuse is not written, the message names what to change, the old file and the offers stay.
#include "VorlagenTestumgebung.h"

#include "support/TestSupport.h"

#include <filesystem>

namespace {

// The offers of the saves: each copy gets the next number; the deleted ones are recorded.
struct Angebote : VorlagenAngebote {
    std::int32_t naechste = 77;
    std::vector<std::int32_t> kopien, geloescht;
    std::int32_t KopieFuerVorlage(std::int32_t) override { return kopien.emplace_back(naechste++); }
    void VorgangsdatenLoeschen(std::int32_t id) override { geloescht.push_back(id); }
};

class Speichern : public VorlagenTest {
protected:
    testsupport::TempDir ordner;
    std::shared_ptr<Angebote> angebote = std::make_shared<Angebote>();

    void SetUp() override
    {
        VorlagenTest::SetUp();
        VorlagenAngebote::Setzen(angebote);
    }
};

// A template whose free facade had one of its three points on a segment removed before saving
// opens with the point left out. Saved as it stands, its file would be refused by the next open;
// the save refuses it instead, names the facade and what to do, and leaves the file and the
// offers as they were. Without the free facade it saves and opens again.
TEST_F(Speichern, FreieFassadeMitZuWenigenPunktenWirdNichtGespeichert)
{
    auto& wg = *TALVDeklarationen::Wintergarten;
    for (int i = 0; i < 4; ++i) wg.Segmente.Add()->TALV = &wg;
    auto frei = wg.Segmente.Item(4);
    frei->Bezeichnung = "Freie Fassade";
    auto f = frei->Fassaden.Add();
    f->Segment = frei;
    for (std::int32_t i : {1, 2, 3})
        f->Knoten.insert(f->Knoten.end(), {std::int32_t{i}, i, i, SegmentRef(wg.Segmente.Item(i)), true, 0.0, 0.0, 0.0});
    wg.Segmente.Entfernen(3);
    const auto pfad = (ordner / "Frei.wiv").string();
    testsupport::writeFile(pfad, Serialisierung::VorlageBytes(wg, 0));
    ASSERT_TRUE(Serialisierung::VorlageLaden(pfad));
    ASSERT_EQ(meldungen.size(), 1u); // the points left out
    const std::string alt = testsupport::readFile(pfad);

    meldungen.clear();
    EXPECT_FALSE(Serialisierung::VorlageSpeichern(pfad));
    EXPECT_TRUE(testsupport::readFile(pfad) == alt) << "the old file changed";
    EXPECT_EQ(angebote->geloescht, angebote->kopien);
    ASSERT_EQ(meldungen.size(), 1u);
    const std::string& text = meldungen[0].text;
    for (const std::string& teil : std::vector<std::string>{
             "\"Frei.wiv\"", "\"" + ordner.path().string() + "\"",
          "Segment 3 (\"Freie Fassade\"), Fassade 1: Eine freie Fassade braucht mindestens 3 Punkte.",
             "Löschen Sie dieses Segment"})
        EXPECT_NE(text.find(teil), std::string::npos) << teil << "\n" << text;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.path()), std::filesystem::directory_iterator{}), 1);

    TALVDeklarationen::Wintergarten->Segmente.Entfernen(3);
    meldungen.clear();
    ASSERT_TRUE(Serialisierung::VorlageSpeichern(pfad)) << (meldungen.empty() ? "" : meldungen[0].text);
    EXPECT_TRUE(meldungen.empty());
    ASSERT_TRUE(Serialisierung::VorlageLaden(pfad));
    EXPECT_EQ(TALVDeklarationen::Wintergarten->Segmente.Count(), 2);
}

// A refused save names the folder as the user finds it: below the program folder by its path from
// there ("Vorlagen/Kunden"), anywhere else whole.
TEST_F(Speichern, DerOrdnerEinerAbgelehntenVorlageHeisstVomProgrammordnerAus)
{
    testsupport::TempDir programm;
    TALVDeklarationen::ProgrammPfad = programm.str() + "/";
    const struct {
        std::string datei, ordner;
    } faelle[] = {
        {(programm / "Vorlagen" / "Kunden" / "A.wiv").string(), "Vorlagen/Kunden"},
        {(programm / "Vorlagen" / "A.wiv").string(), "Vorlagen"},
        {(ordner / "A.wiv").string(), ordner.path().string()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Serialisierung::SpeicherfehlerMeldung(f.datei, "Grund."),
                  "Die Vorlage \"A.wiv\" konnte nicht im Ordner \"" + f.ordner + "\" gespeichert werden: Grund.");
}

} // namespace
