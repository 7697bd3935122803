#include "platform/player/O2cAreaConstructor.h"

#include "platform/player/MeshTools.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/TextureStore.h"
#include "platform/player/Triangulation.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cctype>
#include <cmath>

struct O2cConstructorState {
    O2CPlayer* player = nullptr;
};

namespace {

constexpr int MaxCorners = 4096;

QColor rgbColor(std::int32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::string textureKey(const std::string& name)
{
    std::string k = name;
    std::replace(k.begin(), k.end(), '\\', '/');
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return k;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Text texture

O2cTextTexture::O2cTextTexture()
{
    font_.setFamily(QStringLiteral("DejaVu Sans"));
    font_.setPointSize(12);
}

QImage O2cTextTexture::Render(std::int32_t background, int width, int height) const
{
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return QImage();
    QImage img(width, height, QImage::Format_ARGB32);
    QColor bg = rgbColor(background);
    if (mode_ == 2) bg.setAlpha(0);
    img.fill(bg);

    QFont f = font_;
    // One pixel per font point: the picture is measured in pixels, the program sets points.
    double size = f.pixelSize() > 0 ? f.pixelSize() : std::max(1.0, f.pointSizeF());
    f.setPixelSize(std::max(1, int(std::lround(size))));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth_);
    p.setRenderHint(QPainter::TextAntialiasing, smooth_);
    p.setFont(f);
    QString text = QString::fromStdString(text_);
    QFontMetricsF fm(f);
    // The text is laid out for number plates: centred in a band from the top left corner (texture
    // coordinates 0, 0) that is 0.79 font sizes wide per character and 1.43 font sizes high.
    double bandW = 0.786 * size * std::max<qsizetype>(1, text.size());
    double bandH = 1.43 * size;
    double x = std::max(0.0, (bandW - fm.horizontalAdvance(text)) / 2);
    double capHeight = fm.capHeight() > 0 ? fm.capHeight() : fm.ascent() * 0.7;
    double baseline = std::max(0.0, (bandH - capHeight) / 2) + capHeight;
    QPainterPath path;
    path.addText(QPointF(x, baseline), f, text);
    if (outlined_) p.strokePath(path, QPen(rgbColor(outlineColor_), std::max(1.0, size / 30)));
    p.fillPath(path, rgbColor(textColor_));
    p.end();
    return img;
}

std::int32_t O2cTextTexture::RenderToTexture(std::int32_t background, std::int32_t width, std::int32_t height,
                                             const std::string& name, std::int32_t& result)
{
    QImage img = Render(background, width, height);
    result = (!img.isNull() && !name.empty()) ? 1 : 0;
    if (result) o2c::TextureStore::putDynamic(name, img);
    return result;
}

std::int32_t O2cTextTexture::RenderToTexture(std::int32_t background, std::int32_t width, std::int32_t height,
                                             const std::string& name)
{
    std::int32_t r = 0;
    return RenderToTexture(background, width, height, name, r);
}

// ---------------------------------------------------------------------------------------------
// Mesh builder

O2cArea::O2cArea(std::shared_ptr<O2cConstructorState> owner) : owner_(std::move(owner)) {}

void O2cArea::SetVertex(std::int16_t index, float x, float y, float z, float u, float v)
{
    if (index < 0 || index >= MaxCorners) return;
    // The first corner after a finished face begins the next face.
    if (index == 0 && cornersSet_ == 0) corners_.clear();
    if (std::size_t(index) >= corners_.size()) corners_.resize(std::size_t(index) + 1);
    o2c::Vertex& c = corners_[std::size_t(index)];
    c.px = x; c.py = y; c.pz = z; c.u = u; c.v = v;
    cornersSet_ = std::max(cornersSet_, std::size_t(index) + 1);
}

void O2cArea::addFace(std::size_t cornerCount, const O2cMaterial& material, const std::string& texture)
{
    Face f;
    // Only the corners set for this face count: a quad whose list merged to three corners is
    // that triangle, one of two corners no face (never a corner left from an earlier face or
    // the origin, which would draw a spike across the scene).
    cornerCount = std::min({cornerCount, cornersSet_, corners_.size()});
    f.corners.assign(corners_.begin(), corners_.begin() + std::ptrdiff_t(cornerCount));
    f.material = material.values;
    f.texture = texture;
    faces_.push_back(std::move(f));
    cornersSet_ = 0;
}

void O2cArea::AddTriangle(std::int32_t, const O2cMaterial& material, const std::string& texture)
{
    addFace(3, material, texture);
}

void O2cArea::AddQuad(std::int32_t, const O2cMaterial& material, const std::string& texture)
{
    addFace(4, material, texture);
}

void O2cArea::AddPolygon(std::int32_t, std::int32_t, const O2cMaterial& material, const std::string& texture)
{
    addFace(cornersSet_, material, texture);
}

std::int32_t O2cArea::CreateObject(const std::string& name, std::int32_t, std::int32_t& id)
{
    id = -1;
    O2CPlayer* player = owner_ ? owner_->player : nullptr;
    if (player) {
        id = player->addSceneObject(o2c::buildObject(name, faces_));
        if (id <= 0) id = -1;
    }
    faces_.clear();
    corners_.clear();
    cornersSet_ = 0;
    return id;
}

std::int32_t O2cArea::CreateObject(const std::string& name, std::int32_t mode)
{
    std::int32_t id = -1;
    return CreateObject(name, mode, id);
}

// ---------------------------------------------------------------------------------------------
// Constructor

O2cAreaConstructor::O2cAreaConstructor() : state_(std::make_shared<O2cConstructorState>()) {}

void O2cAreaConstructor::SetPlayer(O2CPlayer& player, bool& flag)
{
    state_->player = &player;
    flag = true;
}

void O2cAreaConstructor::SetPlayer(O2CPlayer& player) { state_->player = &player; }

void O2cAreaConstructor::SetPlayer(O2CPlayer* player) { state_->player = player; }

O2CPlayer* O2cAreaConstructor::Player() const { return state_->player; }

std::shared_ptr<O2cArea> O2cAreaConstructor::NewMeshBuilder(float, float)
{
    return std::make_shared<O2cArea>(state_);
}

std::shared_ptr<O2cMaterial> O2cAreaConstructor::NewMaterial() { return std::make_shared<O2cMaterial>(); }

std::shared_ptr<O2cTextTexture> O2cAreaConstructor::NewTextTexture() { return std::make_shared<O2cTextTexture>(); }

// ---------------------------------------------------------------------------------------------
// From faces to an object

namespace o2c {

namespace {

int materialIndex(std::vector<MaterialValues>& list, const MaterialValues& m)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == m) return int(i);
    list.push_back(m);
    return int(list.size() - 1);
}

int slotIndex(std::vector<std::string>& keys, std::vector<std::string>& names, const std::string& texture)
{
    if (texture.empty()) return -1;
    std::string k = textureKey(texture);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == k) return int(i);
    keys.push_back(k);
    names.push_back(texture);
    return int(keys.size() - 1);
}

Primitive& primitiveFor(Mesh& mesh, int material, int slot)
{
    for (auto& p : mesh.primitives)
        if (p.material == material && p.textureSlot == slot) return p;
    mesh.primitives.push_back(Primitive{});
    mesh.primitives.back().material = material;
    mesh.primitives.back().textureSlot = slot;
    return mesh.primitives.back();
}

// Appends one face: its corners with the face normal, its triangles and its outline.
void appendFace(Primitive& prim, const std::vector<Vertex>& corners)
{
    std::vector<Vec3> pts;
    pts.reserve(corners.size());
    for (const auto& c : corners) pts.push_back({c.px, c.py, c.pz});
    auto tris = triangulate(pts);
    if (tris.empty()) return;
    Vec3 n = newellNormal(pts).normalized();
    auto base = std::uint32_t(prim.vertices.size());
    for (auto c : corners) {
        c.nx = float(n.x); c.ny = float(n.y); c.nz = float(n.z);
        prim.vertices.push_back(c);
    }
    for (const auto& t : tris)
        for (auto i : t) prim.indices.push_back(base + i);
    for (std::uint32_t i = 0; i < corners.size(); ++i) {
        std::uint32_t j = (i + 1) % std::uint32_t(corners.size());
        if ((pts[i] - pts[j]).length() <= 0) continue;
        prim.edges.push_back(base + i);
        prim.edges.push_back(base + j);
    }
}

} // namespace

std::unique_ptr<SceneObject> buildObject(const std::string& name, const std::vector<O2cArea::Face>& faces)
{
    auto obj = std::make_unique<SceneObject>();
    obj->name = name;
    auto mesh = std::make_shared<Mesh>();
    std::vector<MaterialValues> materials;
    std::vector<std::string> slotKeys, slotNames;
    for (const auto& f : faces) {
        int m = materialIndex(materials, f.material);
        int s = slotIndex(slotKeys, slotNames, f.texture);
        appendFace(primitiveFor(*mesh, m, s), f.corners);
    }
    // Faces that were all degenerate leave empty primitives behind.
    std::erase_if(mesh->primitives, [](const Primitive& p) { return p.indices.empty(); });
    for (auto& p : mesh->primitives)
        if (materials[std::size_t(p.material)].flags & MaterialFlag::Smooth) smoothNormals(p);
    mesh->serial = nextSerial();
    for (const auto& m : materials) obj->materials.push_back(std::make_shared<Material>(Material{m}));
    for (const auto& n : slotNames) obj->textures.push_back(TextureStore::get(n));
    obj->localBounds = mesh->bounds();
    obj->mesh = std::move(mesh);
    return obj;
}

} // namespace o2c
