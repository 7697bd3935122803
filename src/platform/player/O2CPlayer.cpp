/*
 * Holds a scene of objects in an ordered map keyed by positive ids, one flat list of all their
 * materials in insertion order, a camera, display settings, and a current object that most Object*
 * calls act on. Every change ends in changed(), which either notifies the registered listeners
 * through Refresh or, while redraw is held off, only marks a redraw as pending; a scene change
 * also clears the raytrace flag. Picking casts a ray through a pixel, tests each visible object's
 * local box and then its triangles in object space, and keeps the nearest hit. Textures are held
 * by objects and released through TextureStore once no object holds them.
 */
#include "platform/player/O2CPlayer.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ErrorText.h"
#include "platform/player/Bildinhalt.h"
#include "platform/player/BmpFile.h"
#include "platform/player/GlbFile.h"
#include "platform/player/ObjectFileCache.h"
#include "platform/player/OffscreenRenderer.h"
#include "platform/player/TextureStore.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

using o2c::Mat4;
using o2c::Vec3;

namespace {

bool finite(std::initializer_list<float> values)
{
    // True only if every value is finite. Callers use it to keep NaN and infinity out of
    // transforms and the camera.
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Ray against box (slab method); the parameter range [t0, t1] where the ray is inside.
bool rayBox(const Vec3& o, const Vec3& d, const o2c::Box& b, double& t0, double& t1)
{
    // The interval starts as the whole line, and each axis can only narrow it.
    t0 = -std::numeric_limits<double>::infinity();
    t1 = std::numeric_limits<double>::infinity();
    // A flat box (a pane) still has to be hit: widen it by a hair.
    const double pad = 1e-7;
    for (int i = 0; i < 3; ++i) {
        double lo = b.min[i] - pad, hi = b.max[i] + pad;
        // A ray parallel to this pair of slab planes hits only if its origin already lies between
        // them.
        if (std::fabs(d[i]) < 1e-300) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        double a = (lo - o[i]) / d[i], c = (hi - o[i]) / d[i];
        // The swap handles a negative direction. Example: o = 0, d = −1 and the slab [2, 4] give a
        // = −2 and c = −4, swapped to [−4, −2].
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        // An empty interval means the ray leaves one slab before it enters another, so it misses.
        if (t0 > t1) return false;
    }
    return true;
}

// Möller–Trumbore; both sides count. t along d (which need not be unit length).
bool rayTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c, double& t)
{
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = d.cross(e2);
    double det = e1.dot(p);
    // A determinant near zero means the ray is parallel to the triangle's plane.
    if (std::fabs(det) < 1e-18) return false;
    double inv = 1.0 / det;
    Vec3 s = o - a;
    double u = s.dot(p) * inv;
    // A tolerance of 1e-9 on u and v keeps hits that land exactly on an edge shared by two
    // triangles from falling between them.
    if (u < -1e-9 || u > 1 + 1e-9) return false;
    Vec3 q = s.cross(e1);
    double v = d.dot(q) * inv;
    if (v < -1e-9 || u + v > 1 + 1e-9) return false;
    // t can be negative, meaning a hit behind the origin; hitObject filters this with minT.
    t = e2.dot(q) * inv;
    return true;
}

// Nearest hit of the ray (in world space) on one object; false when missed.
bool hitObject(const o2c::SceneObject& obj, const o2c::Ray& ray, double minT, double& bestT)
{
    if (!obj.mesh || obj.localBounds.empty()) return false;
    // The ray is moved into the object's local space. Because the map is affine, the point o + t·d
    // there matches the world point at the same t, so t values from different objects can be
    // compared.
    Mat4 inv = obj.transform.affineInverse();
    Vec3 o = inv.point(ray.origin), d = inv.direction(ray.direction);
    double t0, t1;
    // The box test prunes the search: an object whose box interval ends before minT or starts
    // beyond the best hit so far cannot give a closer hit.
    if (!rayBox(o, d, obj.localBounds, t0, t1) || t1 < minT || t0 > bestT) return false;
    bool hit = false;
    for (const auto& prim : obj.mesh->primitives)
        for (std::size_t i = 0; i + 2 < prim.indices.size(); i += 3) {
            const auto& a = prim.vertices[prim.indices[i]];
            const auto& b = prim.vertices[prim.indices[i + 1]];
            const auto& c = prim.vertices[prim.indices[i + 2]];
            double t;
            // Only strictly closer hits replace bestT, so at equal distance the triangle or object
            // found first keeps the hit.
            if (rayTriangle(o, d, {a.px, a.py, a.pz}, {b.px, b.py, b.pz}, {c.px, c.py, c.pz}, t) && t >= minT &&
                t < bestT) {
                bestT = t;
                hit = true;
            }
        }
    return hit;
}

} // namespace

