#pragma once
// Splits a planar polygon (convex or not) into triangles by ear clipping.
#include "platform/player/PlayerMath.h"

#include <array>
#include <cstdint>
#include <vector>

namespace o2c {

// The polygon's normal by Newell's method (not unit length; zero for a degenerate polygon).
Vec3 newellNormal(const std::vector<Vec3>& points);

// Triangles over the corner indices of points, in the polygon's own winding. Corners that repeat
// their neighbour are skipped; a polygon with less than three distinct corners gives none. A
// self-intersecting outline still gives triangles covering it (never a crash or endless loop).
std::vector<std::array<std::uint32_t, 3>> triangulate(const std::vector<Vec3>& points);

} // namespace o2c
