#pragma once
// Small double-precision box and matrix types of the player. Object placements are composed
// from many turns and moves; doubles keep a chain of them exact to well below a millimetre.
#include "platform/common/Vec3.h"

#include <array>
#include <cmath>

namespace o2c {

// The program's one 3-vector, under the name the player's code uses.
using ::Vec3;

// An axis-aligned box; empty until the first point is added.
struct Box {
    Vec3 min{1e300, 1e300, 1e300};
    Vec3 max{-1e300, -1e300, -1e300};

    bool empty() const { return min.x > max.x; }
    void add(const Vec3& p)
    {
        for (int i = 0; i < 3; ++i) {
            if (p[i] < min[i]) min[i] = p[i];
            if (p[i] > max[i]) max[i] = p[i];
        }
    }
    void add(const Box& b) { if (!b.empty()) { add(b.min); add(b.max); } }
    Vec3 size() const { return empty() ? Vec3{} : max - min; }
    Vec3 centre() const { return empty() ? Vec3{} : (min + max) * 0.5; }
};

// Column-major 4x4 matrix: m[column][row]; points are columns, so p' = M · p.
struct Mat4 {
    std::array<std::array<double, 4>, 4> m{};

    static Mat4 identity()
    {
        Mat4 r;
        for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
        return r;
    }
    static Mat4 translation(const Vec3& t)
    {
        Mat4 r = identity();
        r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
        return r;
    }
    static Mat4 scaling(const Vec3& s)
    {
        Mat4 r = identity();
        r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
        return r;
    }
    // A turn by angle degrees about the axis (right-handed: counter-clockwise looking down the axis).
    static Mat4 rotation(const Vec3& axis, double degrees)
    {
        Vec3 a = axis.normalized();
        Mat4 r = identity();
        if (a.length() == 0) return r;
        double rad = degrees * 3.14159265358979323846 / 180.0;
        double c = std::cos(rad), s = std::sin(rad), t = 1 - c;
        // Exact quarter turns keep placements free of rounding noise.
        if (std::fabs(c) < 1e-15) c = 0;
        if (std::fabs(s) < 1e-15) s = 0;
        r.m[0][0] = t * a.x * a.x + c;       r.m[1][0] = t * a.x * a.y - s * a.z; r.m[2][0] = t * a.x * a.z + s * a.y;
        r.m[0][1] = t * a.x * a.y + s * a.z; r.m[1][1] = t * a.y * a.y + c;       r.m[2][1] = t * a.y * a.z - s * a.x;
        r.m[0][2] = t * a.x * a.z - s * a.y; r.m[1][2] = t * a.y * a.z + s * a.x; r.m[2][2] = t * a.z * a.z + c;
        return r;
    }

    Mat4 operator*(const Mat4& o) const
    {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                double s = 0;
                for (int k = 0; k < 4; ++k) s += m[k][rr] * o.m[c][k];
                r.m[c][rr] = s;
            }
        return r;
    }
    Vec3 point(const Vec3& p) const
    {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    Vec3 direction(const Vec3& d) const
    {
        return {m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z,
                m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
                m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z};
    }
    Vec3 column(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
    Vec3 translationPart() const { return column(3); }

    // Inverse of an affine matrix (last row 0 0 0 1); identity when it cannot be inverted.
    Mat4 affineInverse() const
    {
        const auto& a = m;
        double det = a[0][0] * (a[1][1] * a[2][2] - a[2][1] * a[1][2]) -
                     a[1][0] * (a[0][1] * a[2][2] - a[2][1] * a[0][2]) +
                     a[2][0] * (a[0][1] * a[1][2] - a[1][1] * a[0][2]);
        if (std::fabs(det) < 1e-300) return identity();
        Mat4 r = identity();
        double id = 1.0 / det;
        r.m[0][0] = (a[1][1] * a[2][2] - a[2][1] * a[1][2]) * id;
        r.m[1][0] = (a[2][0] * a[1][2] - a[1][0] * a[2][2]) * id;
        r.m[2][0] = (a[1][0] * a[2][1] - a[2][0] * a[1][1]) * id;
        r.m[0][1] = (a[2][1] * a[0][2] - a[0][1] * a[2][2]) * id;
        r.m[1][1] = (a[0][0] * a[2][2] - a[2][0] * a[0][2]) * id;
        r.m[2][1] = (a[2][0] * a[0][1] - a[0][0] * a[2][1]) * id;
        r.m[0][2] = (a[0][1] * a[1][2] - a[1][1] * a[0][2]) * id;
        r.m[1][2] = (a[1][0] * a[0][2] - a[0][0] * a[1][2]) * id;
        r.m[2][2] = (a[0][0] * a[1][1] - a[1][0] * a[0][1]) * id;
        Vec3 t = r.direction(translationPart());
        r.m[3][0] = -t.x; r.m[3][1] = -t.y; r.m[3][2] = -t.z;
        return r;
    }

    // The matrix as 16 floats in column order, as OpenGL takes it.
    std::array<float, 16> toFloats() const
    {
        std::array<float, 16> f{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) f[c * 4 + r] = float(m[c][r]);
        return f;
    }
};

// The view matrix of an eye with the given unit axes (looking along forward).
inline Mat4 viewMatrix(const Vec3& eye, const Vec3& right, const Vec3& up, const Vec3& forward)
{
    Mat4 v = Mat4::identity();
    v.m[0][0] = right.x;    v.m[1][0] = right.y;    v.m[2][0] = right.z;
    v.m[0][1] = up.x;       v.m[1][1] = up.y;       v.m[2][1] = up.z;
    v.m[0][2] = -forward.x; v.m[1][2] = -forward.y; v.m[2][2] = -forward.z;
    v.m[3][0] = -right.dot(eye);
    v.m[3][1] = -up.dot(eye);
    v.m[3][2] = forward.dot(eye);
    return v;
}

// The view matrix of an eye looking at target, world Z up (Y when looking straight down or up).
inline Mat4 lookFrom(const Vec3& eye, const Vec3& target)
{
    Vec3 f = (target - eye).normalized();
    Vec3 worldUp = f.cross({0, 0, 1}).length() < 1e-9 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    Vec3 r = f.cross(worldUp).normalized();
    return viewMatrix(eye, r, r.cross(f).normalized(), f);
}

// Parallel projection of the box ±halfW × ±halfH between the depths n and f.
inline Mat4 orthographic(double halfW, double halfH, double n, double f)
{
    Mat4 p;
    p.m[0][0] = 1 / halfW;
    p.m[1][1] = 1 / halfH;
    p.m[2][2] = -2 / (f - n);
    p.m[3][2] = -(f + n) / (f - n);
    p.m[3][3] = 1;
    return p;
}

// The box around a box transformed by a matrix.
inline Box transformBox(const Mat4& t, const Box& b)
{
    Box r;
    if (b.empty()) return r;
    for (int i = 0; i < 8; ++i)
        r.add(t.point({(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z}));
    return r;
}

} // namespace o2c