O2CPlayer::O2CPlayer() = default;
O2CPlayer::~O2CPlayer()
{
    // The pictures only this player's objects used go with them.
    objects_.clear();
    backPicture_.reset();
    o2c::TextureStore::releaseUnused(false);
}

// ---------------------------------------------------------------------------------------------
// objects

o2c::SceneObject* O2CPlayer::currentObject()
{
    auto it = objects_.find(current_);
    return current_ > 0 && it != objects_.end() ? it->second.get() : nullptr;
}

const o2c::SceneObject* O2CPlayer::currentObject() const
{
    auto it = objects_.find(current_);
    return current_ > 0 && it != objects_.end() ? it->second.get() : nullptr;
}

const o2c::SceneObject* O2CPlayer::object(std::int32_t id) const
{
    auto it = objects_.find(id);
    return id > 0 && it != objects_.end() ? it->second.get() : nullptr;
}

std::int32_t O2CPlayer::addSceneObject(std::unique_ptr<o2c::SceneObject> obj)
{
    // Returns 0 for a null object or when the ids are used up; 0 is never a valid id.
    if (!obj || nextId_ == std::numeric_limits<std::int32_t>::max()) return 0;
    std::int32_t id = nextId_++;
    obj->id = id;
    // An object's materials are appended as one contiguous run; removeMaterialsOf and
    // GetMaterialCount rely on this.
    for (const auto& m : obj->materials) materials_.push_back(m);
    objects_[id] = std::move(obj);
    changed();
    return id;
}

std::int32_t O2CPlayer::AddObject(const std::string& file)
{
    // The error text is cleared first, so after the call it describes only this call.
    setError("");
    if (file.empty()) {
        setError("Es wurde keine Objektdatei angegeben.");
        return 0;
    }
    std::string error;
    auto obj = o2c::ObjectFileCache::load(platform::resolvePath(file), error);
    if (!obj) {
        setError(error);
        return 0;
    }
    return addSceneObject(std::move(obj));
}

void O2CPlayer::transformCurrent(const Mat4& pre, const Mat4& post)
{
    o2c::SceneObject* obj = currentObject();
    if (!obj) return;
    // pre is multiplied on the left and acts in world space; post is multiplied on the right and
    // acts along the object's own, possibly scaled or turned, axes.
    obj->transform = pre * obj->transform * post;
    changed();
}

void O2CPlayer::ObjectTranslate(float x, float y, float z)
{
    if (!finite({x, y, z})) return;
    // Moves along the object's own axes. Example: after ObjectScale(2, 1, 1) with no turn,
    // ObjectTranslate(1, 0, 0) moves it 2 units in world X.
    transformCurrent(Mat4::identity(), Mat4::translation({x, y, z}));
}

void O2CPlayer::ObjectTranslate2(float x, float y, float z)
{
    if (!finite({x, y, z})) return;
    // Moves in world space, whatever the object's own axes are.
    transformCurrent(Mat4::translation({x, y, z}), Mat4::identity());
}

void O2CPlayer::turnAboutOrigin(const Vec3& worldAxis, double degrees)
{
    const o2c::SceneObject* obj = currentObject();
    if (!obj || worldAxis.length() == 0 || degrees == 0) return; // no turn (builders pass 0 for unused axes)
    // The object is turned as it stands: a stretched object stays stretched along its own axes
    // instead of being sheared, and the turn goes through its origin.
    Vec3 origin = obj->transform.translationPart();
    // Translate to the origin, turn, translate back: this turns about the world axis through the
    // object's own origin, so the position stays fixed.
    transformCurrent(Mat4::translation(origin) * Mat4::rotation(worldAxis, degrees) * Mat4::translation(-origin),
                     Mat4::identity());
}

