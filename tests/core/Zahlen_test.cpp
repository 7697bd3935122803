/*
 * Checks the number conversions: rounding to whole numbers, millimetres, dimension figures, tenths
 * of a millimetre and cents; reading text as a number or a boolean; and writing numbers as text.
 * Reading and writing follow a decimal kind, Punkt or Komma, which tracks the Qt default locale
 * unless it is fixed. DezimalArtFest fixes the kind for one scope. fehlerNummer turns a raised
 * TalvError into its number so that cases can compare it.
 */
#include "core/Zahlen.h"

#include "platform/common/TalvError.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Zahlen;

namespace {

// Fixes the locale kind for one test and returns to following the locale afterwards.
struct DezimalArtFest {
    explicit DezimalArtFest(DezimalArt art) { SetzeDezimalArt(art); }
    // The destructor hands the kind back to the locale, not to a kind fixed earlier, so an inner
    // object does not restore the outer one.
    ~DezimalArtFest() { DezimalArtVomSystem(); }
};

// Returns the number of the TalvError that f raises, or 0 when f returns normally; any other
// exception passes through to the test.
template <typename F>
std::int64_t fehlerNummer(F&& f)
{
    try {
        f();
    } catch (const TalvError& e) {
        return e.number;
    }
    return 0;
}

} // namespace

TEST(Zahlen, WholeNumbersRoundHalvesToEven)
{
    // Halves go to the even neighbour on both signs: 2.5 gives 2 and 3.5 gives 4. The lowest case
    // is written -2147483647 - 1 because the literal 2147483648 does not fit an int. -2147483648.5
    // rounds to that even value and so stays in range.
    const std::pair<double, std::int32_t> faelle[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},  {3.5, 4},  {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-1.6, -2}, {7.0, 7}, {2147483647.0, 2147483647},
        {-2147483648.5, -2147483647 - 1}};
    for (auto [wert, erwartet] : faelle) EXPECT_EQ(CLng(wert), erwartet) << wert;
}

