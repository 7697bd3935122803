// "Nemetschek XML (.xml)" over a new conservatory: the file in the program folder and the two
// numbers, or the failure with no numbers; the capture is off afterwards either way.
#include "HauptMenueTestumgebung.h"

#include "support/TestSupport.h"
#include "templates/PolygonExport.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class XmlExport : public HauptMenueSzene {
protected:
    testsupport::TempDir ordner;
    void SetUp() override
    {
        HauptMenueSzene::SetUp();
        TALVDeklarationen::ProgrammPfad = ordner.str();
    }
};

} // namespace

TEST_F(XmlExport, WritesTheFileAndShowsCoordinatesAndRings)
{
    Befehle().XmlExportieren();
    ASSERT_EQ(meldungen.size(), 2u) << (meldungen.empty() ? "" : meldungen[0]);
    const long long koordinaten = std::stoll(meldungen[0].substr(1));
    const long long ringe = std::stoll(meldungen[1].substr(1));
    EXPECT_GT(ringe, 0);
    EXPECT_GT(koordinaten, 3 * ringe);
    EXPECT_EQ(koordinaten % 3, 0);
    EXPECT_GT(fs::file_size(ordner / PolygonExport::Dateiname), 1000u);
    EXPECT_FALSE(Szene().ExportAufzeichnen);
    // A later rebuild does not grow the store.
    const auto vorher = Szene().ExportPunktIndex;
    wg->Aktualisieren();
    EXPECT_EQ(Szene().ExportPunktIndex, vorher);
}

TEST_F(XmlExport, AFolderThatCannotBeWrittenShowsTheFailureAndNoNumbers)
{
    TALVDeklarationen::ProgrammPfad = (ordner / "fehlt").string() + "/";
    Befehle().XmlExportieren();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Fehler beim Speichern."), std::string::npos) << meldungen[0];
    EXPECT_FALSE(Szene().ExportAufzeichnen);
}
