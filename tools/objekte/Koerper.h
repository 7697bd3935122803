#pragma once
// Faces of one object under construction, handed to the player's mesh constructor. Sizes are
// metres. Every corner can be moved and stretched as it is added (p' = (p − mitte) · faktor, per
// axis), and the box of the corners as given is kept: a builder run once to measure and once
// with the box's centre and the stretch to the wanted size gives an object of exactly that
// size whose origin is its centre.
#include "platform/player/O2cAreaConstructor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace objekte {

using o2c::Vec3;
constexpr double Pi = 3.14159265358979323846;

inline std::int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A material as the program's parts use it: lit half by ambient, half by direct light.
std::shared_ptr<O2cMaterial> material(O2cAreaConstructor& k, std::int32_t colour, std::int32_t flags,
                                      float transparency = 1.0f, bool glass = false);

class Koerper {
public:
    explicit Koerper(O2cAreaConstructor& k, Vec3 mitte = {}, Vec3 faktor = {1, 1, 1})
        : area_(k.NewMeshBuilder(0, 0)), mitte_(mitte), faktor_(faktor)
    {
    }

    // A face over the corners in order; texture coordinates from the corners' positions in the
    // face's own plane, one texture repeat per metre (scaled by uvScale).
    void flaeche(const std::vector<Vec3>& p, const O2cMaterial& m, const std::string& tex, double uvScale = 1.0);
    // A face with the texture coordinates given per corner (u, v in x, y of uv).
    void flaecheUV(const std::vector<Vec3>& p, const std::vector<Vec3>& uv, const O2cMaterial& m, const std::string& tex);

    // A box; textures for its underside (−Z), top (+Z) and the four sides.
    void quader(Vec3 a, Vec3 b, const O2cMaterial& m, const std::string& unten, const std::string& oben,
                const std::string& seiten, double uvScale = 1.0);
    void quader(Vec3 a, Vec3 b, const O2cMaterial& m, const std::string& tex = "") { quader(a, b, m, tex, tex, tex); }

    // A closed cylinder between two points with n sides.
    void zylinder(Vec3 from, Vec3 to, double r, int n, const O2cMaterial& m, const std::string& tex = "");

    // A sphere of radius r about the origin (rings × segments faces).
    void kugel(double r, int rings, int segments, const O2cMaterial& m) { ellipsoid({}, {r, r, r}, rings, segments, m); }
    // An ellipsoid about centre with the half axes r (rings × segments faces); the texture
    // repeats wiederholung times from pole to pole and twice as often round the axis.
    void ellipsoid(Vec3 centre, Vec3 r, int rings, int segments, const O2cMaterial& m, const std::string& tex = "",
                   double wiederholung = 1);

    // A surface of revolution about the vertical through centre: profile holds (radius, 0, height)
    // from bottom to top; n sides. A profile point of radius 0 closes the surface there; caps
    // close the bottom and the top when asked. Texture: u round the axis, v along the profile.
    void rotation(Vec3 centre, const std::vector<Vec3>& profil, int n, const O2cMaterial& m, const std::string& tex = "",
                  bool bodenDeckel = false, bool obenDeckel = false);

    // The faces added so far become one object named name in the constructor's player.
    void fertig(const std::string& name) { area_->CreateObject(name, 1); }

    // The box of every corner added so far, as given (before moving and stretching).
    const o2c::Box& grenzen() const { return box_; }

private:
    std::shared_ptr<O2cArea> area_;
    Vec3 mitte_;
    Vec3 faktor_;
    o2c::Box box_;
};

} // namespace objekte
