#pragma once
// The data the player holds: meshes, materials, textures, objects and the camera.
// Plain data shared by the scene control, the object files, picking and the renderers.
#include "platform/player/PlayerMath.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace o2c {

// Meaning of the material values the program passes (kept as given, read back unchanged):
// - color: the colour of the faces, RGB as the program writes it (red + 256·green + 65536·blue).
//   A texture is multiplied by it, so white shows the texture as it is and black stays black.
// - secondColor: the colour of the highlight, weighted by factor3.
// - factor1: share of the ambient light; factor2: share of the direct light; factor3: share of
//   the highlight. With the 0.5 / 0.5 the parts pass, a face turned to the light shows its full
//   colour and a face turned away half of it.
// - transparency: the share of light that passes through the face, from 0 (opaque) to below 1.
//   The value 1 and values outside 0..1 mean "no transparency": the beams pass 1.0 and are
//   solid, a glass pane of transparency 1 is never built by its callers.
// - flags: bit 1 (value 1) the face's texture is applied; bit 2 (value 2) self-lit: drawn at
//   full brightness, unshaded (the number plates of dimension lines); bit 4 (value 4) smooth
//   shading across neighbouring faces (round profiles); bit 16 (value 16) lit alike from both
//   sides (panes, markings). So 17 is a textured part, 0 an untextured part, 16 a marking or
//   an untextured pane, 19 a dimension number plate.
// - glass (the switch): the face is window glass: drawn with a faint sky reflection and casts no
//   shadow.
// - extra: the ninth value the part builders write back (1.01): a brightness gain on the lit
//   colour, limited to 0..2; 1 leaves the colour as it is.
//
// Texture coordinates (u, v) of a textured face: u = 0 is the picture's left column and u = 1 its
// right one; v = 0 is the picture's TOP row and v = 1 its bottom row. Values outside 0..1 repeat
// the picture. This is the one convention of the whole player: the part builders set their
// coordinates that way (a number plate shows v = 0 at its lower edge and is turned over by its
// placement), text textures draw their text from the top left corner, object files keep the
// values as they are (glTF counts v from the top as well) and the renderer samples (u, v) as
// given.
namespace MaterialFlag {
constexpr std::int32_t Textured = 1;
constexpr std::int32_t SelfLit = 2;
constexpr std::int32_t Smooth = 4;
constexpr std::int32_t TwoSided = 16;
} // namespace MaterialFlag

struct MaterialValues {
    std::int32_t color = 0xFFFFFF;
    std::int32_t secondColor = 0;
    float factor1 = 0.5f;
    float factor2 = 0.5f;
    float factor3 = 0.0f;
    float transparency = 1.0f;
    std::int32_t flags = 0;
    bool glass = false;
    float extra = 1.0f;

    // The opacity the renderer uses (1 = solid).
    float alpha() const { return (transparency > 0.0f && transparency < 1.0f) ? 1.0f - transparency : 1.0f; }
    bool operator==(const MaterialValues&) const = default;
};

struct Material {
    MaterialValues values;
};

// A picture used as texture. The image is kept as RGBA (QImage::Format_RGBA8888), top row first;
// texture coordinate v = 0 is the picture's top row, v = 1 its bottom row (see above).
struct Texture {
    std::string name;   // the file or the name it was made under
    QImage image;       // null when the file could not be read
    std::uint64_t serial = 0; // unique per picture, so renderers can cache uploads
    // A picture that stands for a larger one of which only its top left corner holds anything
    // (a text picture keeps just the corner its letters fill, the rest is background): texture
    // coordinates are multiplied by these before they reach the image, and beyond the image's
    // edge its outermost pixels (background) continue instead of the picture repeating.
    float uScale = 1, vScale = 1;
    // Set when this is one name's view of a picture shared under several names (same pixels,
    // same serial): keeps the shared picture alive.
    std::shared_ptr<const Texture> shared;
    bool cropped() const { return uScale != 1 || vScale != 1; }
    // The colour at texture coordinates (u, v), nearest pixel, by the rules above; invalid for a
    // null image.
    QColor colourAt(double u, double v) const;
};

struct Vertex {
    float px = 0, py = 0, pz = 0;
    float nx = 0, ny = 0, nz = 1;
    float u = 0, v = 0;
    bool operator==(const Vertex&) const = default;
};

// Faces of one material and one texture slot, as triangles; edges are the outlines of the
// faces as built (no triangulation diagonals), as pairs of vertex indices.
struct Primitive {
    int material = 0;      // index into the object's materials
    int textureSlot = -1;  // index into the object's texture slots, -1 for none
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> edges;
};

struct Mesh {
    std::vector<Primitive> primitives;
    std::uint64_t serial = 0; // unique per mesh, so renderers can cache uploads

    Box bounds() const
    {
        Box b;
        for (const auto& p : primitives)
            for (const auto& v : p.vertices) b.add(Vec3{v.px, v.py, v.pz});
        return b;
    }
    std::size_t triangleCount() const
    {
        std::size_t n = 0;
        for (const auto& p : primitives) n += p.indices.size() / 3;
        return n;
    }
};

std::uint64_t nextSerial();

// One object of the scene.
struct SceneObject {
    std::int32_t id = 0;
    std::string name;
    std::shared_ptr<const Mesh> mesh;
    Box localBounds;                              // box of the mesh in the object's own frame
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<const Texture>> textures; // the texture slots
    Mat4 transform = Mat4::identity();            // own frame → world
    bool visible = true;
    std::int32_t flags = 0;                       // pick behaviour (see O2CPlayer::SetObjectFlags)
};

// The camera as the program holds it: view reference point, eye point, the tangent of half the
// horizontal view angle, and parallel projection. In parallel projection the view shows
// tanw · |eye − point| to each side of the reference point.
struct Camera {
    float px = 0, py = 0, pz = 1;
    float eyeX = -6, eyeY = -9, eyeZ = 5;
    float tanw = 0.41f;
    bool par = false;
    bool operator==(const Camera&) const = default;
};

// A ray in world space.
struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
};

// Turns the camera into view and projection matrices for a picture of the given proportions.
struct CameraFrame {
    Mat4 view;
    Mat4 projection;
    Vec3 eye, target;
    Vec3 right, up, forward;     // unit axes of the view
    double nearPlane = 0.01, farPlane = 1000;
    double halfWidth = 1, halfHeight = 1; // tangents (perspective) or metres (parallel)
    bool parallel = false;

    static CameraFrame make(const Camera& cam, double aspect, const Box& sceneBox);
    // The ray through a point (x to the right, y downwards, in pixels) of a picture of
    // width × height; pixel centres are at x + 0.5.
    Ray rayThrough(double x, double y, double width, double height) const;
};

} // namespace o2c
