/*
 * Splits a polygon given as 3D points into triangles of corner indices. The entry point first
 * tries a fast path for triangles and strictly convex quads. Otherwise it drops repeated
 * neighbours, takes the Newell normal, and projects the corners onto the coordinate plane that
 * most faces it. It then clips ears in 2D, with the sign of the projected area deciding which turn
 * counts as convex. Tolerances scale with the bounding box: 1e-9 of its largest side for
 * distances, and its square times 1e-12 for cross products and the normal's length.
 */
#include "platform/player/Triangulation.h"

#include <algorithm>
#include <cmath>

namespace o2c {

// Sums, over each edge a→b (the last wrapping to the first), the edge's terms on the three
// coordinate planes; the result is twice the vector area. Example: the unit square
// (0,0,0),(1,0,0),(1,1,0),(0,1,0) gives (0,0,2), all from the edge (1,1)→(0,1). An empty list
// gives zero.
Vec3 newellNormal(const std::vector<Vec3>& points)
{
    Vec3 n;
    std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

namespace {

struct P2 {
    double a, b;
};

// Twice the signed area of (o, p, q): positive when o→p→q turns counter-clockwise in the (a, b)
// plane.
double cross(const P2& o, const P2& p, const P2& q)
{
    return (p.a - o.a) * (q.b - o.b) - (p.b - o.b) * (q.a - o.a);
}

// True when q lies inside or on the triangle (a, b, c) of orientation sign.
bool inTriangle(const P2& a, const P2& b, const P2& c, const P2& q, double sign, double eps)
{
    return cross(a, b, q) * sign >= -eps && cross(b, c, q) * sign >= -eps && cross(c, a, q) * sign >= -eps;
}

// The polygon's corners in its own plane, the axis of the largest normal component dropped so
// that (first, second, dropped) stays right-handed.
std::vector<P2> project(const std::vector<Vec3>& pts, const std::vector<std::uint32_t>& idx, const Vec3& n)
{
    // Ties go to z, then x: a normal of (1,1,0) drops x and keeps (y, z).
    double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    std::vector<P2> out;
    out.reserve(idx.size());
    for (std::uint32_t i : idx) {
        const Vec3& p = pts[i];
        if (az >= ax && az >= ay) out.push_back({p.x, p.y});
        else if (ax >= ay) out.push_back({p.y, p.z});
        else out.push_back({p.z, p.x});
    }
    return out;
}

// Corner indices without corners that repeat their neighbour.
std::vector<std::uint32_t> distinctCorners(const std::vector<Vec3>& points, double eps)
{
    std::vector<std::uint32_t> idx;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        // Compares against the last kept corner, so a run of points all within eps of it collapses
        // onto that one corner.
        if (!idx.empty() && (points[i] - points[idx.back()]).length() <= eps) continue;
        idx.push_back(i);
    }
    while (idx.size() > 1 && (points[idx.front()] - points[idx.back()]).length() <= eps) idx.pop_back();
    return idx;
}

bool isEar(const std::vector<P2>& p, const std::vector<std::size_t>& ring, std::size_t k, double sign, double eps)
{
    std::size_t n = ring.size();
    const P2& a = p[ring[(k + n - 1) % n]];
    const P2& b = p[ring[k]];
    const P2& c = p[ring[(k + 1) % n]];
    // A corner that is reflex or nearly straight in the polygon's orientation can't be an ear.
    if (cross(a, b, c) * sign <= eps) return false;
    for (std::size_t j = 0; j < n; ++j) {
        if (j == k || j == (k + 1) % n || j == (k + n - 1) % n) continue;
        const P2& q = p[ring[j]];
        // A corner lying on one of the triangle's corners (within eps, Manhattan distance) doesn't
        // block it, so an outline touching itself at a vertex still yields ears.
        bool atCorner = (std::fabs(q.a - a.a) + std::fabs(q.b - a.b) <= eps) ||
                        (std::fabs(q.a - b.a) + std::fabs(q.b - b.b) <= eps) ||
                        (std::fabs(q.a - c.a) + std::fabs(q.b - c.b) <= eps);
        if (!atCorner && inTriangle(a, b, c, q, sign, eps)) return false;
    }
    return true;
}

// Triangles and convex quads with distinct corners, the bulk of every part, without the
// allocations of the general clipping; false for anything else. The result equals the clipping's:
// the quad's first corner is its first ear.
bool triangulateSimple(const std::vector<Vec3>& points, std::vector<std::array<std::uint32_t, 3>>& tris)
{
    const std::size_t n = points.size();
    if (n != 3 && n != 4) return false;
    Box box;
    for (const auto& p : points) box.add(p);
    // The 1e-9 floor keeps eps positive when all points coincide.
    const double scale = std::max({box.size().x, box.size().y, box.size().z, 1e-9});
    const double eps = scale * 1e-9;
    for (std::size_t i = 0; i < n; ++i)
        if ((points[i] - points[(i + 1) % n]).length() <= eps) return false;
    const Vec3 nrm = newellNormal(points);
    const double crossEps = scale * scale * 1e-12;
    if (nrm.length() <= crossEps) return false;
    const double ax = std::fabs(nrm.x), ay = std::fabs(nrm.y), az = std::fabs(nrm.z);
    P2 p2[4];
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        p2[i] = (az >= ax && az >= ay) ? P2{p.x, p.y} : (ax >= ay) ? P2{p.y, p.z} : P2{p.z, p.x};
    }
    // Shoelace sum: twice the signed projected area; its sign gives the winding as seen in the
    // projection.
    for (std::size_t i = 0; i < n; ++i) area += p2[i].a * p2[(i + 1) % n].b - p2[(i + 1) % n].a * p2[i].b;
    const double sign = area >= 0 ? 1 : -1;
    for (std::size_t i = 0; i < n; ++i)
        if (cross(p2[(i + n - 1) % n], p2[i], p2[(i + 1) % n]) * sign <= crossEps) return false;
    if (n == 3) tris.push_back({0, 1, 2});
    else tris.insert(tris.end(), {{3, 0, 1}, {1, 2, 3}});
    return true;
}

} // namespace