TEST(Zahlen, WholeNumberOutsideItsRangeIsOverflow)
{
    // 2147483647.5 rounds to the even 2147483648, one past the largest int32, so it overflows.
    // Values beyond the range, NaN and infinity overflow as well.
    for (double w : {2147483647.5, -2147483649.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
        EXPECT_EQ(fehlerNummer([&] { CLng(w); }), TalvErrorNr::Ueberlauf) << w;
}

// A length shows one number however it was computed: 1.7065 m as the difference of two
// coordinates (1.7065000000000001) or widened from single precision reads 1707 like 1.7065; a half
// millimetre goes away from zero, as amounts do.
TEST(Zahlen, ShownMillimetresIgnoreTheNoiseOfTheArithmetic)
{
    // The value is metres times 1000, with halves rounded away from zero. For example, 0.0625 m is
    // 62.5 mm and shows 63, -0.0025 shows -3, and 0.000494 is 0.494 mm and shows 0.
    const std::pair<double, std::int32_t> faelle[] = {
        {1.7065, 1707},       {1.9065 - 0.2, 1707},     {static_cast<double>(1.7065f), 1707},
        {1.7075, 1708},       {1.70651, 1707},          {1.70649, 1706},
        {0.0625, 63},         {0.1875, 188},            {-0.0025, -3},
        {10.0005, 10001},     {static_cast<double>(10.0015f), 10002}, {1.2345, 1235},
        {0.0125, 13},         {3.2345, 3235},           {-0.0005, -1},
        {0.000494, 0},        {-0.000494, 0},           {0, 0}};
    for (auto [meter, mm] : faelle) EXPECT_EQ(Millimeter(meter), mm) << meter;
}

// A dimension line states its own length alone, a half to the even millimetre, where Millimeter
// takes it away from zero; the noise of the arithmetic decides nothing either way.
TEST(Zahlen, DimensionNumbersRoundAloneHalvesToEven)
{
    // Masszahl sends an exact half to the even millimetre. For 0.0625 m it gives 62 where
    // Millimeter gives 63, and for 0.0005 it gives 0 against 1. Values just off the half, such as
    // 1.70651, agree in both. NaN raises Ueberlauf.
    const struct {
        double meter;
        std::int32_t teil, gezeigt; // Masszahl, Millimeter
    } faelle[] = {
        {0.0625, 62, 63},      {0.1875, 188, 188},   {0.8125 / 4, 203, 203}, {1.0 / 7, 143, 143},
        {0.0025, 2, 3},        {0.0015, 2, 2},       {0.0005, 0, 1},         {2.0005, 2000, 2001},
        {1.9065 - 0.2, 1706, 1707},                  {static_cast<double>(1.7065f), 1706, 1707},
        {1.70651, 1707, 1707}, {1.70649, 1706, 1706}, {0.000494, 0, 0},      {0, 0, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Masszahl(f.meter), f.teil) << f.meter;
        EXPECT_EQ(Millimeter(f.meter), f.gezeigt) << f.meter;
    }
    EXPECT_EQ(fehlerNummer([] { Masszahl(std::numeric_limits<double>::quiet_NaN()); }), TalvErrorNr::Ueberlauf);
}

// A stored size or amount is the decimal a reader sees, not the noise of single precision or of
// a product: it prints back as that decimal, and halves go away from zero as shown figures do.
TEST(Zahlen, StoredSizesAndAmountsHoldTheirDecimalsOnly)
{
    // Zehntelmillimeter keeps one decimal and Centbetrag two: 1261.2766 becomes 1261.3 and
    // 256.6698 becomes 256.67. Noise left by single precision or by a product, as in
    // 940.0000000000001, disappears.
    const struct {
        double wert;
        double (*runden)(double);
        const char* text;
    } faelle[] = {
        {static_cast<double>(1.85f) * 1000, Zehntelmillimeter, "1850"},
        {static_cast<double>(2.88f) * 1000 + 0.0000911028, Zehntelmillimeter, "2880"},
        {1261.27664850113, Zehntelmillimeter, "1261.3"},
        {940.0000000000001, Zehntelmillimeter, "940"},
        {static_cast<double>(1.23455f) * 1000, Zehntelmillimeter, "1234.6"},
        {-0.04, Zehntelmillimeter, "0"},
        {976.720003461906, Centbetrag, "976.72"},
        {1252.58000073957, Centbetrag, "1252.58"},
        {256.66979796998055, Centbetrag, "256.67"},
        {41.800000000000004, Centbetrag, "41.8"},
        {3072.2000000000003, Centbetrag, "3072.2"},
        {10.005, Centbetrag, "10.01"},
        {-10.005, Centbetrag, "-10.01"},
        {0.1 * 3, Centbetrag, "0.3"},
    };
    // Punkt is fixed so the expected texts hold under any locale.
    const DezimalArtFest punkt(DezimalArt::Punkt);
    for (const auto& f : faelle) EXPECT_EQ(ZahlAlsText(f.runden(f.wert)), f.text) << f.wert;
    // A tiny negative amount rounds to a zero without sign, while NaN and infinity come back
    // unchanged.
    EXPECT_EQ(std::signbit(Centbetrag(-0.001)), false);
    EXPECT_TRUE(std::isnan(Centbetrag(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(Zehntelmillimeter(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

// Int rounds down and Fix rounds towards zero, so they differ only for negative values with a
// fraction.
TEST(Zahlen, IntFloorsFixTruncates)
{
    EXPECT_EQ(Int(-1.5), -2.0);
    EXPECT_EQ(Fix(-1.5), -1.0);
    EXPECT_EQ(Int(-2.0), -2.0);
    EXPECT_EQ(Fix(-2.0), -2.0);
    EXPECT_EQ(Int(1.9), 1.0);
    EXPECT_EQ(Fix(1.9), 1.0);
}

TEST(Zahlen, ValReadsTheLeadingNumberWithAPointInEitherKind)
{
    // Val reads the longest number at the start and takes a point as the mark in either kind.
    // "3,5" stops at the comma and gives 3, "1.2.3" gives 1.2 and "1e" gives 1. Text with no
    // leading number, including "- 5" with a blank after the sign, gives 0.
    const std::pair<const char*, double> faelle[] = {
        {"12abc", 12},  {"  3.5x", 3.5}, {"?", 0},     {"-", 0},    {"", 0},      {"abc", 0},
        {"-4.25", -4.25}, {"+7", 7},     {"\t8", 8},    {".5", 0.5}, {"3,5", 3},   {"1e3", 1000},
        {"2E-1x", 0.2}, {"1e", 1},       {"1.2.3", 1.2}, {"- 5", 0}};
    for (DezimalArt art : {DezimalArt::Punkt, DezimalArt::Komma}) {
        DezimalArtFest fest(art);
        for (auto [text, erwartet] : faelle) EXPECT_DOUBLE_EQ(Val(text), erwartet) << text;
    }
}

TEST(Zahlen, CDblReadsTheSeparatorOfTheCurrentKind)
{
    struct Fall { DezimalArt art; const char* text; double erwartet; };
    // CDbl accepts surrounding blanks, a sign, a leading or trailing mark, and an exponent.
    // "1e-400" is too small for a double and reads 0.
    const Fall faelle[] = {
        {DezimalArt::Punkt, " -3.5 ", -3.5}, {DezimalArt::Punkt, "+2", 2}, {DezimalArt::Punkt, "5.", 5},
        {DezimalArt::Punkt, "1.5e3", 1500},  {DezimalArt::Punkt, ".25", 0.25},
        {DezimalArt::Komma, "3,5", 3.5},     {DezimalArt::Komma, " -0,25\t", -0.25},
        {DezimalArt::Komma, "1,5E3", 1500},  {DezimalArt::Komma, "1e-400", 0}};
    for (const Fall& f : faelle) {
        DezimalArtFest fest(f.art);
        EXPECT_DOUBLE_EQ(CDbl(f.text), f.erwartet) << f.text;
        EXPECT_EQ(AlsZahl(f.text), std::optional<double>(f.erwartet)) << f.text; // the test that does not raise
    }
}

TEST(Zahlen, CDblRefusesTextsThatAreNoNumber)
{
    struct Fall { DezimalArt art; const char* text; std::int64_t nummer; };
    // Leftover text, the other kind's mark, empty text and the words inf and nan are
    // Typunvertraeglich. Only a value too large for a double, such as "1e400", is Ueberlauf.
    // AlsZahl gives nullopt for each of these instead of raising.
    const Fall faelle[] = {
        {DezimalArt::Punkt, "3,5", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Komma, "3.5", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "abc", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "1.2.3", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "12abc", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "-", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "inf", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "nan", TalvErrorNr::Typunvertraeglich},
        {DezimalArt::Punkt, "1e400", TalvErrorNr::Ueberlauf}};
    for (const Fall& f : faelle) {
        DezimalArtFest fest(f.art);
        EXPECT_EQ(fehlerNummer([&] { CDbl(f.text); }), f.nummer) << f.text;
        EXPECT_EQ(AlsZahl(f.text), std::nullopt) << f.text;
    }
}

// A typed number is read as a reader of the kind reads it, or refused; never as another number.
TEST(Zahlen, TypedNumbersReadAsTheirReaderReadsThem)
{
    constexpr auto K = DezimalArt::Komma, P = DezimalArt::Punkt;
    struct Fall { DezimalArt art; const char* text; std::optional<std::string> normal; };
    // In Komma kind a point followed by a group of three digits is thousands grouping and is
    // dropped, so "12.000" becomes "12000". "12.0000" and "0.125" keep the point as the decimal
    // mark, and "12.5" turns it into a comma. Groups that do not fit, mixed marks, blanks inside
    // the number and an exponent beside the other kind's mark give nullopt. Punkt kind treats the
    // comma the same way.
    const Fall faelle[] = {
        {K, "12.000", "12000"},      {K, "10.500", "10500"},     {K, "15.000", "15000"},
        {K, "12,5", "12,5"},         {K, "12.5", "12,5"},        {K, "1.2.3", std::nullopt},
        {K, "12abc", std::nullopt},  {K, " 12 ", "12"},          {K, "1.234.567", "1234567"},
        {K, "-1.234,5", "-1234,5"},  {K, "0.125", "0,125"},      {K, "12.0000", "12,0000"},
        {K, "1.23,4", std::nullopt}, {K, "1,234.5", std::nullopt}, {K, "1,2,3", std::nullopt},
        {K, "12 000", std::nullopt}, {K, "1,5E3", "1,5E3"},       {K, "", std::nullopt},
        {P, "12,000", "12000"},      {P, "12.000", "12.000"},    {P, "12,5", "12.5"},
        {P, "1,234.5", "1234.5"},    {P, "1.2.3", std::nullopt}, {P, " 12 ", "12"},
        {K, "1.234e3", std::nullopt}, {K, "1.000E2", std::nullopt}, {K, "1.234,5e1", std::nullopt},
        {K, "1.5e3", std::nullopt},  {K, "12e3", "12e3"},        {K, " ", std::nullopt},
        {P, "1,234e3", std::nullopt}, {P, "1,000E2", std::nullopt}, {P, "1,234.5e1", std::nullopt},
        {P, "1.5e3", "1.5e3"}};
    for (const Fall& f : faelle) {
        DezimalArtFest fest(f.art);
        EXPECT_EQ(EingabeNormalform(f.text), f.normal) << f.text;
    }
}

TEST(Zahlen, CBoolTakesWordsAndNumbers)
{
    // Komma is fixed, so "0,5" reads as a number and "0.5" does not.
    DezimalArtFest fest(DezimalArt::Komma);
    // "True" in any mix of case, "Wahr", "FALSCH" and a padded "false" are read as words. A number
    // counts as true unless it is zero.
    const std::pair<const char*, bool> faelle[] = {
        {"True", true},  {"tRUE", true},  {"Wahr", true},   {"FALSCH", false}, {" false ", false},
        {"1", true},     {"0", false},    {"-1", true},     {"0,0", false},    {"0,5", true}};
    for (auto [text, erwartet] : faelle) EXPECT_EQ(CBool(text), erwartet) << text;
    // Words outside that set, including "ja" and "yes", and empty text raise Typunvertraeglich.
    for (const char* text : {"?", "ja", "", "yes", "0.5"})
        EXPECT_EQ(fehlerNummer([&] { CBool(text); }), TalvErrorNr::Typunvertraeglich) << text;
}

TEST(Zahlen, FixedDecimalsRoundHalfAwayOnTheDecimalValue)
{
    struct Fall { double wert; int stellen; const char* erwartet; };
    // Rounding works on the decimal the value is written as, so 1.005 gives 1.01 and 0.125 gives
    // 0.13. A result that rounds to zero drops its minus sign, and NaN prints as zero.
    const Fall faelle[] = {
        {2.5, 0, "3"},         {-2.5, 0, "-3"},    {0.5, 0, "1"},        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},    {-0.001, 2, "0.00"}, {999.995, 2, "1000.00"}, {1234567.891, 2, "1234567.89"},
        {1e-20, 3, "0.000"},   {0, 3, "0.000"},    {0.04, 1, "0.0"},     {0.05, 1, "0.1"},
        {1e20, 0, "100000000000000000000"}, {std::nan(""), 2, "0.00"}};
    for (const Fall& f : faelle) EXPECT_EQ(FormatFest(f.wert, f.stellen, '.'), f.erwartet) << f.wert;
}

TEST(Zahlen, PatternOutputUsesTheKindsSeparatorAndSinglePrecision)
{
    {
        DezimalArtFest fest(DezimalArt::Punkt);
        EXPECT_EQ(FormatMuster(1.005f, 2), "1.01"); // the single 1.00499999523 read as 1.005
        // A double argument also rounds its half away from zero: 2.675 gives 2.68.
        EXPECT_EQ(FormatMuster(2.675, 2), "2.68");
    }
    DezimalArtFest fest(DezimalArt::Komma);
    EXPECT_EQ(FormatMuster(1.005f, 2), "1,01");
    EXPECT_EQ(FormatMuster(1234.5, 1), "1234,5");
}

TEST(Zahlen, ShortestTextKeepsTheDigitsOfItsPrecision)
{
    DezimalArtFest fest(DezimalArt::Komma);
    struct Fall { double wert; const char* erwartet; };
    // Doubles print with up to 15 significant digits and no trailing zeros, so 0.1 + 0.2 prints
    // 0,3. 0.3f widened to a double shows the noise of its single value. 1e15 and 1.5e-5 switch to
    // an exponent of at least two digits, while 123456789012345 and 0.0001 do not.
    const Fall doppelt[] = {
        {1648.48639570173196, "1648,48639570173"}, {0.1 + 0.2, "0,3"}, {3000, "3000"}, {-0.0, "0"},
        {-2.5, "-2,5"}, {1e15, "1E+15"}, {123456789012345, "123456789012345"}, {1.5e-5, "1,5E-05"},
        {0.0001, "0,0001"}, {0.3f, "0,300000011920929"}};
    for (const Fall& f : doppelt) EXPECT_EQ(ZahlAlsText(f.wert), f.erwartet) << f.wert;
    struct FallEinfach { float wert; const char* erwartet; };
    // A float prints with the fewer digits of single precision, so 0.3f and 0.1f * 3.0f both print
    // 0,3. 1e7f already takes an exponent while 1234567 does not.
    const FallEinfach einfach[] = {
        {0.3f, "0,3"}, {0.24f, "0,24"}, {-10.0f, "-10"}, {1e7f, "1E+07"}, {1234567.0f, "1234567"},
        {0.1f * 3.0f, "0,3"}};
    for (const FallEinfach& f : einfach) EXPECT_EQ(ZahlAlsText(f.wert), f.erwartet) << f.wert;
    // A second fixed kind in the same scope overrides the first until the end of the test.
    DezimalArtFest punkt(DezimalArt::Punkt);
    EXPECT_EQ(ZahlAlsText(2.5), "2.5");
}

TEST(Zahlen, GermanOutputGroupsThousands)
{
    // Points group thousands and a comma marks decimals. Rounding can add a group: 999.5 at no
    // places gives 1.000.
    EXPECT_EQ(FormatDeutsch(1234.5, 2), "1.234,50");
    EXPECT_EQ(FormatDeutsch(-1234567.891, 2), "-1.234.567,89");
    EXPECT_EQ(FormatDeutsch(999.5, 0), "1.000");
    EXPECT_EQ(FormatDeutsch(123456, 1), "123.456,0");
    EXPECT_EQ(FormatDeutsch(12, 0), "12");
}

TEST(Zahlen, AmountsGroupThousandsInTheCurrentKind)
{
    const struct {
        DezimalArt art;
        double wert;
        const char* text;
    } faelle[] = {
        {DezimalArt::Komma, 1234.5, "1.234,50"}, {DezimalArt::Komma, -1234567.891, "-1.234.567,89"},
        {DezimalArt::Komma, 0.005, "0,01"},      {DezimalArt::Komma, -0.001, "0,00"},
        {DezimalArt::Punkt, 1234.5, "1,234.50"}, {DezimalArt::Punkt, 999.999, "1,000.00"},
    };
    for (const auto& f : faelle) {
        DezimalArtFest fest(f.art);
        EXPECT_EQ(FormatBetrag(f.wert), f.text) << f.wert;
    }
}

TEST(Zahlen, KindFollowsTheLocaleUnlessFixed)
{
    // The default locale is saved and put back at the end, because the kind in every later test
    // follows it.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(AktuelleDezimalArt(), DezimalArt::Komma);
    EXPECT_EQ(Dezimalzeichen(), ',');
    {
        DezimalArtFest fest(DezimalArt::Punkt);
        EXPECT_EQ(AktuelleDezimalArt(), DezimalArt::Punkt);
    }
    EXPECT_EQ(AktuelleDezimalArt(), DezimalArt::Komma);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(AktuelleDezimalArt(), DezimalArt::Punkt);
    QLocale::setDefault(vorher);
}

TEST(Zahlen, ProgramPi)
{
    // Exact comparison: the constant must keep this very double.
    EXPECT_EQ(PI_PROGRAMM, 3.14159275180032);
    EXPECT_NE(PI_PROGRAMM, M_PI); // the program's own value, not the exact one
}