void O2CPlayer::ObjectRotate(float ax, float ay, float az, float degrees)
{
    const o2c::SceneObject* obj = currentObject();
    if (!obj || !finite({ax, ay, az, degrees})) return;
    // The axis is given in the object's own frame and is converted to world space before the turn.
    turnAboutOrigin(obj->transform.direction({ax, ay, az}), degrees);
}

void O2CPlayer::ObjectRotate2(float ax, float ay, float az, float degrees)
{
    if (!finite({ax, ay, az, degrees})) return;
    turnAboutOrigin({ax, ay, az}, degrees);
}

void O2CPlayer::ObjectScale(float sx, float sy, float sz)
{
    // A factor of 0 would flatten the object for good (no later factor brings it back).
    if (!finite({sx, sy, sz}) || sx == 0 || sy == 0 || sz == 0) return;
    // Scaling is applied on the right, that is along the object's own axes.
    transformCurrent(Mat4::identity(), Mat4::scaling({sx, sy, sz}));
}

void O2CPlayer::ObjectResetTransform()
{
    o2c::SceneObject* obj = currentObject();
    if (!obj) return;
    obj->transform = Mat4::identity();
    changed();
}

void O2CPlayer::ObjectShow(bool shown)
{
    o2c::SceneObject* obj = currentObject();
    if (!obj) return;
    obj->visible = shown;
    changed();
}

void O2CPlayer::removeMaterialsOf(const o2c::SceneObject& obj)
{
    if (obj.materials.empty()) return;
    // An object's materials joined the list together: found as one run, they leave as one.
    auto first = std::find(materials_.begin(), materials_.end(), obj.materials.front());
    if (first != materials_.end() && std::size_t(materials_.end() - first) >= obj.materials.size() &&
        std::equal(obj.materials.begin(), obj.materials.end(), first)) {
        materials_.erase(first, first + std::ptrdiff_t(obj.materials.size()));
        return;
    }
    std::erase_if(materials_, [&](const std::shared_ptr<o2c::Material>& m) {
        return std::find(obj.materials.begin(), obj.materials.end(), m) != obj.materials.end();
    });
}

void O2CPlayer::ObjectDelete()
{
    o2c::SceneObject* obj = currentObject();
    if (!obj) return;
    // A drag of the deleted object ends without an ObjectMoved(…, 1) notification.
    if (dragId_ == obj->id) dragId_ = 0;
    removeMaterialsOf(*obj);
    // Only the pictures this object held can have lost their last user.
    std::vector<std::shared_ptr<const o2c::Texture>> held = std::move(obj->textures);
    objects_.erase(obj->id);
    o2c::TextureStore::releaseHeld(held);
    changed();
}

float O2CPlayer::extent(int axis, bool scaled) const
{
    const o2c::SceneObject* obj = currentObject();
    if (!obj) return 0;
    double e = obj->localBounds.size()[axis];
    // The length of the transform column is the object's scale along that own axis, and turning
    // does not change it. Example: scaled by 2 on X and then turned 90°, the X extent is still
    // doubled.
    if (scaled) e *= obj->transform.column(axis).length();
    return float(e);
}

bool O2CPlayer::ReplaceTexture(std::int32_t index, const std::string& file)
{
    o2c::SceneObject* obj = currentObject();
    // index must address an existing texture slot of the current object.
    if (!obj || index < 0 || std::size_t(index) >= obj->textures.size()) return false;
    auto tex = o2c::TextureStore::load(file);
    if (!tex) return false;
    obj->textures[std::size_t(index)] = tex;
    o2c::TextureStore::releaseUnused(false);
    changed();
    return true;
}

void O2CPlayer::SetObjectFlags(std::int32_t id, std::int32_t flags)
{
    auto it = objects_.find(id);
    if (id <= 0 || it == objects_.end()) return;
    // Flags control picking: PickObject needs bit 1, and BeginDrag needs bit 32.
    it->second->flags = flags;
}

std::int32_t O2CPlayer::GetObjectFlags(std::int32_t id) const
{
    const o2c::SceneObject* obj = object(id);
    return obj ? obj->flags : 0;
}

