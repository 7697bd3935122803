#include "platform/player/O2cAreaConstructor.h"

#include "platform/common/Programmzustand.h"
#include "platform/player/MeshTools.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/TextureStore.h"
#include "platform/player/Triangulation.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <mutex>
#include <sstream>
#include <unordered_map>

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

// The letters as a path in picture pixels, laid out for number plates: centred in a band from
// the top left corner (texture coordinates 0, 0) that is 0.79 font sizes wide per character and
// 1.43 font sizes high; band receives that band.
QPainterPath O2cTextTexture::layout(QRectF& band) const
{
    QFont f = font_;
    // One pixel per font point: the picture is measured in pixels, the program sets points.
    double size = f.pixelSize() > 0 ? f.pixelSize() : std::max(1.0, f.pointSizeF());
    f.setPixelSize(std::max(1, int(std::lround(size))));
    QString text = QString::fromStdString(text_);
    QFontMetricsF fm(f);
    band = QRectF(0, 0, 0.786 * size * std::max<qsizetype>(1, text.size()), 1.43 * size);
    double x = std::max(0.0, (band.width() - fm.horizontalAdvance(text)) / 2);
    double capHeight = fm.capHeight() > 0 ? fm.capHeight() : fm.ascent() * 0.7;
    double baseline = std::max(0.0, (band.height() - capHeight) / 2) + capHeight;
    QPainterPath path;
    path.addText(QPointF(x, baseline), f, text);
    return path;
}

double O2cTextTexture::outlineWidth() const
{
    double size = font_.pixelSize() > 0 ? font_.pixelSize() : std::max(1.0, font_.pointSizeF());
    return std::max(1.0, std::lround(size) / 30.0);
}

// Draws the letters into the image, whose top left corner is the picture's.
void O2cTextTexture::paint(QImage& img, std::int32_t background, const QPainterPath& path) const
{
    QColor bg = rgbColor(background);
    if (mode_ == 2) bg.setAlpha(0);
    img.fill(bg);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth_);
    p.setRenderHint(QPainter::TextAntialiasing, smooth_);
    if (outlined_) p.strokePath(path, QPen(rgbColor(outlineColor_), outlineWidth()));
    p.fillPath(path, rgbColor(textColor_));
}

bool O2cTextTexture::validSize(int width, int height) { return width > 0 && height > 0 && width <= 4096 && height <= 4096; }

QImage O2cTextTexture::Render(std::int32_t background, int width, int height) const
{
    if (!validSize(width, height)) return QImage();
    QImage img(width, height, QImage::Format_ARGB32);
    QRectF band;
    paint(img, background, layout(band));
    return img;
}

std::shared_ptr<o2c::Texture> O2cTextTexture::RenderCropped(std::int32_t background, int width, int height,
                                                            const std::string& name) const
{
    if (!validSize(width, height)) return nullptr;
    QRectF band;
    const QPainterPath path = layout(band);
    // Everything beyond the band and the letters is background, which the picture's clamped edge
    // continues; a margin keeps the edge pure background in the smaller mipmap levels as well,
    // and covers the plates that are a little wider than their band.
    const double margin = 8 + outlineWidth();
    const QRectF ink = band.united(path.boundingRect()).adjusted(0, 0, margin + 0.05 * band.width(), margin);
    const int w = std::clamp(int(std::ceil(ink.right())), 1, width);
    const int h = std::clamp(int(std::ceil(ink.bottom())), 1, height);
    QImage img(w, h, QImage::Format_ARGB32);
    paint(img, background, path);
    auto t = std::make_shared<o2c::Texture>(*o2c::TextureStore::fromImage(name, img));
    t->uScale = float(double(width) / w);
    t->vScale = float(double(height) / h);
    return t;
}

std::string O2cTextTexture::description(std::int32_t background, int width, int height) const
{
    std::ostringstream d;
    d << text_ << '\x1f' << font_.family().toStdString() << '\x1f' << font_.pointSizeF() << '\x1f'
      << font_.pixelSize() << '\x1f' << font_.weight() << font_.italic() << font_.underline() << font_.strikeOut()
      << font_.stretch() << '\x1f' << smooth_
      << outlined_ << '\x1f' << textColor_ << '\x1f' << outlineColor_ << '\x1f' << mode_ << '\x1f' << background
      << '\x1f' << width << 'x' << height;
    return d.str();
}

