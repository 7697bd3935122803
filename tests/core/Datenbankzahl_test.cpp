// The one rule for a number from a database value: blank, bad text and values that are not
// finite are never numbers, whole numbers stay within 32 bits, catalogue values within their range.
#include "core/Datenbankzahl.h"

#include <gtest/gtest.h>

#include <limits>

using platform::db::Value;
using A = Datenbankzahl::Art;

namespace {

TEST(Datenbankzahl, JederWertNachEinerRegel)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        Value wert;
        A lesen, ganz, katalog; // Lesen, GanzLesen, KatalogwertLesen(not negative)
        double zahl;            // what Lesen gives
    } faelle[] = {
        {Value(), A::Leer, A::Leer, A::Leer, 0},
        {Value::null(), A::Leer, A::Leer, A::Leer, 0},
        {Value("  "), A::Leer, A::Leer, A::Leer, 0},
        {Value("2,5"), A::Zahl, A::Zahl, A::Zahl, 2.5},
        {Value(" 2.5 "), A::Zahl, A::Zahl, A::Zahl, 2.5},
        {Value("abc"), A::KeineZahl, A::KeineZahl, A::KeineZahl, 0},
        {Value("inf"), A::KeineZahl, A::KeineZahl, A::KeineZahl, 0},
        {Value::blob("1"), A::KeineZahl, A::KeineZahl, A::KeineZahl, 0},
        {Value(inf), A::NichtEndlich, A::NichtEndlich, A::NichtEndlich, 0},
        {Value(-inf), A::NichtEndlich, A::NichtEndlich, A::NichtEndlich, 0},
        {Value(std::numeric_limits<double>::quiet_NaN()), A::NichtEndlich, A::NichtEndlich, A::NichtEndlich, 0},
        {Value(-5.0), A::Zahl, A::Zahl, A::Negativ, -5},
        {Value(2147483647.0), A::Zahl, A::Zahl, A::Zahl, 2147483647.0},
        {Value(-2147483648.0), A::Zahl, A::Zahl, A::ZuGross, -2147483648.0},
        {Value(2147483647.5), A::Zahl, A::ZuGross, A::ZuGross, 2147483647.5},
        {Value(1e12), A::Zahl, A::ZuGross, A::ZuGross, 1e12},
        {Value(std::int64_t(1) << 40), A::Zahl, A::ZuGross, A::ZuGross, double(std::int64_t(1) << 40)},
    };
    for (const auto& f : faelle) {
        const auto b = Datenbankzahl::Lesen(f.wert);
        EXPECT_EQ(b.art, f.lesen) << f.wert.toText();
        EXPECT_EQ(b.zahl, f.zahl) << f.wert.toText();
        EXPECT_EQ(Datenbankzahl::GanzLesen(f.wert).art, f.ganz) << f.wert.toText();
        EXPECT_EQ(Datenbankzahl::KatalogwertLesen(f.wert, true).art, f.katalog) << f.wert.toText();
        EXPECT_EQ(Datenbankzahl::Zahl(f.wert).has_value(), f.lesen == A::Zahl) << f.wert.toText();
    }
    // Whole numbers round halves to even; a quantity stays within the largest one.
    EXPECT_EQ(Datenbankzahl::Ganzzahl(Value(2.5)), 2);
    EXPECT_EQ(Datenbankzahl::Ganzzahl(Value("3,5")), 4);
    EXPECT_EQ(Datenbankzahl::AnzahlLesen(Value(Datenbankzahl::HoechsteAnzahl)).art, A::Zahl);
    EXPECT_EQ(Datenbankzahl::AnzahlLesen(Value(1e9)).art, A::ZuGross);
    EXPECT_EQ(Datenbankzahl::Grund(A::NichtEndlich), "ist keine endliche Zahl");
}

} // namespace