bool O2CPlayer::GetObjectPosition(std::int32_t id, float& x, float& y, float& z) const
{
    const o2c::SceneObject* obj = object(id);
    // An unknown id gives (0, 0, 0) and false. GetObjectX, GetObjectY and GetObjectZ ignore that
    // result, so unknown ids read as 0.
    Vec3 p = obj ? obj->transform.translationPart() : Vec3{};
    x = float(p.x); y = float(p.y); z = float(p.z);
    return obj != nullptr;
}

float O2CPlayer::GetObjectX(std::int32_t id) const
{
    float x, y, z;
    GetObjectPosition(id, x, y, z);
    return x;
}

float O2CPlayer::GetObjectY(std::int32_t id) const
{
    float x, y, z;
    GetObjectPosition(id, x, y, z);
    return y;
}

float O2CPlayer::GetObjectZ(std::int32_t id) const
{
    float x, y, z;
    GetObjectPosition(id, x, y, z);
    return z;
}

bool O2CPlayer::ObjectVisible(std::int32_t id) const
{
    const o2c::SceneObject* obj = object(id);
    return obj && obj->visible;
}

std::string O2CPlayer::ObjectName(std::int32_t id) const
{
    const o2c::SceneObject* obj = object(id);
    return obj ? obj->name : std::string();
}

std::vector<std::int32_t> O2CPlayer::ObjectIds() const
{
    std::vector<std::int32_t> ids;
    // The ids come out in ascending order, because objects_ is an ordered map.
    for (const auto& [id, obj] : objects_) ids.push_back(id);
    return ids;
}

// ---------------------------------------------------------------------------------------------
// materials

std::int32_t O2CPlayer::GetMaterialCount() const
{
    const o2c::SceneObject* obj = currentObject();
    if (!obj || obj->materials.empty()) return 0;
    // The current object is most often the newest one: look from the end.
    for (std::size_t i = materials_.size(); i-- > 0;)
        if (materials_[i] == obj->materials.back()) return std::int32_t(i + 1);
    return 0;
}

bool O2CPlayer::GetMaterial(std::int32_t index, std::int32_t& color, std::int32_t& secondColor, float& factor1,
                            float& factor2, float& factor3, float& transparency, std::int32_t& flags) const
{
    // index counts through the whole scene's material list, not only the current object's
    // materials.
    if (index < 0 || index >= SceneMaterialCount()) return false;
    const o2c::MaterialValues& v = materials_[std::size_t(index)]->values;
    color = v.color;
    secondColor = v.secondColor;
    factor1 = v.factor1;
    factor2 = v.factor2;
    factor3 = v.factor3;
    transparency = v.transparency;
    flags = v.flags;
    return true;
}

bool O2CPlayer::SetMaterial(std::int32_t index, std::int32_t color, std::int32_t secondColor, float factor1,
                            float factor2, float factor3, float transparency, std::int32_t flags, float extra)
{
    if (index < 0 || index >= SceneMaterialCount()) return false;
    o2c::MaterialValues& v = materials_[std::size_t(index)]->values;
    // Colours keep only the low 24 bits, for example 0xFF112233 becomes 0x112233.
    v.color = color & 0xFFFFFF;
    v.secondColor = secondColor & 0xFFFFFF;
    v.factor1 = factor1;
    v.factor2 = factor2;
    v.factor3 = factor3;
    v.transparency = transparency;
    v.flags = flags;
    v.extra = extra;
    changed();
    return true;
}

// ---------------------------------------------------------------------------------------------
// scene

void O2CPlayer::ClearScene()
{
    objects_.clear();
    materials_.clear();
    current_ = 0;
    dragId_ = 0;
    // Called after objects_ is empty, so every texture the scene held can now be released.
    o2c::TextureStore::releaseUnused(true);
    changed();
}

