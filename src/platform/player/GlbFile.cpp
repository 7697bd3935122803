/*
 * Reads and writes the player's 3D object files in the binary glTF (GLB) format. Reading first
 * checks the header, the chunks and the extents of buffers, views and accessors in the JSON with
 * nlohmann. It then has tinygltf parse a rebuilt GLB whose first buffer the file callbacks fill
 * with the file's own binary chunk, checks the node tree, and lets Converter walk the nodes into
 * SceneObjects with meshes, materials and picture slots. Writing has Writer fill a tinygltf model
 * with one node per object and put the player's material values and slot numbers in "talv" extras,
 * which the reader prefers when it finds them; PngCache keeps encoded pictures across writes.
 */
#include "platform/player/GlbFile.h"

#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"

#include "platform/player/MeshTools.h"
#include "platform/player/TextureStore.h"

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace o2c {

namespace {

// Elements (vertices, indices) of one file; no object of the program comes near this.
constexpr std::size_t MaxElements = 50'000'000;

// ---------------------------------------------------------------------------------------------
// Reading

// Images stay as the file holds them (PNG, JPEG …); we decode them with Qt afterwards.
bool keepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*)
{
    // Returning false for a missing or empty byte range makes tinygltf fail the load. The encoded
    // bytes are kept and width and height set to -1; Converter::picture decodes them later with
    // Qt.
    if (!image || !bytes || size <= 0) return false;
    image->image.assign(bytes, bytes + size);
    image->width = image->height = -1;
    return true;
}

// An object file is self-contained: nothing outside it is opened.
std::string keepPath(const std::string& p, void*) { return p; }
// Refuses every outside read and appends a note to tinygltf's error text; binChunkRead falls back
// to it for any path other than the binary chunk's.
bool noFileRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*)
{
    if (err) *err += "external file";
    return false;
}
// Nothing is written while reading, so every write request is refused.
bool noFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Reads accessor data from the parsed model with bounds checks of its own, apart from the JSON
// checks done earlier. Every failing check goes through fail, which keeps only the first problem
// text.
struct Reader {
    const tinygltf::Model& model;
    std::string problem; // empty while everything is sound
    // The total over every span call is held against MaxElements, so data split over many
    // accessors still counts: two accessors of 30 million elements each fail on the second.
    std::size_t walked = 0; // elements read from the whole file; a mesh used twice counts twice

    // The bytes of accessor index a, checked to lie inside its buffer. Element i starts at
    // base + i · stride.
    bool span(int a, int wantType, const unsigned char*& base, std::size_t& stride, std::size_t& count,
              int& componentType)
    {
        // Sparse accessors and accessors of a type other than the one asked for are refused; the
        // view and the buffer must exist.
        if (a < 0 || std::size_t(a) >= model.accessors.size()) return fail("accessor");
        const auto& acc = model.accessors[std::size_t(a)];
        if (acc.sparse.isSparse || acc.type != wantType) return fail("accessor type");
        if (acc.bufferView < 0 || std::size_t(acc.bufferView) >= model.bufferViews.size()) return fail("view");
        const auto& view = model.bufferViews[std::size_t(acc.bufferView)];
        if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size()) return fail("buffer");
        const auto& buf = model.buffers[std::size_t(view.buffer)].data;
        int compSize = tinygltf::GetComponentSizeInBytes(std::uint32_t(acc.componentType));
        int comps = tinygltf::GetNumComponentsInType(std::uint32_t(acc.type));
        if (compSize <= 0 || comps <= 0) return fail("component");
        // One element is component bytes times components, e.g. float VEC3 gives 4 · 3 = 12. A
        // view without a stride packs its elements tightly, so its stride is elem.
        std::size_t elem = std::size_t(compSize) * std::size_t(comps);
        stride = view.byteStride > 0 ? view.byteStride : elem;
        count = acc.count;
        // count is checked against MaxElements before it is added to walked, so walked stays
        // small. A stride below one element would let elements overlap.
        if (count > MaxElements || stride < elem || (walked += count) > MaxElements) return fail("count");
        // The view is checked against its buffer by subtraction, so no sum can wrap.
        if (view.byteOffset > buf.size() || view.byteLength > buf.size() - view.byteOffset) return fail("view range");
        // need is the end of the last element: byteOffset 8, stride 16, count 3 and elem 12 give 8
        // + 16 · 2 + 12 = 52, which must fit in the view's byteLength. An empty accessor needs no
        // bytes.
        std::size_t need = count == 0 ? 0 : acc.byteOffset + stride * (count - 1) + elem;
        if (acc.byteOffset > view.byteLength || need > view.byteLength) return fail("accessor range");
        base = buf.data() + view.byteOffset + acc.byteOffset;
        componentType = acc.componentType;
        return true;
    }

    bool floats(int a, int type, int comps, std::vector<float>& out)
    {
        const unsigned char* base;
        std::size_t stride, count;
        int ct;
        if (!span(a, type, base, stride, count, ct)) return false;
        // Only 32-bit float components are taken; integer attributes fail.
        if (ct != TINYGLTF_COMPONENT_TYPE_FLOAT) return fail("float");
        out.resize(count * std::size_t(comps));
        // memcpy copies each element, because an element at an arbitrary stride need not be
        // aligned for float.
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(&out[i * std::size_t(comps)], base + i * stride, sizeof(float) * std::size_t(comps));
        // A single NaN or infinity fails the accessor, so transforms and bounds later see only
        // finite numbers.
        for (float f : out)
            if (!std::isfinite(f)) return fail("number");
        return true;
    }

    bool indices(int a, std::size_t vertexCount, std::vector<std::uint32_t>& out)
    {
        const unsigned char* base;
        std::size_t stride, count;
        int ct;
        if (!span(a, TINYGLTF_TYPE_SCALAR, base, stride, count, ct)) return false;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = base + i * stride;
            std::uint32_t v;
            // The three unsigned widths are widened to 32 bits and any other component type fails.
            // Every index must name an existing vertex: with 4 vertices an index of 4 fails with
            // "index range".
            if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) v = *p;
            else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) { std::uint16_t s; std::memcpy(&s, p, 2); v = s; }
            else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) std::memcpy(&v, p, 4);
            else return fail("index type");
            if (v >= vertexCount) return fail("index range");
            out[i] = v;
        }
        return true;
    }

    bool fail(const char* what)
    {
        if (problem.empty()) problem = what;
        return false;
    }
};

// A non-object or a missing key gives fallback. A bool reads as 1 or 0, and any other kind of
// value also gives fallback.
double number(const tinygltf::Value& obj, const char* key, double fallback)
{
    if (!obj.IsObject() || !obj.Has(key)) return fallback;
    const auto& v = obj.Get(key);
    return v.IsNumber() ? v.GetNumberAsDouble() : (v.IsBool() ? (v.Get<bool>() ? 1 : 0) : fallback);
}

