// The defaults of a new conservatory held to the bounds a template keeps: a settings file with a
// number outside them must not start a conservatory that saves but does not open again.
#include "templates/Standardwerte.h"

#include "model/CWintergarten.h"
#include "support/TestSupport.h"
#include "templates/Vorlagenwerte.h"

#include <gtest/gtest.h>

TEST(Standardwerte, ANumberOutsideTheTemplatesBoundsIsRefusedLikeOneThatDoesNotConvert)
{
    testsupport::TempDir dir;
    const auto ini = dir / "talvenor.ini";
    testsupport::writeFile(ini, "[WinterGarten]\nTraufe_b=1e12\nGlasTransparenz_Dach=5\nStuetzen_b=0,1\n"
                                "BalkonTexturSkalierung=1e9\nRinnenVerschiebungNachUnten=-5\n"
                                "Traufe_h=100\n");
    CWintergarten wg;
    EXPECT_EQ(Standardwerte::Laden(wg, ini.string()),
              (std::vector<std::string>{"Traufe_b", "GlasTransparenz_Dach", "BalkonTexturSkalierung",
                                        "RinnenVerschiebungNachUnten"}));
    EXPECT_EQ(wg.Traufe_b, 0);
    EXPECT_EQ(wg.GlasTransparenzDach, 0);
    EXPECT_EQ(wg.BalkonTexturSkalierung, 4); // the missing key's value
    EXPECT_EQ(wg.Szenenwerte.RinnenVerschiebungNachUnten, 0);
    EXPECT_DOUBLE_EQ(wg.Stuetzen_b, 0.1);
    EXPECT_DOUBLE_EQ(wg.Traufe_h, 100); // the bound itself (metres)
    EXPECT_EQ(Vorlagenwerte::Wertefehler(wg), "");
}