std::vector<std::array<std::uint32_t, 3>> triangulate(const std::vector<Vec3>& points)
{
    std::vector<std::array<std::uint32_t, 3>> tris;
    if (triangulateSimple(points, tris)) return tris;
    Box box;
    for (const auto& p : points) box.add(p);
    double scale = std::max({box.size().x, box.size().y, box.size().z, 1e-9});
    double eps = scale * 1e-9;
    // idx maps positions in the deduplicated outline back to indices into points.
    std::vector<std::uint32_t> idx = distinctCorners(points, eps);
    if (idx.size() < 3) return tris;
    std::vector<Vec3> sub;
    for (auto i : idx) sub.push_back(points[i]);
    Vec3 n = newellNormal(sub);
    if (n.length() <= scale * scale * 1e-12) return tris; // all corners on one line
    // p2[i] is the projection of points[idx[i]].
    std::vector<P2> p2 = project(points, idx, n);
    double area = 0;
    for (std::size_t i = 0; i < p2.size(); ++i) {
        const P2& a = p2[i];
        const P2& b = p2[(i + 1) % p2.size()];
        area += a.a * b.b - b.a * a.b;
    }
    double sign = area >= 0 ? 1 : -1;
    double crossEps = scale * scale * 1e-12;

    // ring holds positions into p2 and idx; one is erased per round, so the loop ends after size −
    // 3 rounds.
    std::vector<std::size_t> ring(idx.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    while (ring.size() > 3) {
        std::size_t n2 = ring.size();
        std::size_t ear = n2;
        for (std::size_t k = 0; k < n2 && ear == n2; ++k)
            if (isEar(p2, ring, k, sign, crossEps)) ear = k;
        if (ear == n2) {
            // No clean ear (a self-touching or crossing outline): take a convex corner, or any.
            for (std::size_t k = 0; k < n2 && ear == n2; ++k)
                if (cross(p2[ring[(k + n2 - 1) % n2]], p2[ring[k]], p2[ring[(k + 1) % n2]]) * sign > crossEps) ear = k;
            if (ear == n2) ear = 0;
        }
        std::size_t a = ring[(ear + n2 - 1) % n2], b = ring[ear], c = ring[(ear + 1) % n2];
        // A degenerate triangle is not emitted, but its corner is still removed, so the ring
        // always shrinks.
        if (cross(p2[a], p2[b], p2[c]) * sign > crossEps) tris.push_back({idx[a], idx[b], idx[c]});
        ring.erase(ring.begin() + std::ptrdiff_t(ear));
    }
    if (cross(p2[ring[0]], p2[ring[1]], p2[ring[2]]) * sign > crossEps)
        tris.push_back({idx[ring[0]], idx[ring[1]], idx[ring[2]]});
    return tris;
}

} // namespace o2c