std::int32_t O2cTextTexture::RenderToTexture(std::int32_t background, std::int32_t width, std::int32_t height,
                                             const std::string& name, std::int32_t& result)
{
    result = 0;
    if (name.empty() || !validSize(width, height)) return result;
    // Every texture of the same text and style shares one picture, drawn once.
    auto picture = o2c::TextureStore::made(description(background, width, height),
                                           [&] { return RenderCropped(background, width, height, name); });
    if (!picture || picture->image.isNull()) return result;
    o2c::TextureStore::putShared(name, picture);
    result = 1;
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
    // Faces of one part mostly name their texture alike: no key is made for those.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == texture) return int(i);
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

// Appends one face: its corners with the face normal, its triangles and its outline. pts is
// scratch space reused from face to face.
void appendFace(Primitive& prim, const std::vector<Vertex>& corners, std::vector<Vec3>& pts)
{
    pts.clear();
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

// What a mesh is made of besides the corners: each face's material and texture slot (as
// numbered within its object) and which materials are smoothed.
struct MeshKey {
    struct Face {
        int material, slot;
        bool operator==(const Face&) const = default;
    };
    std::vector<Face> faces;
    std::vector<bool> smooth;
    bool operator==(const MeshKey&) const = default;
};

// The meshes built lately, found again by their faces. Only meshes still held by an object are
// handed out; the list is bounded and forgets the oldest entries.
class MeshShare {
public:
    static MeshShare& instance()
    {
        // Used by players closed at program end; a reset of the program's state forgets the list.
        static MeshShare* share = [] {
            Programmzustand::Anmelden([] { share->forget(); });
            return new MeshShare;
        }();
        return *share;
    }

    void forget()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

    std::shared_ptr<const Mesh> find(const MeshKey& key, const std::vector<O2cArea::Face>& faces)
    {
        const std::uint64_t h = hashOf(key, faces);
        std::lock_guard<std::mutex> lock(mutex_);
        auto [it, end] = entries_.equal_range(h);
        while (it != end) {
            auto mesh = it->second.mesh.lock();
            if (!mesh) {
                it = entries_.erase(it); // its objects are gone: it is rebuilt and kept anew
            } else if (it->second.key == key && sameCorners(it->second.corners, faces)) {
                return mesh;
            } else {
                ++it;
            }
        }
        return nullptr;
    }

    void keep(MeshKey key, const std::vector<O2cArea::Face>& faces, const std::shared_ptr<const Mesh>& mesh)
    {
        const std::uint64_t h = hashOf(key, faces);
        std::vector<std::vector<Vertex>> corners;
        corners.reserve(faces.size());
        for (const auto& f : faces) corners.push_back(f.corners);
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.size() >= Limit) {
            std::erase_if(entries_, [](const auto& e) { return e.second.mesh.expired(); });
            if (entries_.size() >= Limit) entries_.clear();
        }
        entries_.emplace(h, Entry{std::move(key), std::move(corners), mesh});
    }

private:
    static constexpr std::size_t Limit = 4096;
    struct Entry {
        MeshKey key;
        std::vector<std::vector<Vertex>> corners;
        std::weak_ptr<const Mesh> mesh;
    };

    static bool sameCorners(const std::vector<std::vector<Vertex>>& kept, const std::vector<O2cArea::Face>& faces)
    {
        if (kept.size() != faces.size()) return false;
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (kept[i] != faces[i].corners) return false;
        return true;
    }

    static std::uint64_t hashOf(const MeshKey& key, const std::vector<O2cArea::Face>& faces)
    {
        std::uint64_t h = 1469598103934665603ull; // FNV-1a over 32-bit words
        auto mix = [&](std::uint32_t w) { h = (h ^ w) * 1099511628211ull; };
        auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
        for (std::size_t i = 0; i < faces.size(); ++i) {
            mix(std::uint32_t(key.faces[i].material));
            mix(std::uint32_t(key.faces[i].slot));
            for (const auto& c : faces[i].corners)
                for (float v : {c.px, c.py, c.pz, c.u, c.v}) mix(bits(v));
        }
        return h;
    }

    std::mutex mutex_;
    std::unordered_multimap<std::uint64_t, Entry> entries_;
};

} // namespace

std::unique_ptr<SceneObject> buildObject(const std::string& name, const std::vector<O2cArea::Face>& faces)
{
    auto obj = std::make_unique<SceneObject>();
    obj->name = name;
    std::vector<MaterialValues> materials;
    std::vector<std::string> slotKeys, slotNames;
    MeshKey key;
    key.faces.reserve(faces.size());
    for (const auto& f : faces)
        key.faces.push_back({materialIndex(materials, f.material), slotIndex(slotKeys, slotNames, f.texture)});
    for (const auto& m : materials) key.smooth.push_back((m.flags & MaterialFlag::Smooth) != 0);
    // Equal faces give an equal mesh: it is built once and shared (the ticks and plates of the
    // dimension lines, repeated parts), on the graphics card as well.
    std::shared_ptr<const Mesh> mesh = MeshShare::instance().find(key, faces);
    if (!mesh) {
        auto built = std::make_shared<Mesh>();
        std::vector<Vec3> scratch;
        for (std::size_t i = 0; i < faces.size(); ++i)
            appendFace(primitiveFor(*built, key.faces[i].material, key.faces[i].slot), faces[i].corners, scratch);
        // Faces that were all degenerate leave empty primitives behind.
        std::erase_if(built->primitives, [](const Primitive& p) { return p.indices.empty(); });
        for (auto& p : built->primitives)
            if (key.smooth[std::size_t(p.material)]) smoothNormals(p);
        built->serial = nextSerial();
        mesh = built;
        MeshShare::instance().keep(std::move(key), faces, mesh);
    }
    for (const auto& m : materials) obj->materials.push_back(std::make_shared<Material>(Material{m}));
    for (const auto& n : slotNames) obj->textures.push_back(TextureStore::get(n));
    obj->localBounds = mesh->bounds();
    obj->mesh = std::move(mesh);
    return obj;
}

} // namespace o2c