// Packs a glTF colour with red in the low byte, green next and blue above. Components that are
// missing or not finite count as 1, and each is clamped to 0..1 and rounded: {1, 0.5, 0} gives 255
// | 128 << 8 = 0x0080FF.
std::int32_t rgbOf(const std::vector<double>& f)
{
    auto c = [&](std::size_t i) {
        double v = i < f.size() && std::isfinite(f[i]) ? f[i] : 1.0;
        return std::int32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return c(0) | (c(1) << 8) | (c(2) << 16);
}

// The player's material values of a glTF material: our own when kept, derived otherwise.
MaterialValues materialValues(const tinygltf::Model& model, int index, bool textured)
{
    MaterialValues v;
    // A primitive without a valid material gets default values, marked textured only when it has a
    // texture slot.
    if (index < 0 || std::size_t(index) >= model.materials.size()) {
        v.flags = textured ? MaterialFlag::Textured : 0;
        return v;
    }
    const auto& m = model.materials[std::size_t(index)];
    // Values that Writer::addMaterial stored under "talv" are taken as they stand, with a default
    // for each missing key; the colours are masked to 24 bits.
    if (m.extras.IsObject() && m.extras.Has("talv")) {
        const auto& t = m.extras.Get("talv");
        v.color = std::int32_t(number(t, "color", 0xFFFFFF)) & 0xFFFFFF;
        v.secondColor = std::int32_t(number(t, "secondColor", 0)) & 0xFFFFFF;
        v.factor1 = float(number(t, "factor1", 0.5));
        v.factor2 = float(number(t, "factor2", 0.5));
        v.factor3 = float(number(t, "factor3", 0));
        v.transparency = float(number(t, "transparency", 1));
        v.flags = std::int32_t(number(t, "flags", 0));
        v.glass = number(t, "glass", 0) != 0;
        v.extra = float(number(t, "extra", 1));
        return v;
    }
    // Otherwise the colour comes from baseColorFactor. Transparency is set only in BLEND mode, as
    // 1 − alpha capped at 0.99: alpha 0.25 gives 0.75, and alpha 0 gives 0.99.
    const auto& f = m.pbrMetallicRoughness.baseColorFactor;
    v.color = rgbOf(f);
    double alpha = f.size() > 3 ? f[3] : 1.0;
    if (m.alphaMode == "BLEND" && alpha < 1) v.transparency = float(std::clamp(1 - alpha, 0.0, 0.99));
    v.flags = (textured ? MaterialFlag::Textured : 0) | (m.doubleSided ? MaterialFlag::TwoSided : 0);
    return v;
}

// The index that the writer saved under "talv" as "material", or -1 when the glTF material is
// missing or has no such extras.
int ownMaterialIndex(const tinygltf::Model& model, int gltfMaterial)
{
    if (gltfMaterial < 0 || std::size_t(gltfMaterial) >= model.materials.size()) return -1;
    const auto& e = model.materials[std::size_t(gltfMaterial)].extras;
    if (!e.IsObject() || !e.Has("talv")) return -1;
    return int(number(e.Get("talv"), "material", -1));
}

// The base colour texture of the material, or -1 when the material or the texture index is out of
// range.
int textureOf(const tinygltf::Model& model, int gltfMaterial)
{
    if (gltfMaterial < 0 || std::size_t(gltfMaterial) >= model.materials.size()) return -1;
    int t = model.materials[std::size_t(gltfMaterial)].pbrMetallicRoughness.baseColorTexture.index;
    return (t >= 0 && std::size_t(t) < model.textures.size()) ? t : -1;
}

// Matrices are column-major: m[c][r] holds column c, row r, which is the order of glTF's 16
// numbers. A full matrix takes precedence over translation, rotation and scale. Otherwise the
// result is T · R · S, so scale acts first, and the quaternion (x, y, z, w) is turned into a
// rotation matrix.
Mat4 nodeMatrix(const tinygltf::Node& n)
{
    Mat4 m = Mat4::identity();
    if (n.matrix.size() == 16) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m.m[c][r] = n.matrix[std::size_t(c * 4 + r)];
        return m;
    }
    if (n.translation.size() == 3) m = Mat4::translation({n.translation[0], n.translation[1], n.translation[2]});
    if (n.rotation.size() == 4) {
        double x = n.rotation[0], y = n.rotation[1], z = n.rotation[2], w = n.rotation[3];
        Mat4 r = Mat4::identity();
        r.m[0][0] = 1 - 2 * (y * y + z * z); r.m[1][0] = 2 * (x * y - z * w);     r.m[2][0] = 2 * (x * z + y * w);
        r.m[0][1] = 2 * (x * y + z * w);     r.m[1][1] = 1 - 2 * (x * x + z * z); r.m[2][1] = 2 * (y * z - x * w);
        r.m[0][2] = 2 * (x * z - y * w);     r.m[1][2] = 2 * (y * z + x * w);     r.m[2][2] = 1 - 2 * (x * x + y * y);
        m = m * r;
    }
    if (n.scale.size() == 3) m = m * Mat4::scaling({n.scale[0], n.scale[1], n.scale[2]});
    return m;
}

// Builds objects from the file's nodes.
class Converter {
public:
    // One Reader serves every objectFor call, so walked counts elements over the whole file and
    // problem keeps the first fault of any object.
    Converter(const tinygltf::Model& model) : model_(model), reader_{model, {}} {}

    bool objectFor(const std::vector<int>& roots, const Mat4& rootFrame, bool ownRootTransform, SceneObject& obj)
    {
        // Each object starts with a fresh mesh and fresh material and slot tables. Only pictures_
        // lasts across calls, so an image used by several objects is decoded once and shared.
        mesh_ = std::make_shared<Mesh>();
        materialMap_.clear();
        slotMap_.clear();
        materials_.clear();
        slots_.clear();
        for (int r : roots) {
            root_ = r;
            // slotBase_ shifts the saved slot numbers of each root, so two roots that both saved
            // slot 0 end up in different slots of a merged object.
            slotBase_ = int(slots_.size());
            std::set<int> path;
            // With ownRootTransform the root's matrix is left to the caller, which makes it the
            // object's transform, and the vertices stay in the root's frame. Otherwise rootFrame
            // and the root's matrix are baked into the vertices.
            Mat4 start = ownRootTransform ? Mat4::identity() : rootFrame * nodeMatrix(model_.nodes[std::size_t(r)]);
            if (!walk(r, start, path, 0)) return false;
        }
        mesh_->serial = nextSerial();
        obj.mesh = mesh_;
        obj.localBounds = mesh_->bounds();
        // Each collected value set becomes its own Material; the primitives refer to them by their
        // index in materials_.
        for (const auto& m : materials_) obj.materials.push_back(std::make_shared<Material>(Material{m}));
        obj.textures = slots_;
        return true;
    }

