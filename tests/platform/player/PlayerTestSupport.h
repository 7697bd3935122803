#pragma once
// Small scenes for the player tests: boxes built through the mesh constructor and saved as
// object files.
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"

#include <QImage>

#include <string>

namespace playertest {

struct BoxShape {
    o2c::Vec3 min{-0.5, -0.5, -0.5};
    o2c::Vec3 max{0.5, 0.5, 0.5};
    std::int32_t color = 0xFFFFFF;
    std::string texture{};          // "" for none
    float transparency = 1.0f;
    bool glass = false;
};

// A box between two corners, in one colour.
inline BoxShape boxAt(o2c::Vec3 min, o2c::Vec3 max, std::int32_t color = 0xFFFFFF)
{
    BoxShape s;
    s.min = min;
    s.max = max;
    s.color = color;
    return s;
}

// Adds a closed box (six outward faces) to the player bound to k; returns its id.
inline std::int32_t addBox(O2cAreaConstructor& k, const BoxShape& s)
{
    auto area = k.NewMeshBuilder(0, 0);
    auto mat = k.NewMaterial();
    mat->SetFactor1(0.5f); mat->SetFactor2(0.5f); mat->SetFactor3(0.5f);
    mat->SetSwitch(s.glass);
    mat->SetTransparency(s.transparency);
    mat->SetFlags(s.texture.empty() ? 0 : 17);
    mat->SetColor(s.color);
    const o2c::Vec3& a = s.min;
    const o2c::Vec3& b = s.max;
    // Each face: four corners counter-clockwise seen from outside.
    const double f[6][4][3] = {
        {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}, // bottom
        {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}, // top
        {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}, // front (−y)
        {{b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}}, // back (+y)
        {{a.x, b.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}}, // left (−x)
        {{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}, // right (+x)
    };
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& face : f) {
        for (int i = 0; i < 4; ++i)
            area->SetVertex(std::int16_t(i), float(face[i][0]), float(face[i][1]), float(face[i][2]), uv[i][0], uv[i][1]);
        area->AddQuad(15, *mat, s.texture);
    }
    std::int32_t id = 0;
    area->CreateObject("Box", 1, id);
    return id;
}

// A picture of one colour (RGB as the program writes it) saved as BMP.
inline std::string writeColourPicture(const std::string& file, std::int32_t rgb, int size = 8)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    img.save(QString::fromStdString(file), "BMP");
    return file;
}

// Writes an object file holding one box and returns its path.
inline std::string writeBoxFile(const std::string& file, const BoxShape& s = {})
{
    O2CPlayer p;
    O2cAreaConstructor k;
    k.SetPlayer(p);
    addBox(k, s);
    p.SaveScene(file, "Box", "");
    return file;
}

} // namespace playertest