bool O2CPlayer::LoadScene(const std::string& file, platform::Namensherkunft herkunft)
{
    setError("");
    o2c::GlbScene scene;
    // The file is read before ClearScene, so a file that fails to load leaves the current scene
    // unchanged.
    auto result = o2c::readGlb(platform::zumOeffnen(file, herkunft), false, scene);
    if (!result.ok) {
        setError(result.error);
        return false;
    }
    ClearScene();
    std::int32_t last = 0;
    for (auto& obj : scene.objects) last = addSceneObject(std::move(obj));
    // The last object added becomes current, or 0 when the file contained none.
    current_ = last;
    // The camera is replaced only when the file contains one.
    if (scene.camera) camera_ = *scene.camera;
    changed();
    return true;
}

void O2CPlayer::InitScene(float sizeX, float sizeY, float sizeZ, float viewAngle)
{
    initScene_[0] = sizeX;
    initScene_[1] = sizeY;
    initScene_[2] = sizeZ;
    initScene_[3] = viewAngle;
}

bool O2CPlayer::SaveScene(const std::string& path, const std::string& name, const std::string&)
{
    setError("");
    std::string target = platform::resolvePath(path);
    if (target.empty()) {
        setError("Es wurde kein Dateiname angegeben.");
        return false;
    }
    // An existing file is never overwritten; the save fails instead.
    if (QFileInfo::exists(QString::fromStdString(target))) {
        setError("Die Datei \"" + path + "\" existiert bereits.");
        return false;
    }
    // The PNG cache is created on first use and shared by SaveScene and SceneBytes for the
    // player's lifetime.
    if (!pngCache_) pngCache_ = std::make_shared<o2c::PngCache>();
    auto result = o2c::writeGlb(target, visibleObjects(), &camera_, name, pngCache_.get());
    if (!result.ok) setError(result.error);
    return result.ok;
}

std::string O2CPlayer::SceneBytes(const std::string& name)
{
    if (!pngCache_) pngCache_ = std::make_shared<o2c::PngCache>();
    return o2c::glbBytes(visibleObjects(), &camera_, name, pngCache_.get());
}

std::vector<const o2c::SceneObject*> O2CPlayer::visibleObjects() const
{
    std::vector<const o2c::SceneObject*> visible;
    for (const auto& [id, obj] : objects_)
        if (obj->visible) visible.push_back(obj.get());
    return visible;
}

o2c::Box O2CPlayer::SceneBox(bool includeHidden) const
{
    o2c::Box box;
    for (const auto& [id, obj] : objects_)
        if (obj->visible || includeHidden) box.add(o2c::transformBox(obj->transform, obj->localBounds));
    return box;
}

void O2CPlayer::GetSceneExtent(bool includeHidden, float& x, float& y, float& z) const
{
    Vec3 s = SceneBox(includeHidden).size();
    x = float(s.x); y = float(s.y); z = float(s.z);
}

void O2CPlayer::SetViewFlags(bool a, bool b, bool c, bool d)
{
    viewFlags_[0] = a; viewFlags_[1] = b; viewFlags_[2] = c; viewFlags_[3] = d;
}

// ---------------------------------------------------------------------------------------------
// pictures

QImage O2CPlayer::RenderImage(bool lightAndShadow, int width, int height, const std::function<void()>& warten) const
{
    if (width <= 0 || height <= 0) return QImage();
    return o2c::renderOffscreen(*this, lightAndShadow, width, height, warten);
}

bool O2CPlayer::SaveImage(std::int32_t, bool lightAndShadow, std::int32_t width, std::int32_t height,
                          const std::string& file, const std::function<void()>& warten)
{
    setError("");
    if (width <= 0 || height <= 0 || file.empty()) {
        setError("Ungültige Bildgröße oder kein Dateiname.");
        return false;
    }
    // Larger pictures are scaled down to 2048 pixels on their longer side.
    double shrink = std::min(1.0, 2048.0 / std::max(width, height));
    // max(1, …) keeps a very thin picture at least one pixel wide, for example 10000×1 shrinks to
    // 2048×0.2, which rounds to 0 and is raised to 1.
    int w = std::max(1, int(std::lround(width * shrink)));
    int h = std::max(1, int(std::lround(height * shrink)));
    QImage img = RenderImage(lightAndShadow, w, h, warten);
    if (img.isNull()) {
        setError("Das Bild konnte nicht berechnet werden (kein OpenGL verfügbar).");
        return false;
    }
    // Exactly the name given: a picture the user named never replaces a file of another case.
    if (const auto ec = o2c::writeBmp(img.convertToFormat(QImage::Format_RGB888), file)) {
        setError("Das Bild \"" + file + "\" konnte nicht gespeichert werden. " + platform::errorText(ec, platform::FileOperation::Write));
        return false;
    }
    return true;
}