    std::string problem() const { return reader_.problem; }

private:
    bool walk(int nodeIndex, const Mat4& frame, std::set<int>& path, int depth)
    {
        // Besides the range checks, a node already on the current path or a depth above 64 fails.
        // readGlbFile runs nodeTreeSound first, so rings and shared children are refused before
        // this walk.
        if (nodeIndex < 0 || std::size_t(nodeIndex) >= model_.nodes.size() || depth > 64 || path.count(nodeIndex))
            return reader_.fail("node");
        path.insert(nodeIndex);
        const auto& node = model_.nodes[std::size_t(nodeIndex)];
        if (node.mesh >= 0) {
            if (std::size_t(node.mesh) >= model_.meshes.size()) return reader_.fail("mesh");
            for (const auto& prim : model_.meshes[std::size_t(node.mesh)].primitives)
                if (!addPrimitive(prim, frame)) return false;
        }
        // A child's frame is its parent's frame times the child's own matrix. A failing child
        // reports "node" unless a problem text was already kept.
        for (int child : node.children)
            if (child < 0 || std::size_t(child) >= model_.nodes.size() ||
                !walk(child, frame * nodeMatrix(model_.nodes[std::size_t(child)]), path, depth + 1))
                return reader_.fail("node");
        // The node leaves path once its subtree is done, so path holds only ancestors and a
        // sibling's subtree does not trip the check.
        path.erase(nodeIndex);
        return true;
    }

    // Own materials are keyed by their saved index with -2 in place of the slot, so primitives
    // that shared one player material share it again whatever their picture. Derived materials are
    // keyed by glTF material and texture slot, because the Textured flag depends on the slot.
    // Adding 100000 keeps the two kinds apart: glTF material 3 with slot 1 under root 0 gives the
    // key (0, 100003, 1).
    int materialSlot(const tinygltf::Primitive& prim, int textureSlot)
    {
        int own = ownMaterialIndex(model_, prim.material);
        auto key = std::make_tuple(root_, own >= 0 ? own : 100000 + prim.material, own >= 0 ? -2 : textureSlot);
        auto it = materialMap_.find(key);
        if (it != materialMap_.end()) return it->second;
        materials_.push_back(materialValues(model_, prim.material, textureSlot >= 0));
        int index = int(materials_.size() - 1);
        materialMap_[key] = index;
        return index;
    }

    // A slot number that the writer saved under "slot" comes before the glTF texture, and numbers
    // above 1000 are refused so slots_ stays small. When the file has no glTF texture or its image
    // is missing, the picture comes from the saved name and a null QImage.
    int textureSlot(const tinygltf::Primitive& prim)
    {
        int gltfTexture = textureOf(model_, prim.material);
        int kept = prim.extras.IsObject() && prim.extras.Has("slot") ? int(number(prim.extras, "slot", -1)) : -1;
        std::string keptName = prim.extras.IsObject() && prim.extras.Has("texture") && prim.extras.Get("texture").IsString()
                                   ? prim.extras.Get("texture").Get<std::string>() : std::string();
        if ((gltfTexture < 0 && kept < 0) || kept > 1000) return -1;
        auto key = std::make_pair(root_, kept >= 0 ? kept : 100000 + gltfTexture);
        auto it = slotMap_.find(key);
        if (it != slotMap_.end()) return it->second;
        std::shared_ptr<const Texture> tex = gltfTexture >= 0 ? picture(gltfTexture) : nullptr;
        if (!tex) tex = TextureStore::fromImage(keptName, QImage());
        // Kept slot numbers are honoured, so the slots come back in the order they were saved.
        int slot = kept >= 0 ? slotBase_ + kept : int(slots_.size());
        // slotBase_ 2 and a kept slot of 3 give slot 5. slots_ grows to 6 entries, and any entry
        // still unset, here possibly 2 to 4, is filled from an empty name and a null image.
        if (std::size_t(slot) >= slots_.size()) slots_.resize(std::size_t(slot) + 1);
        slots_[std::size_t(slot)] = tex;
        for (auto& s : slots_)
            if (!s) s = TextureStore::fromImage("", QImage());
        slotMap_[key] = slot;
        return slot;
    }

    std::shared_ptr<const Texture> picture(int gltfTexture)
    {
        // Pictures are cached by image index, not texture index, so two textures over one image
        // share one Texture. QImage::fromData finds the format in the bytes and gives a null image
        // when it cannot decode them.
        int source = model_.textures[std::size_t(gltfTexture)].source;
        if (source < 0 || std::size_t(source) >= model_.images.size()) return nullptr;
        auto cached = pictures_.find(source);
        if (cached != pictures_.end()) return cached->second;
        const auto& img = model_.images[std::size_t(source)];
        QImage q = QImage::fromData(img.image.data(), int(img.image.size()));
        auto tex = TextureStore::fromImage(img.name.empty() ? img.uri : img.name, q);
        pictures_[source] = tex;
        return tex;
    }

    bool addPrimitive(const tinygltf::Primitive& prim, const Mat4& frame)
    {
        // Mode -1, which tinygltf leaves when the file names no mode, is taken as triangles.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) return true; // lines, points: not shown
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) return reader_.fail("position");
        std::vector<float> p, n, uv;
        if (!reader_.floats(pos->second, TINYGLTF_TYPE_VEC3, 3, p)) return false;
        std::size_t count = p.size() / 3;
        auto nrm = prim.attributes.find("NORMAL");
        // Normals must match the positions one for one, and a mismatch fails the file. Mismatched
        // texture coordinates only leave the face untextured.
        if (nrm != prim.attributes.end() && (!reader_.floats(nrm->second, TINYGLTF_TYPE_VEC3, 3, n) || n.size() != p.size()))
            return reader_.fail("normal");
        auto tc = prim.attributes.find("TEXCOORD_0");
        if (tc != prim.attributes.end() && (!reader_.floats(tc->second, TINYGLTF_TYPE_VEC2, 2, uv) || uv.size() != count * 2))
            uv.clear(); // texture coordinates of another kind: the face stays untextured
        Primitive out;
        if (prim.indices >= 0) {
            if (!reader_.indices(prim.indices, count, out.indices)) return false;
        } else {
            // Without an index accessor the vertices are used in order, three to a triangle.
            for (std::uint32_t i = 0; i < count; ++i) out.indices.push_back(i);
        }
        // A trailing partial triangle is dropped: 8 indices become 6.
        out.indices.resize(out.indices.size() / 3 * 3);
        // normalFrame is computed once for the primitive. The loop below reads it by rows, which
        // multiplies by its transpose.
        Mat4 normalFrame = frame.affineInverse();
        out.vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Vertex& v = out.vertices[i];
            Vec3 w = frame.point({p[i * 3], p[i * 3 + 1], p[i * 3 + 2]});
            v.px = float(w.x); v.py = float(w.y); v.pz = float(w.z);
            // Without normals a zero vector is carried along, and fillFlatNormals is called once
            // the loop is done.
            Vec3 nn = n.empty() ? Vec3{} : Vec3{n[i * 3], n[i * 3 + 1], n[i * 3 + 2]};
            // Normals go with the inverse transpose of the frame.
            Vec3 tn{normalFrame.m[0][0] * nn.x + normalFrame.m[0][1] * nn.y + normalFrame.m[0][2] * nn.z,
                    normalFrame.m[1][0] * nn.x + normalFrame.m[1][1] * nn.y + normalFrame.m[1][2] * nn.z,
                    normalFrame.m[2][0] * nn.x + normalFrame.m[2][1] * nn.y + normalFrame.m[2][2] * nn.z};
            tn = tn.normalized();
            v.nx = float(tn.x); v.ny = float(tn.y); v.nz = float(tn.z);
            if (!uv.empty()) { v.u = uv[i * 2]; v.v = uv[i * 2 + 1]; }
        }
        if (n.empty()) fillFlatNormals(out);
        // Edges saved by the writer come as an index accessor named under "edges". They are
        // checked against the vertex count and cut to whole pairs. Without one,
        // computeFeatureEdges derives the edges.
        int edgesAccessor = prim.extras.IsObject() && prim.extras.Has("edges") ? int(number(prim.extras, "edges", -1)) : -1;
        if (edgesAccessor >= 0) {
            if (!reader_.indices(edgesAccessor, count, out.edges)) return false;
            out.edges.resize(out.edges.size() / 2 * 2);
        } else {
            computeFeatureEdges(out);
        }
        // The slot is looked up only when texture coordinates exist. It must come before the
        // material, whose key and Textured flag depend on it.
        out.textureSlot = uv.empty() ? -1 : textureSlot(prim);
        out.material = materialSlot(prim, out.textureSlot);
        mesh_->primitives.push_back(std::move(out));
        return true;
    }

    const tinygltf::Model& model_;
    Reader reader_;
    std::shared_ptr<Mesh> mesh_;
    std::map<std::tuple<int, int, int>, int> materialMap_;
    std::map<std::pair<int, int>, int> slotMap_;
    int root_ = 0;
    int slotBase_ = 0;
    std::map<int, std::shared_ptr<const Texture>> pictures_;
    std::vector<MaterialValues> materials_;
    std::vector<std::shared_ptr<const Texture>> slots_;
};


