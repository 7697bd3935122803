/*
 * Computes the player's derived scene values: a shared serial counter, nearest-pixel texture
 * sampling and the camera frame. CameraFrame::make builds an orthonormal view basis from the eye
 * and reference point and fits the near and far planes to the corners of the scene box. rayThrough
 * reuses those axes and half extents, so picking rays match the drawn projection.
 */
#include "platform/player/PlayerScene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace o2c {

std::uint64_t nextSerial()
{
    // Atomic, so pictures and meshes made on several threads each get a distinct serial.
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

QColor Texture::colourAt(double u, double v) const
{
    if (image.isNull()) return QColor();
    const double x = u * uScale * image.width(), y = v * vScale * image.height();
    auto pixel = [&](double p, int size) {
        int i = int(std::floor(p));
        if (cropped()) return std::clamp(i, 0, size - 1);
        // Repeat: the remainder is moved into 0..size-1, e.g. i = -1 with size 4 becomes 3, the
        // last column.
        i %= size;
        return i < 0 ? i + size : i;
    };
    return image.pixelColor(pixel(x, image.width()), pixel(y, image.height()));
}

namespace {

// The distances along the view direction between which the scene lies.
void depthRange(const Box& box, const Vec3& eye, const Vec3& forward, double& nearest, double& farthest)
{
    nearest = 1e300;
    farthest = -1e300;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks min or max on one axis, so the loop visits all eight corners of the
        // box.
        Vec3 c{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z};
        double d = (c - eye).dot(forward);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
}

} // namespace

CameraFrame CameraFrame::make(const Camera& cam, double aspect, const Box& sceneBox)
{
    CameraFrame f;
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
    f.eye = {cam.eyeX, cam.eyeY, cam.eyeZ};
    f.target = {cam.px, cam.py, cam.pz};
    f.parallel = cam.par;
    Vec3 dir = f.target - f.eye;
    double dist = dir.length();
    f.forward = dist > 1e-12 ? dir / dist : Vec3{0, 1, 0};
    if (dist <= 1e-12) dist = 1;
    Vec3 worldUp{0, 0, 1};
    // Looking straight up or down makes the cross product with +z vanish, so +y serves as the up
    // hint instead.
    if (f.forward.cross(worldUp).length() < 1e-9) worldUp = {0, 1, 0};
    f.right = f.forward.cross(worldUp).normalized();
    f.up = f.right.cross(f.forward).normalized();
    f.view = viewMatrix(f.eye, f.right, f.up, f.forward);

    double tanw = (cam.tanw > 1e-6 && std::isfinite(cam.tanw)) ? cam.tanw : 0.41;
    tanw = std::min(tanw, 100.0);

    double nearest = 0.01, farthest = 1000;
    if (!sceneBox.empty()) depthRange(sceneBox, f.eye, f.forward, nearest, farthest);
    Mat4 p;
    if (cam.par) {
        f.halfWidth = tanw * dist;
        f.halfHeight = f.halfWidth / aspect;
        // The parallel view sees also what lies behind the eye point.
        f.nearPlane = sceneBox.empty() ? -1000 : nearest - 1;
        f.farPlane = sceneBox.empty() ? 1000 : farthest + 1;
        p = orthographic(f.halfWidth, f.halfHeight, f.nearPlane, f.farPlane);
    } else {
        f.halfWidth = tanw;
        f.halfHeight = tanw / aspect;
        f.farPlane = std::max(farthest * 1.02 + 0.1, 1.0);
        // The near plane stays at least far/20000 and 0.002 to keep depth precision, e.g. a far
        // plane of 100 allows a near plane no closer than 0.005.
        f.nearPlane = std::max({nearest * 0.98, f.farPlane / 20000.0, 0.002});
        if (sceneBox.empty()) { f.nearPlane = 0.01; f.farPlane = 1000; }
        double n = f.nearPlane, fa = f.farPlane;
        p.m[0][0] = 1 / f.halfWidth;
        p.m[1][1] = 1 / f.halfHeight;
        p.m[2][2] = -(fa + n) / (fa - n);
        p.m[2][3] = -1;
        p.m[3][2] = -2 * fa * n / (fa - n);
    }
    f.projection = p;
    return f;
}

Ray CameraFrame::rayThrough(double x, double y, double width, double height) const
{
    // Pixels become -1..1 across the picture, with y turned upward: x = 0 gives -1, x = width
    // gives 1, and a zero size gives the centre.
    double nx = width > 0 ? 2 * x / width - 1 : 0;
    double ny = height > 0 ? 1 - 2 * y / height : 0;
    Ray r;
    if (parallel) {
        r.origin = eye + right * (nx * halfWidth) + up * (ny * halfHeight);
        r.direction = forward;
    } else {
        r.origin = eye;
        r.direction = (forward + right * (nx * halfWidth) + up * (ny * halfHeight)).normalized();
    }
    return r;
}

} // namespace o2c