void O2CPlayer::StartRaytrace()
{
    raytrace_ = true;
    // changed(false) is used so raytrace_ stays set; the next change to the scene clears it.
    changed(false);
}

// ---------------------------------------------------------------------------------------------
// camera and display

void O2CPlayer::GetCamera(float& px, float& py, float& pz, float& eyeX, float& eyeY, float& eyeZ, float& tanw,
                          bool& par) const
{
    px = camera_.px; py = camera_.py; pz = camera_.pz;
    eyeX = camera_.eyeX; eyeY = camera_.eyeY; eyeZ = camera_.eyeZ;
    tanw = camera_.tanw;
    par = camera_.par;
}

void O2CPlayer::SetCamera(float px, float py, float pz, float eyeX, float eyeY, float eyeZ, float tanw, bool par)
{
    setCamera(o2c::Camera{px, py, pz, eyeX, eyeY, eyeZ, tanw, par});
}

void O2CPlayer::setCamera(const o2c::Camera& c)
{
    // Only the float fields are checked. A camera with a NaN or infinite value is ignored and the
    // old camera is kept.
    if (!finite({c.px, c.py, c.pz, c.eyeX, c.eyeY, c.eyeZ, c.tanw})) return;
    camera_ = c;
    changed();
}

void O2CPlayer::DisplayMode(std::int32_t mode)
{
    displayMode_ = mode;
    // Display-only settings call changed(false), so they redraw without clearing the raytrace
    // flag.
    changed(false);
}

void O2CPlayer::BackColor(std::int32_t rgb)
{
    backColor_ = rgb & 0xFFFFFF;
    changed(false);
}

void O2CPlayer::BackPicMode(std::int32_t mode)
{
    backPicMode_ = mode;
    changed(false);
}

void O2CPlayer::BackPictureURL(const std::string& file, platform::Namensherkunft herkunft)
{
    backPictureUrl_ = file;
    backPictureHerkunft_ = herkunft;
    // An empty name clears the picture. The previous picture is released only after its pointer
    // here has been replaced.
    backPicture_ = file.empty() ? nullptr : o2c::TextureStore::load(file, herkunft);
    o2c::TextureStore::releaseUnused(false);
    changed(false);
}

void O2CPlayer::SetRedrawEnabled(bool on)
{
    // True when redraw was held off before this call.
    const bool gehalten = !redrawEnabled_;
    redrawEnabled_ = on;
    if (!on) return;
    if (pendingRedraw_) Refresh();
    // Nothing changed, yet a view may have kept an outdated frame meanwhile (it was resized).
    else if (gehalten)
        for (const auto& l : listeners_) l();
}

void O2CPlayer::Refresh()
{
    pendingRedraw_ = false;
    // changeSerial_ counts every change, whether it was drawn at once or deferred.
    ++changeSerial_;
    for (const auto& l : listeners_) l();
}

void O2CPlayer::SetViewSize(int width, int height)
{
    // Non-positive sizes are ignored, so the last positive size stays in effect for the aspect
    // ratio and the pixel scale.
    if (width > 0) viewWidth_ = width;
    if (height > 0) viewHeight_ = height;
}

std::uint64_t O2CPlayer::pictureContent() const
{
    // Created on first use from a const method.
    if (!bildinhalt_) bildinhalt_ = std::make_unique<o2c::Bildinhalt>();
    return bildinhalt_->von(*this);
}

void O2CPlayer::addChangeListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void O2CPlayer::changed(bool sceneChanged)
{
    if (sceneChanged) raytrace_ = false;
    // While redraw is held off, the change is only counted and marked; SetRedrawEnabled(true)
    // later sends one Refresh for all of them.
    if (!redrawEnabled_) {
        pendingRedraw_ = true;
        ++changeSerial_;
        return;
    }
    Refresh();
}

// ---------------------------------------------------------------------------------------------
// picking, mouse and navigation

