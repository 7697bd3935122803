/*
 * Breaks furniture shapes into faces: material sets up a shared material, and Koerper's builders
 * (box, cylinder, ellipsoid, surface of revolution) cut each shape into polygons passed to flaeche
 * or flaecheUV. flaeche derives texture coordinates from the face's own plane and hands on to
 * flaecheUV. flaecheUV is the one place here that records corners in the box, moves and stretches
 * them and sends them to the mesh builder. Bottom caps are collected in reverse order, so they
 * wind opposite to the top caps.
 */
#include "Koerper.h"

#include <cmath>

namespace objekte {

std::shared_ptr<O2cMaterial> material(O2cAreaConstructor& k, std::int32_t colour, std::int32_t flags,
                                      float transparency, bool glass)
{
    auto m = k.NewMaterial();
    m->SetColor(colour);
    m->SetSecondColor(rgb(255, 255, 255));
    m->SetFactor1(0.5f);
    m->SetFactor2(0.5f);
    m->SetFactor3(glass ? 0.6f : 0.2f);
    m->SetFlags(flags);
    m->SetTransparency(transparency);
    m->SetSwitch(glass);
    return m;
}

void Koerper::flaeche(const std::vector<Vec3>& p, const O2cMaterial& m, const std::string& tex, double uvScale)
{
    if (p.size() < 3) return;
    // The normal comes from the first three corners, so they must not lie on one line. ua runs
    // along the first edge and va across it in the plane, giving u, v in metres from corner 0. For
    // example, with uvScale 1 a corner 2 m along the first edge gets u = 2.
    Vec3 n = (p[1] - p[0]).cross(p[2] - p[0]).normalized();
    Vec3 ua = (p[1] - p[0]).normalized();
    Vec3 va = n.cross(ua);
    std::vector<Vec3> uv;
    for (const auto& q : p) {
        Vec3 d = q - p[0];
        uv.push_back({d.dot(ua) * uvScale, d.dot(va) * uvScale, 0});
    }
    flaecheUV(p, uv, m, tex);
}

void Koerper::flaecheUV(const std::vector<Vec3>& p, const std::vector<Vec3>& uv, const O2cMaterial& m,
                        const std::string& tex)
{
    if (p.size() < 3) return;
    for (std::size_t i = 0; i < p.size(); ++i) {
        box_.add(p[i]);
        // The box takes the corner as given, while the vertex is moved and stretched. For example,
        // mitte z 0.4 and faktor z 2 turn z 0.5 into 0.2.
        const Vec3 d = p[i] - mitte_;
        const Vec3 q{d.x * faktor_.x, d.y * faktor_.y, d.z * faktor_.z};
        area_->SetVertex(std::int16_t(i), float(q.x), float(q.y), float(q.z), float(uv[i].x), float(uv[i].y));
    }
    if (p.size() == 3) area_->AddTriangle(15, m, tex);
    else if (p.size() == 4) area_->AddQuad(15, m, tex);
    else area_->AddPolygon(-1, 0, m, tex);
}

void Koerper::quader(Vec3 a, Vec3 b, const O2cMaterial& m, const std::string& unten, const std::string& oben,
                     const std::string& seiten, double uvScale)
{
    // Underside, sides, top: texture files take their slots in this order.
    flaeche({{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}, m, unten, uvScale);
    flaeche({{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}, m, seiten, uvScale);
    flaeche({{b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}}, m, seiten, uvScale);
    flaeche({{a.x, b.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}}, m, seiten, uvScale);
    flaeche({{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}, m, seiten, uvScale);
    flaeche({{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}, m, oben, uvScale);
}

void Koerper::zylinder(Vec3 from, Vec3 to, double r, int n, const O2cMaterial& m, const std::string& tex)
{
    // The helper is chosen so it is never near the axis, since a near-parallel cross product would
    // vanish. With an almost vertical axis (|z| ≥ 0.9) X is used instead. e1 and e2 then span the
    // ring's plane.
    Vec3 axis = (to - from).normalized();
    Vec3 helper = std::fabs(axis.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    Vec3 e1 = axis.cross(helper).normalized(), e2 = axis.cross(e1);
    auto ring = [&](const Vec3& c, int i) {
        double a = 2 * Pi * i / n;
        return c + e1 * (r * std::cos(a)) + e2 * (r * std::sin(a));
    };
    std::vector<Vec3> capFrom, capTo;
    for (int i = 0; i < n; ++i) {
        // ring(x, n) lands on the angle of ring(x, 0), so the last side closes the mantle. For
        // example, with n = 8 side 7 joins 315° to 360°.
        flaeche({ring(from, i), ring(from, i + 1), ring(to, i + 1), ring(to, i)}, m, tex);
        capTo.push_back(ring(to, i));
        // Prepending reverses the bottom cap's corner order against the top cap.
        capFrom.insert(capFrom.begin(), ring(from, i));
    }
    flaeche(capTo, m, tex);
    flaeche(capFrom, m, tex);
}

void Koerper::ellipsoid(Vec3 c, Vec3 r, int rings, int segments, const O2cMaterial& m, const std::string& tex,
                        double wiederholung)
{
    auto at = [&](int ring, int seg) {
        // Latitude runs from −π/2 at ring 0 to π/2 at ring rings. For example, with rings = 8 ring
        // 4 is the equator.
        double lat = Pi * ring / rings - Pi / 2, lon = 2 * Pi * seg / segments;
        return c + Vec3{r.x * std::cos(lat) * std::cos(lon), r.y * std::cos(lat) * std::sin(lon), r.z * std::sin(lat)};
    };
    auto uv = [&](int ring, int seg) {
        // The seam column seg = segments gets u = 2·wiederholung rather than 0, so the last band
        // does not stretch the texture backwards.
        return Vec3{double(seg) / segments * 2 * wiederholung, double(ring) / rings * wiederholung, 0};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // All points of a pole row coincide, so the first and last bands are triangles meeting
            // at the pole point.
            if (i == 0) flaecheUV({at(0, j), at(1, j + 1), at(1, j)}, {uv(0, j), uv(1, j + 1), uv(1, j)}, m, tex);
            else if (i == rings - 1)
                flaecheUV({at(i, j), at(i, j + 1), at(rings, j)}, {uv(i, j), uv(i, j + 1), uv(rings, j)}, m, tex);
            else
                flaecheUV({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)},
                          {uv(i, j), uv(i, j + 1), uv(i + 1, j + 1), uv(i + 1, j)}, m, tex);
        }
}

void Koerper::rotation(Vec3 c, const std::vector<Vec3>& profil, int n, const O2cMaterial& m, const std::string& tex,
                       bool bodenDeckel, bool obenDeckel)
{
    auto at = [&](std::size_t i, int j) {
        double a = 2 * Pi * j / n;
        // The profile's x is the radius and z the height; y is not used.
        return c + Vec3{profil[i].x * std::cos(a), profil[i].x * std::sin(a), profil[i].z};
    };
    auto uv = [&](std::size_t i, int j) { return Vec3{double(j) / n * 3, double(i) / double(profil.size() - 1), 0}; };
    for (std::size_t i = 0; i + 1 < profil.size(); ++i)
        for (int j = 0; j < n; ++j) {
            // A zero radius at either end of a band collapses that edge to one point, so the band
            // is drawn as a triangle.
            if (profil[i].x <= 0) // closed at the bottom point
                flaecheUV({at(i, j), at(i + 1, j + 1), at(i + 1, j)}, {uv(i, j), uv(i + 1, j + 1), uv(i + 1, j)}, m, tex);
            else if (profil[i + 1].x <= 0) // closed at the top point
                flaecheUV({at(i, j), at(i, j + 1), at(i + 1, j)}, {uv(i, j), uv(i, j + 1), uv(i + 1, j)}, m, tex);
            else
                flaecheUV({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)},
                          {uv(i, j), uv(i, j + 1), uv(i + 1, j + 1), uv(i + 1, j)}, m, tex);
        }
    std::vector<Vec3> unten, oben;
    for (int j = 0; j < n; ++j) {
        unten.insert(unten.begin(), at(0, j));
        oben.push_back(at(profil.size() - 1, j));
    }
    // A cap is added only when that end has a positive radius; an end closed to a point needs
    // none.
    if (bodenDeckel && profil.front().x > 0) flaeche(unten, m, tex);
    if (obenDeckel && profil.back().x > 0) flaeche(oben, m, tex);
}

} // namespace objekte
