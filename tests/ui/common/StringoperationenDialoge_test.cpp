/*
 * Runs every case of the shared range-check table through both variants with no control, each
 * under the case's decimal kind. The system's kind is restored at the end.
 */
#include "ui/common/StringoperationenDialoge.h"

#include "core/EingabePruefenFaelle.h"
#include "core/Zahlen.h"

#include <gtest/gtest.h>

TEST(StringoperationenDialoge, RangeCheckWithNoControlGivesNormalFormOrX)
{
    for (const EingabePruefenFall& f : EingabePruefenFaelle()) {
        Zahlen::SetzeDezimalArt(f.art);
        EXPECT_EQ(Stringoperationen::EingabePruefen(f.text, f.min, f.max, nullptr), f.erwartet) << f.text;
        EXPECT_EQ(Stringoperationen::EingabePruefenApi(f.text, f.min, f.max, nullptr), f.erwartet) << f.text;
    }
    Zahlen::DezimalArtVomSystem();
}
