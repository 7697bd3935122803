#pragma once
// Small builders for point lists in the geometry tests.
#include "geometry/ColPunkt.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

// Table cases print as their name, so test names and failures read "…/Quadrat", not bytes.
template <class Fall>
    requires requires(const Fall& f) { f.name; }
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

namespace geotest {

struct P {
    double x = 0;
    double y = 0;
    double z = 0;
    double u = 0;
};

inline ColPunkt liste(std::initializer_list<P> punkte)
{
    ColPunkt l;
    for (const P& p : punkte)
        l.Add(p.x, p.y, p.z)->U = p.u;
    return l;
}

// Compares X and Y (and Z when given) of every point within the tolerance.
inline void erwartePunkte(const ColPunkt& ist, std::initializer_list<P> soll, double tol = 1e-6)
{
    ASSERT_EQ(ist.Count(), static_cast<int>(soll.size()));
    int i = 1;
    for (const P& p : soll) {
        SCOPED_TRACE(testing::Message() << "Punkt " << i);
        EXPECT_NEAR(ist.Item(i)->X, p.x, tol);
        EXPECT_NEAR(ist.Item(i)->Y, p.y, tol);
        EXPECT_NEAR(ist.Item(i)->Z, p.z, tol);
        ++i;
    }
}

} // namespace geotest