// ---------------------------------------------------------------------------------------------
// The file's structure, checked before tinygltf sees it: the library copies an image out of its
// buffer view as the view states it, so a view that claims more than the file holds would be
// read from memory that is not the file's.

struct Chunks {
    // A view into the caller's bytes, valid only while those bytes live.
    std::string_view json;
    std::size_t binAt = 0;   // where the binary chunk's data starts in the file
    std::size_t binSize = 0; // 0: no binary chunk
};

// Reads four bytes in the machine's byte order through memcpy, so no alignment is needed; the
// callers make sure that at + 4 lies inside bytes.
std::uint32_t word(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The JSON and binary chunks, each lying inside the declared length.
std::optional<Chunks> chunksOf(std::string_view bytes, std::size_t length)
{
    // The version word at 4 must be 2, the JSON chunk's length is at 12 and its type at 16, and
    // its text starts at 20. Lengths are held in 64 bits, so sums such as 20 + jsonLength cannot
    // wrap. Length 1000 with a JSON length of 900 puts the binary chunk's header at 920; its data
    // starts at 928 and must end by 1000.
    constexpr std::uint32_t Json = 0x4E4F534A, Bin = 0x004E4942;
    if (length < 20 || word(bytes, 4) != 2) return std::nullopt;
    const std::uint64_t jsonLength = word(bytes, 12);
    if (jsonLength == 0 || word(bytes, 16) != Json || 20 + jsonLength > length) return std::nullopt;
    Chunks c{bytes.substr(20, std::size_t(jsonLength))};
    const std::uint64_t binAt = 20 + jsonLength;
    // A file that ends right after the JSON has no binary chunk, and binSize stays 0. Bytes after
    // the binary chunk, inside length, are not looked at.
    if (binAt == length) return c;
    if (binAt + 8 > length || word(bytes, std::size_t(binAt) + 4) != Bin) return std::nullopt;
    const std::uint64_t binLength = word(bytes, std::size_t(binAt));
    if (binAt + 8 + binLength > length) return std::nullopt;
    c.binAt = std::size_t(binAt + 8);
    c.binSize = std::size_t(binLength);
    return c;
}

using Json = nlohmann::json;

// A non-negative whole number of the object, or fallback when the key is absent; nullopt for
// anything else.
std::optional<std::uint64_t> count(const Json& obj, const char* key, std::optional<std::uint64_t> fallback)
{
    // nlohmann stores non-negative integers as unsigned, so negative numbers, fractions and
    // strings fail. A fallback of nullopt makes the key required.
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number_unsigned()) return std::nullopt;
    return it->get<std::uint64_t>();
}

// True when root[key] is missing or an array of objects each of which fits.
template <class Fits>
bool allFit(const Json& root, const char* key, Fits fits)
{
    // fits also gets the element's index, which buffersFit uses. The first element that does not
    // fit ends the check.
    const auto it = root.find(key);
    if (it == root.end()) return true;
    if (!it->is_array()) return false;
    for (std::size_t i = 0; i < it->size(); ++i)
        if (!(*it)[i].is_object() || !fits((*it)[i], i)) return false;
    return true;
}

// Bytes per component for the accessor's numeric component type code. Unknown codes give 0, which
// accessorsFit refuses.
std::size_t componentBytes(std::uint64_t componentType)
{
    switch (componentType) {
    case 5120: case 5121: return 1;
    case 5122: case 5123: return 2;
    case 5124: case 5125: case 5126: return 4;
    case 5130: return 8;
    default: return 0;
    }
}

