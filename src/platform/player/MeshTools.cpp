/*
 * Computes vertex normals and outline edges for a Primitive, whose triangles are triples of
 * indices into its vertex array. Positions are rounded to integer keys, so corners that sit at the
 * same place but are stored as separate vertices can be matched. smoothNormals groups vertices by
 * that key, and computeFeatureEdges keys each edge by the two keys of its ends. fillFlatNormals
 * works one triangle at a time from the cross product of its edges and only writes zero normals,
 * so normals already set are kept.
 */
#include "platform/player/MeshTools.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace o2c {

namespace {

using PosKey = std::tuple<long long, long long, long long>;

// Rounding after scaling by 1e5 means positions that are nearly equal share a key, for example
// 1.000004 and 1.000001 both give 100000; callers only compare keys for equality.
PosKey keyOf(const Vertex& v)
{
    // Positions are rounded to 0.01 mm so corners that meet share a key.
    auto q = [](float f) { return static_cast<long long>(std::llround(double(f) * 1e5)); };
    return {q(v.px), q(v.py), q(v.pz)};
}

Vec3 normalOf(const Vertex& v) { return {v.nx, v.ny, v.nz}; }

// Unit normal of triangle t, built from the corners at indices 3t, 3t+1 and 3t+2; its direction
// follows the winding a→b→c by the right-hand rule.
Vec3 triangleNormal(const Primitive& p, std::size_t t)
{
    const Vertex& a = p.vertices[p.indices[t * 3]];
    const Vertex& b = p.vertices[p.indices[t * 3 + 1]];
    const Vertex& c = p.vertices[p.indices[t * 3 + 2]];
    Vec3 e1{b.px - a.px, b.py - a.py, b.pz - a.pz};
    Vec3 e2{c.px - a.px, c.py - a.py, c.pz - a.pz};
    return e1.cross(e2).normalized();
}

} // namespace

void smoothNormals(Primitive& prim)
{
    // Maps each position key to every vertex index at that place; each member list includes the
    // vertex itself.
    std::map<PosKey, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < prim.vertices.size(); ++i) groups[keyOf(prim.vertices[i])].push_back(i);
    // Results go into a separate array, so every average uses the original normals; writing them
    // back during the loop would let already smoothed normals change later averages.
    std::vector<Vec3> result(prim.vertices.size());
    // cos 60° = 0.5. Normals 90° apart have dot 0, so a box corner stays sharp, while normals 45°
    // apart have dot of about 0.707 and are averaged.
    const double limit = std::cos(60.0 * 3.14159265358979 / 180.0);
    for (const auto& [key, members] : groups)
        for (std::size_t i : members) {
            Vec3 own = normalOf(prim.vertices[i]);
            Vec3 sum;
            for (std::size_t j : members)
                if (normalOf(prim.vertices[j]).dot(own) >= limit) sum += normalOf(prim.vertices[j]);
            // When the sum is zero, for example because the normals cancel or are all zero, the
            // vertex keeps its own normal rather than getting a NaN.
            result[i] = sum.length() > 0 ? sum.normalized() : own;
        }
    for (std::size_t i = 0; i < prim.vertices.size(); ++i) {
        prim.vertices[i].nx = float(result[i].x);
        prim.vertices[i].ny = float(result[i].y);
        prim.vertices[i].nz = float(result[i].z);
    }
}

void fillFlatNormals(Primitive& prim)
{
    // This bound stops at the last complete triple, so one or two trailing indices are ignored.
    for (std::size_t t = 0; t * 3 + 2 < prim.indices.size(); ++t) {
        Vec3 n = triangleNormal(prim, t);
        for (int k = 0; k < 3; ++k) {
            Vertex& v = prim.vertices[prim.indices[t * 3 + std::size_t(k)]];
            // A corner shared by several triangles takes the normal of the first triangle that
            // reaches it, because after that its normal is no longer zero.
            if (v.nx == 0 && v.ny == 0 && v.nz == 0) {
                v.nx = float(n.x); v.ny = float(n.y); v.nz = float(n.z);
            }
        }
    }
}

void computeFeatureEdges(Primitive& prim)
{
    // Edge between two positions → the triangles using it and one pair of vertex indices.
    struct EdgeUse {
        std::vector<std::size_t> triangles;
        std::uint32_t a = 0, b = 0;
    };
    // The pair of keys is sorted, so an edge met in either direction, or through duplicated
    // vertices, always lands on the same entry.
    std::map<std::pair<PosKey, PosKey>, EdgeUse> edges;
    std::size_t triCount = prim.indices.size() / 3;
    for (std::size_t t = 0; t < triCount; ++t)
        for (int k = 0; k < 3; ++k) {
            std::uint32_t a = prim.indices[t * 3 + std::size_t(k)];
            std::uint32_t b = prim.indices[t * 3 + std::size_t((k + 1) % 3)];
            PosKey ka = keyOf(prim.vertices[a]), kb = keyOf(prim.vertices[b]);
            // An edge whose two ends share a key has no length and is skipped.
            if (ka == kb) continue;
            auto key = ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka);
            auto& use = edges[key];
            // The vertex indices of the first triangle that uses an edge stand for that edge in
            // the output.
            if (use.triangles.empty()) { use.a = a; use.b = b; }
            use.triangles.push_back(t);
        }
    // cos 25° ≈ 0.906. Two faces whose normals differ by more than 25° give a dot below this and
    // form a crease.
    const double crease = std::cos(25.0 * 3.14159265358979 / 180.0);
    prim.edges.clear();
    for (const auto& [key, use] : edges) {
        // Open edges (used by one triangle) and edges used by three or more triangles are always
        // kept; only edges shared by exactly two triangles are tested for a crease.
        bool keep = use.triangles.size() != 2;
        if (!keep) keep = triangleNormal(prim, use.triangles[0]).dot(triangleNormal(prim, use.triangles[1])) < crease;
        if (keep) {
            prim.edges.push_back(use.a);
            prim.edges.push_back(use.b);
        }
    }
}

} // namespace o2c