std::int32_t O2CPlayer::PickRay(const o2c::Ray& ray, std::int32_t requiredFlags, double* distance) const
{
    double best = std::numeric_limits<double>::infinity();
    std::int32_t bestId = 0;
    for (const auto& [id, obj] : objects_) {
        // requiredFlags 0 accepts any visible object; otherwise the object needs at least one of
        // the given bits.
        if (!obj->visible || (requiredFlags != 0 && (obj->flags & requiredFlags) == 0)) continue;
        if (hitObject(*obj, ray, 0.0, best)) bestId = id;
    }
    // The distance is −1 when nothing is hit; id 0 always means a miss.
    if (distance) *distance = bestId ? best : -1;
    return bestId;
}

namespace {

// The ray through a pixel; in parallel projection it starts behind the eye so that the parts
// the view shows behind the eye point can be hit as well.
o2c::Ray viewRay(const O2CPlayer& p, double x, double y, double& startOffset)
{
    auto frame = o2c::CameraFrame::make(p.camera(), double(p.ViewWidth()) / p.ViewHeight(), p.SceneBox());
    o2c::Ray r = frame.rayThrough(x, y, p.ViewWidth(), p.ViewHeight());
    startOffset = 0;
    if (frame.parallel && frame.nearPlane < 0) {
        // In parallel projection with a negative near plane, the origin is moved back by
        // −nearPlane; callers subtract startOffset from hit distances.
        startOffset = -frame.nearPlane;
        r.origin = r.origin - r.direction * startOffset;
    }
    return r;
}

} // namespace

std::int32_t O2CPlayer::PickObject(double x, double y, double* distance) const
{
    double offset;
    o2c::Ray ray = viewRay(*this, x, y, offset);
    double d;
    // Only objects with flag bit 1 can be picked. The reported distance is measured from the eye,
    // not from the moved ray origin.
    std::int32_t id = PickRay(ray, 1, &d);
    if (distance) *distance = id ? d - offset : -1;
    return id;
}

std::int32_t O2CPlayer::MousePress(double x, double y)
{
    std::int32_t id = PickObject(x, y);
    // ObjectClicked fires only on a hit.
    if (id > 0 && ObjectClicked) ObjectClicked(id, std::int32_t(x), std::int32_t(y));
    return id;
}

void O2CPlayer::ClickOther(double x, double y)
{
    double offset;
    o2c::Ray ray = viewRay(*this, x, y, offset);
    std::int32_t id = PickRay(ray, 0);
    // Any visible object counts here, and ObjectClicked fires even on a miss, with id 0.
    if (ObjectClicked) ObjectClicked(id, std::int32_t(x), std::int32_t(y));
}

bool O2CPlayer::BeginDrag(std::int32_t id, double x, double y)
{
    const o2c::SceneObject* obj = object(id);
    // Only visible objects with flag bit 32 can be dragged.
    if (!obj || !obj->visible || !(obj->flags & 32)) return false;
    double offset;
    o2c::Ray ray = viewRay(*this, x, y, offset);
    double t = std::numeric_limits<double>::infinity();
    // The grab point is where the ray hits the object, or the object's origin when the ray misses
    // it. Later moves are measured against this point.
    dragGrab_ = hitObject(*obj, ray, 0.0, t) ? ray.origin + ray.direction * t : obj->transform.translationPart();
    dragId_ = id;
    // ObjectMoved is called with 0 when a drag starts and with 1 in EndDrag.
    if (ObjectMoved) ObjectMoved(id, 0);
    return true;
}