// Components per accessor type name; a non-string or an unknown name gives 0.
std::size_t components(const Json& type)
{
    static const std::map<std::string, std::size_t> n{{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                      {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
    if (!type.is_string()) return 0;
    const auto it = n.find(type.get<std::string>());
    return it == n.end() ? 0 : it->second;
}

// Declared sizes in file order, buffers first and then views, so views and accessors can be
// checked against what they point into; entry i is the i-th buffer or view.
struct Extents {
    std::vector<std::uint64_t> buffers, viewLengths, viewStrides;
};

bool buffersFit(const Json& root, std::size_t binSize, Extents& e)
{
    // byteLength is required of every buffer. The lengths are recorded in order so that each view
    // can look up its buffer.
    return allFit(root, "buffers", [&](const Json& b, std::size_t i) {
        const auto length = count(b, "byteLength", std::nullopt);
        // Only the first buffer may be the binary chunk; others must bring their own data.
        if (!length || (!b.contains("uri") && (i != 0 || *length > binSize))) return false;
        e.buffers.push_back(*length);
        return true;
    });
}

bool viewsFit(const Json& root, Extents& e)
{
    return allFit(root, "bufferViews", [&](const Json& v, std::size_t) {
        const auto buffer = count(v, "buffer", std::nullopt), offset = count(v, "byteOffset", 0),
                   length = count(v, "byteLength", std::nullopt), stride = count(v, "byteStride", 0);
        // glTF allows strides up to 252 bytes; a larger one would only serve to overflow sums.
        if (!buffer || !offset || !length || !stride || *stride > 252 || *buffer >= e.buffers.size()) return false;
        // A view must lie within its buffer's declared length; the check subtracts, so it cannot
        // overflow.
        const std::uint64_t size = e.buffers[std::size_t(*buffer)];
        if (*offset > size || *length > size - *offset) return false;
        e.viewLengths.push_back(*length);
        e.viewStrides.push_back(*stride);
        return true;
    });
}

bool accessorsFit(const Json& root, const Extents& e)
{
    return allFit(root, "accessors", [&](const Json& a, std::size_t) {
        const auto view = count(a, "bufferView", std::numeric_limits<std::uint64_t>::max()),
                   offset = count(a, "byteOffset", 0), n = count(a, "count", std::nullopt),
                   type = count(a, "componentType", std::nullopt);
        // Counts above MaxElements are refused here already, and elem is at most 8 · 16 = 128
        // bytes.
        if (!view || !offset || !n || !type || *n > MaxElements) return false;
        const std::size_t elem = componentBytes(*type) * components(a.value("type", Json()));
        if (elem == 0) return false;
        if (*view == std::numeric_limits<std::uint64_t>::max()) return true; // all zeros, no data read
        if (*view >= e.viewLengths.size()) return false;
        // A view without a stride holds packed elements, so the stride is elem. Float VEC3 in a
        // view with byteStride 16 and count 10 needs offset + 16 · 9 + 12 = offset + 156 bytes.
        const std::uint64_t stride = e.viewStrides[std::size_t(*view)] ? e.viewStrides[std::size_t(*view)] : elem;
        const std::uint64_t length = e.viewLengths[std::size_t(*view)];
        // With stride and count bounded, the product cannot overflow; the offset is checked first.
        return *offset <= length && (*n == 0 || stride * (*n - 1) + elem <= length - *offset);
    });
}

// An image without bufferView passes, since count then gives its fallback of 0. An image that
// names a view must name one that exists; its uri is not checked here.
bool imagesFit(const Json& root, const Extents& e)
{
    return allFit(root, "images", [&](const Json& i, std::size_t) {
        const auto view = count(i, "bufferView", 0);
        return view && (!i.contains("bufferView") || *view < e.viewLengths.size());
    });
}

// True when every buffer lies in its data, every view in its buffer, every accessor in its
// view and every image names a view.
bool structureSound(const Json& root, std::size_t binSize)
{
    // A parse error in readGlbFile gives a discarded value instead of an exception. The order
    // matters: views need the buffers' extents, and accessors and images need the views'.
    if (root.is_discarded() || !root.is_object()) return false;
    Extents e;
    return buffersFit(root, binSize, e) && viewsFit(root, e) && accessorsFit(root, e) && imagesFit(root, e);
}

// tinygltf copies a file's binary chunk into the first buffer, so a file was held twice while it
// was read. Instead the first buffer is named as a file of its own, which tinygltf asks the file
// callbacks for: they hand it the chunk, moved to the front of the file's bytes, without a copy.
constexpr const char* BinChunkUri = "talv-glb-binary-chunk";

// at and length place the chunk's data inside *file.
struct BinChunk {
    std::vector<unsigned char>* file = nullptr; // null once handed over
    std::size_t at = 0, length = 0;
};

// Only the binary chunk's name exists, and only until the chunk has been handed over.
bool binChunkExists(const std::string& path, void* user)
{
    return path == BinChunkUri && static_cast<const BinChunk*>(user)->file;
}

// The chunk is moved to the front of the file's own storage, with memmove because the ranges may
// overlap. The vector is then cut to the chunk and swapped into tinygltf's output, so the first
// buffer reuses the file's memory. With file reset to null, a second request for the name goes to
// noFileRead.
bool binChunkRead(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user)
{
    auto& chunk = *static_cast<BinChunk*>(user);
    if (path != BinChunkUri || !chunk.file) return noFileRead(out, err, path, user);
    std::vector<unsigned char>& file = *chunk.file;
    std::memmove(file.data(), file.data() + chunk.at, chunk.length);
    file.resize(chunk.length);
    out->swap(file);
    chunk.file = nullptr;
    return true;
}

// The GLB tinygltf reads when the first buffer is the file's binary chunk: the header and the JSON
// (root, its first buffer named BinChunkUri) without the chunk, which chunk then hands over from
// file. Empty when tinygltf reads the file as it is (no chunk, or no buffer holding it).
std::vector<unsigned char> withoutBinChunk(Json& root, const Chunks& chunks, std::vector<unsigned char>& file, BinChunk& chunk)
{
    // The file is read as it is when there is no binary chunk, no buffer, or a first buffer with
    // its own uri, and also for a zero byteLength. structureSound has checked byteLength to be
    // present, unsigned and no larger than the chunk.
    const auto buffers = root.find("buffers");
    if (chunks.binSize == 0 || buffers == root.end() || buffers->empty() || (*buffers)[0].contains("uri")) return {};
    const std::uint64_t length = (*buffers)[0]["byteLength"].get<std::uint64_t>();
    if (length == 0) return {};
    (*buffers)[0]["uri"] = BinChunkUri;
    std::string json = root.dump();
    // The JSON is padded with spaces to a multiple of 4: 101 bytes become 104, and the new file is
    // 20 + 104 = 124 bytes, the header and the JSON chunk header followed by the JSON, with no
    // binary chunk.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    root = Json(); // not needed any more: tinygltf parses its own
    std::vector<unsigned char> glb(20 + json.size());
    // The header words are the magic word, version 2, the total length, the JSON length and the
    // JSON chunk type, the value chunksOf calls Json.
    const std::uint32_t kopf[5] = {0x46546C67, 2, std::uint32_t(glb.size()), std::uint32_t(json.size()), 0x4E4F534A};
    std::memcpy(glb.data(), kopf, sizeof kopf);
    std::memcpy(glb.data() + 20, json.data(), json.size());
    // chunk is set only here, so an early return leaves it empty and binChunkExists false.
    chunk = BinChunk{&file, chunks.binAt, std::size_t(length)};
    return glb;
}

// The node tree: every child a node, no node with two parents or inside its own subtree, no root
// that is also a child. Walking a tree visits each node once, so a file cannot make the walk
// grow beyond its own size.
bool nodeTreeSound(const tinygltf::Model& model, const std::vector<int>& roots)
{
    // A child index out of range or a node listed as a child twice fails. Each root counts as one
    // more parent, so a root that is also a child, or a root listed twice, fails too.
    std::vector<int> parents(model.nodes.size(), 0);
    for (const auto& n : model.nodes)
        for (int c : n.children)
            if (c < 0 || std::size_t(c) >= model.nodes.size() || ++parents[std::size_t(c)] > 1) return false;
    for (int r : roots)
        if (r < 0 || std::size_t(r) >= model.nodes.size() || parents[std::size_t(r)]++ != 0) return false;
    // A ring of nodes is no tree even when no root reaches it: follow each parent chain once.
    std::vector<int> parentOf(model.nodes.size(), -1);
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        for (int c : model.nodes[i].children) parentOf[std::size_t(c)] = int(i);
    // Neu is not seen yet, Unterwegs is on the chain being followed, Fertig is checked. From each
    // node the chain of parents is marked Unterwegs until it reaches a node already seen, and
    // stopping on an Unterwegs node means the chain came back to itself. If node 0 is a child of 1
    // and 1 a child of 0, starting at 0 marks 0, moves to 1, marks 1, moves to 0 and finds it
    // Unterwegs: false.
    enum : char { Neu, Unterwegs, Fertig };
    std::vector<char> state(model.nodes.size(), Neu);
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        int p = int(i);
        while (p >= 0 && state[std::size_t(p)] == Neu) {
            state[std::size_t(p)] = Unterwegs;
            p = parentOf[std::size_t(p)];
        }
        if (p >= 0 && state[std::size_t(p)] == Unterwegs) return false;
        // A chain that ended at a node without a parent or at a Fertig node is marked Fertig, so
        // later chains stop on it. No node is marked more than twice, so the check takes time
        // linear in the node count.
        for (int q = int(i); q >= 0 && state[std::size_t(q)] == Unterwegs; q = parentOf[std::size_t(q)])
            state[std::size_t(q)] = Fertig;
    }
    return true;
}

std::string displayName(const std::string& file) { return file; }

// A result that carries only the error text.
GlbResult failure(const std::string& text)
{
    GlbResult r;
    r.error = text;
    return r;
}

// The node list of the default scene, or of scene 0 when none is named. A file without scenes, or
// with a default scene index out of range, falls through to the nodes that have no parent.
std::vector<int> rootNodes(const tinygltf::Model& model)
{
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (!model.scenes.empty() && std::size_t(scene) < model.scenes.size()) return model.scenes[std::size_t(scene)].nodes;
    // No scene: every node that is nobody's child.
    std::set<int> children;
    for (const auto& n : model.nodes) children.insert(n.children.begin(), n.children.end());
    std::vector<int> roots;
    for (int i = 0; i < int(model.nodes.size()); ++i)
        if (!children.count(i)) roots.push_back(i);
    return roots;
}

} // namespace

namespace {

// Reads the GLB file's bytes; they end up as the first buffer's data, so the file is held once.
GlbResult readGlbFile(std::vector<unsigned char> file, const std::string& fileName, bool merge, GlbScene& out)
{
    // Every structural fault of the file gets this one message.
    const std::string bad = "Die Datei \"" + displayName(fileName) + "\" ist keine gültige 3D-Objektdatei.";
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    // The first four bytes must read "glTF", and a file under 20 bytes cannot hold a header.
    if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF") return failure(bad);
    const std::uint32_t declared = word(bytes, 8);
    // A declared length beyond the bytes gives the incomplete-file message. Bytes past the
    // declared length are ignored, because chunksOf looks only inside it.
    if (declared > bytes.size())
        return failure("Die 3D-Objektdatei \"" + displayName(fileName) + "\" ist unvollständig.");
    const auto chunks = chunksOf(bytes, declared);
    if (!chunks) return failure(bad);
    // Parsed without exceptions; a parse error gives a discarded value, which structureSound
    // refuses. withoutBinChunk needs root again.
    Json root = Json::parse(chunks->json.begin(), chunks->json.end(), nullptr, false);
    if (!structureSound(root, chunks->binSize)) return failure(bad);

    tinygltf::TinyGLTF loader;
    // Images stay encoded until Converter decodes them with Qt.
    loader.SetImageLoader(keepImageBytes, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    // Any std::exception thrown while loading counts as a bad file. chunk lives inside the try,
    // and the callbacks hold its address only for this load.
    try {
        BinChunk chunk;
        const std::vector<unsigned char> glb = withoutBinChunk(root, *chunks, file, chunk);
        loader.SetFsCallbacks(tinygltf::FsCallbacks{binChunkExists, keepPath, binChunkRead, noFileWrite, &chunk});
        // The rebuilt GLB when the chunk is handed over by callback, otherwise the file's bytes as
        // they are.
        const std::vector<unsigned char>& gelesen = glb.empty() ? file : glb;
        ok = loader.LoadBinaryFromMemory(&model, &err, &warn, gelesen.data(), unsigned(gelesen.size()), "");
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) return failure(bad);

    GlbScene scene;
    Converter conv(model);
    std::vector<int> roots = rootNodes(model);
    // Checked on tinygltf's model before Converter walks it, so the walk visits each node once.
    if (!nodeTreeSound(model, roots)) return failure(bad);
    // Merging makes one object of all roots with each root's transform baked into the vertices,
    // named after the root only when there is exactly one. Otherwise each root becomes an object
    // with its matrix as transform and its vertices in its own frame. Any object that fails fails
    // the whole file, and out is left untouched.
    if (merge) {
        auto obj = std::make_unique<SceneObject>();
        obj->name = roots.size() == 1 ? model.nodes[std::size_t(roots[0])].name : std::string();
        if (!conv.objectFor(roots, Mat4::identity(), false, *obj)) return failure(bad);
        scene.objects.push_back(std::move(obj));
    } else {
        for (int r : roots) {
            auto obj = std::make_unique<SceneObject>();
            obj->name = model.nodes[std::size_t(r)].name;
            obj->transform = nodeMatrix(model.nodes[std::size_t(r)]);
            if (!conv.objectFor({r}, Mat4::identity(), true, *obj)) return failure(bad);
            scene.objects.push_back(std::move(obj));
        }
    }
    // glbBytes writes the camera as eight values in the order px, py, pz, eyeX, eyeY, eyeZ, tanw,
    // par. Once an entry is neither a number nor a bool, good stays false and the camera is
    // dropped; the last value sets par when it is not zero.
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (std::size_t(sceneIndex) < model.scenes.size()) {
        const auto& s = model.scenes[std::size_t(sceneIndex)];
        scene.name = s.name;
        if (s.extras.IsObject() && s.extras.Has("camera")) {
            const auto& c = s.extras.Get("camera");
            if (c.IsArray() && c.ArrayLen() == 8) {
                float v[8];
                bool good = true;
                for (int i = 0; i < 8; ++i) {
                    good = good && (c.Get(i).IsNumber() || c.Get(i).IsBool());
                    v[i] = good ? float(c.Get(i).IsBool() ? c.Get(i).Get<bool>() : c.Get(i).GetNumberAsDouble()) : 0;
                }
                if (good) scene.camera = Camera{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7] != 0};
            }
        }
    }
    out = std::move(scene);
    GlbResult r;
    r.ok = true;
    return r;
}

} // namespace

GlbResult readGlbBytes(const std::string& bytes, const std::string& fileName, bool merge, GlbScene& out)
{
    // readGlbFile takes its bytes by value, so the string's bytes are copied into a vector.
    return readGlbFile(std::vector<unsigned char>(bytes.begin(), bytes.end()), fileName, merge, out);
}

GlbResult readGlb(const std::string& file, bool merge, GlbScene& out)
{
    std::vector<unsigned char> bytes;
    // The read is limited to platform::kMaxObjectBytes. A missing file and a failed read get
    // different messages, the second with the reason.
    const platform::ReadResult gelesen = platform::readRegularFile(file, platform::kMaxObjectBytes, bytes);
    if (gelesen.missing()) return failure("Die Objektdatei \"" + file + "\" wurde nicht gefunden.");
    if (!gelesen) return failure("Die Objektdatei \"" + file + "\" konnte nicht gelesen werden. " + gelesen.reason);
    return readGlbFile(std::move(bytes), file, merge, out);
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

QByteArray encodePng(const Texture& tex)
{
    // Encodes the picture as PNG into memory through a QBuffer.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    tex.image.save(&buf, "PNG");
    return png;
}

class Writer {
public:
    tinygltf::Model model;
    // The encoded pictures of earlier writes (none: every picture is encoded).
    PngCache* pngCache = nullptr;

    Writer()
    {
        // Buffer 0 collects the bytes of every view. Sampler 0, repeating and linear with linear
        // mipmap filtering, serves every texture written.
        model.asset.version = "2.0";
        model.asset.generator = "Talvenor";
        model.buffers.emplace_back();
        tinygltf::Sampler s;
        s.wrapS = s.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
        s.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        model.samplers.push_back(s);
    }

    int addObject(const SceneObject& obj)
    {
        tinygltf::Node node;
        node.name = obj.name;
        // tinygltf writes a node with nothing but defaults as null, which no reader takes.
        tinygltf::Value::Object mark;
        mark["talv"] = tinygltf::Value(1);
        node.extras = tinygltf::Value(mark);
        // The matrix is written only when some entry differs exactly from the identity. It is
        // stored column by column, the order nodeMatrix reads it in.
        bool identity = true;
        Mat4 id = Mat4::identity();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) identity = identity && obj.transform.m[c][r] == id.m[c][r];
        if (!identity)
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) node.matrix.push_back(obj.transform.m[c][r]);
        // A mesh is added only when there are primitives; otherwise the node has none.
        if (obj.mesh && !obj.mesh->primitives.empty()) node.mesh = addMesh(obj);
        model.nodes.push_back(node);
        return int(model.nodes.size() - 1);
    }

private:
    std::vector<unsigned char>& data() { return model.buffers[0].data; }

    int addView(const void* bytes, std::size_t size, int target)
    {
        while (data().size() % 4) data().push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = data().size();
        v.byteLength = size;
        v.target = target;
        const auto* b = static_cast<const unsigned char*>(bytes);
        data().insert(data().end(), b, b + size);
        model.bufferViews.push_back(v);
        return int(model.bufferViews.size() - 1);
    }

    int addAccessor(const void* bytes, std::size_t count, int type, int componentType, std::size_t elemSize, int target,
                    const std::vector<double>& mn = {}, const std::vector<double>& mx = {})
    {
        tinygltf::Accessor a;
        a.bufferView = addView(bytes, count * elemSize, target);
        a.count = count;
        a.type = type;
        a.componentType = componentType;
        a.minValues = mn;
        a.maxValues = mx;
        model.accessors.push_back(a);
        return int(model.accessors.size() - 1);
    }

    int addMesh(const SceneObject& obj)
    {
        // Primitives without indices are skipped. Within one mesh a glTF material is written once
        // for each pair of material index and slot, so primitives sharing both share it; other
        // objects get materials of their own.
        tinygltf::Mesh mesh;
        mesh.name = obj.name;
        std::map<std::pair<int, int>, int> materialOf;
        for (const auto& prim : obj.mesh->primitives) {
            if (prim.indices.empty()) continue;
            tinygltf::Primitive p;
            p.mode = TINYGLTF_MODE_TRIANGLES;
            const Texture* picture = prim.textureSlot >= 0 && std::size_t(prim.textureSlot) < obj.textures.size()
                                         ? obj.textures[std::size_t(prim.textureSlot)].get() : nullptr;
            addVertices(prim, p, picture);
            p.indices = addAccessor(prim.indices.data(), prim.indices.size(), TINYGLTF_TYPE_SCALAR,
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            tinygltf::Value::Object extras;
            // The edges go to an accessor with target 0 named in extras, which addPrimitive reads
            // back. The slot and the picture's name let textureSlot restore the slot order, and a
            // picture even without an image.
            if (!prim.edges.empty())
                extras["edges"] = tinygltf::Value(addAccessor(prim.edges.data(), prim.edges.size(), TINYGLTF_TYPE_SCALAR,
                                                              TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, 0));
            if (prim.textureSlot >= 0) {
                extras["slot"] = tinygltf::Value(prim.textureSlot);
                const auto& tex = obj.textures[std::size_t(prim.textureSlot)];
                extras["texture"] = tinygltf::Value(tex ? tex->name : std::string());
            }
            p.extras = tinygltf::Value(extras);
            auto key = std::make_pair(prim.material, prim.textureSlot);
            if (!materialOf.count(key)) materialOf[key] = addMaterial(obj, prim.material, prim.textureSlot);
            p.material = materialOf[key];
            mesh.primitives.push_back(p);
        }
        model.meshes.push_back(mesh);
        return int(model.meshes.size() - 1);
    }

    // A cropped picture is written as it is kept, its coordinates scaled to match.
    void addVertices(const Primitive& prim, tinygltf::Primitive& p, const Texture* picture)
    {
        // Texture coordinates are written for every primitive, with scale 1 when there is no
        // picture: a uScale of 0.5 turns u = 0.8 into 0.4. POSITION carries the per-axis min and
        // max of the vertices.
        const float su = picture ? picture->uScale : 1.0f, sv = picture ? picture->vScale : 1.0f;
        std::vector<float> pos, nrm, uv;
        std::vector<double> mn{1e300, 1e300, 1e300}, mx{-1e300, -1e300, -1e300};
        for (const auto& v : prim.vertices) {
            float xyz[3] = {v.px, v.py, v.pz};
            for (int i = 0; i < 3; ++i) {
                pos.push_back(xyz[i]);
                mn[std::size_t(i)] = std::min(mn[std::size_t(i)], double(xyz[i]));
                mx[std::size_t(i)] = std::max(mx[std::size_t(i)], double(xyz[i]));
            }
            nrm.insert(nrm.end(), {v.nx, v.ny, v.nz});
            uv.insert(uv.end(), {v.u * su, v.v * sv});
        }
        std::size_t n = prim.vertices.size();
        p.attributes["POSITION"] = addAccessor(pos.data(), n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 12,
                                               TINYGLTF_TARGET_ARRAY_BUFFER, mn, mx);
        p.attributes["NORMAL"] = addAccessor(nrm.data(), n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 12,
                                             TINYGLTF_TARGET_ARRAY_BUFFER);
        p.attributes["TEXCOORD_0"] = addAccessor(uv.data(), n, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, 8,
                                                 TINYGLTF_TARGET_ARRAY_BUFFER);
    }

    int addMaterial(const SceneObject& obj, int materialIndex, int slot)
    {
        const MaterialValues& v = obj.materials[std::size_t(materialIndex)]->values;
        tinygltf::Material m;
        m.name = obj.name + "_" + std::to_string(materialIndex);
        // The colour is unpacked with red in the low byte, the reverse of rgbOf: 0x0080FF gives
        // (1, 128/255 ≈ 0.502, 0). Materials are always written double-sided, non-metallic and
        // with roughness 0.8; BLEND is set only when alpha is below 1.
        m.pbrMetallicRoughness.baseColorFactor = {(v.color & 0xFF) / 255.0, ((v.color >> 8) & 0xFF) / 255.0,
                                                  ((v.color >> 16) & 0xFF) / 255.0, v.alpha()};
        m.pbrMetallicRoughness.metallicFactor = 0;
        m.pbrMetallicRoughness.roughnessFactor = 0.8;
        m.doubleSided = true;
        if (v.alpha() < 1) m.alphaMode = "BLEND";
        if (slot >= 0) m.pbrMetallicRoughness.baseColorTexture.index = addTexture(obj.textures[std::size_t(slot)]);
        // The player's own values and the material index go into the "talv" extras, which
        // materialValues and ownMaterialIndex prefer over the glTF values when reading.
        tinygltf::Value::Object t;
        t["color"] = tinygltf::Value(int(v.color));
        t["secondColor"] = tinygltf::Value(int(v.secondColor));
        t["factor1"] = tinygltf::Value(double(v.factor1));
        t["factor2"] = tinygltf::Value(double(v.factor2));
        t["factor3"] = tinygltf::Value(double(v.factor3));
        t["transparency"] = tinygltf::Value(double(v.transparency));
        t["flags"] = tinygltf::Value(int(v.flags));
        t["glass"] = tinygltf::Value(v.glass);
        t["extra"] = tinygltf::Value(double(v.extra));
        t["material"] = tinygltf::Value(materialIndex);
        tinygltf::Value::Object extras;
        extras["talv"] = tinygltf::Value(t);
        m.extras = tinygltf::Value(extras);
        model.materials.push_back(m);
        return int(model.materials.size() - 1);
    }

    // The glTF texture of a picture; pictures shared by several objects are stored once.
    int addTexture(const std::shared_ptr<const Texture>& tex)
    {
        // A missing or null picture gives -1 and leaves the material untextured. textureOf_ is
        // keyed by the picture's serial, so a picture used by several objects or primitives is
        // stored once per file.
        if (!tex || tex->image.isNull()) return -1;
        auto it = textureOf_.find(tex->serial);
        if (it != textureOf_.end()) return it->second;
        const QByteArray png = pngOf(*tex);
        tinygltf::Image img;
        img.name = tex->name;
        img.mimeType = "image/png";
        img.bufferView = addView(png.constData(), std::size_t(png.size()), 0);
        model.images.push_back(img);
        tinygltf::Texture t;
        t.source = int(model.images.size() - 1);
        t.sampler = 0;
        model.textures.push_back(t);
        int index = int(model.textures.size() - 1);
        textureOf_[tex->serial] = index;
        return index;
    }

    QByteArray pngOf(const Texture& tex)
    {
        // Goes through the cache when one is given; otherwise every picture is encoded anew.
        if (pngCache) return pngCache->png(tex);
        return encodePng(tex);
    }

    std::map<std::uint64_t, int> textureOf_;
};

} // namespace

const QByteArray& PngCache::png(const Texture& texture)
{
    // Encodes only on the first request for a serial and adds the size to bytes. Each request
    // marks the entry with writes + 1, the number the current write has once trim raises writes.
    auto [it, neu] = entries.try_emplace(texture.serial);
    if (neu) {
        it->second.png = encodePng(texture);
        bytes += std::size_t(it->second.png.size());
    }
    it->second.lastWrite = writes + 1;
    return it->second.png;
}

void PngCache::trim()
{
    // Runs after each write: it raises writes and, while over Budget, drops entries oldest first,
    // never one used in the write just done. With writes at 3, a picture requested during the
    // write is marked 4; trim raises writes to 4 and keeps that entry even when bytes stay over
    // Budget.
    ++writes;
    if (bytes <= Budget) return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge; // last write, serial
    for (const auto& [serial, e] : entries) byAge.emplace_back(e.lastWrite, serial);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [lastWrite, serial] : byAge) {
        if (bytes <= Budget || lastWrite == writes) break;
        auto it = entries.find(serial);
        bytes -= std::size_t(it->second.png.size());
        entries.erase(it);
    }
}

std::string glbBytes(const std::vector<const SceneObject*>& objects, const Camera* camera, const std::string& sceneName,
                     PngCache* pngCache)
{
    Writer w;
    w.pngCache = pngCache;
    tinygltf::Scene scene;
    scene.name = sceneName;
    // Null objects are skipped, and the scene's nodes keep the order of objects.
    for (const SceneObject* obj : objects)
        if (obj) scene.nodes.push_back(w.addObject(*obj));
    tinygltf::Value::Object sceneExtras;
    sceneExtras["talv"] = tinygltf::Value(1);
    if (camera) {
        // The camera's eight values are written in the order readGlbFile reads them, with par last
        // as a bool.
        tinygltf::Value::Array c{tinygltf::Value(double(camera->px)),   tinygltf::Value(double(camera->py)),
                                 tinygltf::Value(double(camera->pz)),   tinygltf::Value(double(camera->eyeX)),
                                 tinygltf::Value(double(camera->eyeY)), tinygltf::Value(double(camera->eyeZ)),
                                 tinygltf::Value(double(camera->tanw)), tinygltf::Value(camera->par)};
        sceneExtras["camera"] = tinygltf::Value(c);
    }
    scene.extras = tinygltf::Value(sceneExtras);
    w.model.scenes.push_back(scene);
    w.model.defaultScene = 0;
    // When no object produced any data, the empty buffer 0 is dropped so that no zero-length
    // buffer is written.
    if (w.model.buffers[0].data.empty()) w.model.buffers.clear();
    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    // prettyPrint false and writeBinary true make tinygltf write a GLB into the stream.
    gltf.WriteGltfSceneToStream(&w.model, out, false, true);
    // trim runs only after the whole file is written, so every picture of this write is still
    // marked current.
    if (pngCache) pngCache->trim();
    return out.str();
}

GlbResult writeGlb(const std::string& file, const std::vector<const SceneObject*>& objects, const Camera* camera,
                   const std::string& sceneName, PngCache* pngCache)
{
    // Fails with a message naming the file when no bytes were produced or when replaceFile's
    // result tests true.
    const std::string bytes = glbBytes(objects, camera, sceneName, pngCache);
    if (bytes.empty() || platform::replaceFile(file, bytes))
        return failure("Die 3D-Objektdatei \"" + file + "\" konnte nicht geschrieben werden.");
    GlbResult r;
    r.ok = true;
    return r;
}

} // namespace o2c