void O2CPlayer::DragTo(double x, double y, bool vertical)
{
    auto it = objects_.find(dragId_);
    if (dragId_ <= 0 || it == objects_.end()) return;
    double offset;
    o2c::Ray ray = viewRay(*this, x, y, offset);
    Vec3 normal{0, 0, 1};
    if (vertical) {
        auto frame = o2c::CameraFrame::make(camera_, double(viewWidth_) / viewHeight_, SceneBox());
        // A vertical drag uses the upright plane facing the camera; its normal is the view
        // direction with Z removed. A camera looking straight down leaves no such plane, so
        // nothing moves.
        normal = Vec3{frame.forward.x, frame.forward.y, 0}.normalized();
        if (normal.length() == 0) return;
    }
    double denom = ray.direction.dot(normal);
    // A ray almost parallel to the drag plane would give a far or infinite hit, so it is ignored.
    if (std::fabs(denom) < 1e-9) return;
    double t = (dragGrab_ - ray.origin).dot(normal) / denom;
    // A plane behind the ray origin gives no usable point.
    if (t <= 0) return;
    Vec3 hit = ray.origin + ray.direction * t;
    Vec3 delta = hit - dragGrab_;
    // A horizontal drag keeps the height, and a vertical drag keeps X and Y.
    if (!vertical) delta.z = 0;
    else { delta.x = 0; delta.y = 0; }
    // The move is multiplied on the left, so it happens in world space whatever the object's turns
    // and scales are.
    it->second->transform = Mat4::translation(delta) * it->second->transform;
    // The grab point moves with the object, so the next DragTo measures only the new motion.
    dragGrab_ = dragGrab_ + delta;
    changed();
}

void O2CPlayer::EndDrag()
{
    std::int32_t id = dragId_;
    dragId_ = 0;
    if (id > 0 && objects_.count(id) && ObjectMoved) ObjectMoved(id, 1);
}

void O2CPlayer::OrbitCamera(double degreesAround, double degreesUp)
{
    Vec3 p{camera_.px, camera_.py, camera_.pz};
    Vec3 v = Vec3{camera_.eyeX, camera_.eyeY, camera_.eyeZ} - p;
    double dist = v.length();
    if (dist <= 0) return;
    // v runs from the target p to the eye. It is first turned about world Z by degreesAround.
    v = Mat4::rotation({0, 0, 1}, degreesAround).direction(v);
    // Turn up or down about the horizontal axis across the view, short of straight above or below.
    double elevation = std::asin(std::clamp(v.z / dist, -1.0, 1.0)) * 180 / 3.14159265358979;
    // Example: elevation 80 and degreesUp 20 give wanted = 89, so the eye turns up only 9°.
    double wanted = std::clamp(elevation + degreesUp, -89.0, 89.0);
    Vec3 side = v.cross({0, 0, 1}).normalized();
    // When v points straight up or down, side has no length and the up/down turn is skipped.
    if (side.length() > 0) v = Mat4::rotation(side, wanted - elevation).direction(v);
    o2c::Camera c = camera_;
    c.eyeX = float(p.x + v.x); c.eyeY = float(p.y + v.y); c.eyeZ = float(p.z + v.z);
    setCamera(c);
}

void O2CPlayer::PanCamera(double dxPixels, double dyPixels)
{
    auto frame = o2c::CameraFrame::make(camera_, double(viewWidth_) / viewHeight_, SceneBox());
    double dist = (frame.target - frame.eye).length();
    // World units per pixel across the view. In parallel projection halfWidth is a world length;
    // in perspective it is scaled by the eye distance. Example: parallel, halfWidth 5, width 500
    // give 0.02.
    double perPixel = 2 * (frame.parallel ? frame.halfWidth : frame.halfWidth * dist) / viewWidth_;
    Vec3 move = frame.right * (-dxPixels * perPixel) + frame.up * (dyPixels * perPixel);
    o2c::Camera c = camera_;
    // Target and eye move by the same amount, so the view direction stays the same.
    c.px += float(move.x); c.py += float(move.y); c.pz += float(move.z);
    c.eyeX += float(move.x); c.eyeY += float(move.y); c.eyeZ += float(move.z);
    setCamera(c);
}

void O2CPlayer::ZoomCamera(double factor)
{
    // The negated test also rejects NaN, because NaN > 0 is false.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    Vec3 p{camera_.px, camera_.py, camera_.pz};
    Vec3 v = Vec3{camera_.eyeX, camera_.eyeY, camera_.eyeZ} - p;
    // The eye is never brought closer than 0.01 to the target. Example: distance 0.05 with factor
    // 0.1 would give 0.005, so the call does nothing.
    if (v.length() * factor < 0.01) return;
    v = v * factor;
    o2c::Camera c = camera_;
    c.eyeX = float(p.x + v.x); c.eyeY = float(p.y + v.y); c.eyeZ = float(p.z + v.z);
    setCamera(c);
}
