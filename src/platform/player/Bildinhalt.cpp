#include "platform/player/Bildinhalt.h"

#include "platform/player/O2CPlayer.h"

#include <QHashFunctions>

#include <bit>
#include <vector>

namespace o2c {

namespace {

// splitmix64's finaliser: every bit of the input reaches every bit of the output.
std::uint64_t mischen(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct Hash {
    std::uint64_t h = 0;
    Hash& operator<<(std::uint64_t v)
    {
        h = mischen(h ^ v);
        return *this;
    }
    Hash& operator<<(std::int32_t v) { return *this << std::uint64_t(std::uint32_t(v)); }
    Hash& operator<<(bool v) { return *this << std::uint64_t(v); }
    Hash& operator<<(float v) { return *this << std::uint64_t(std::bit_cast<std::uint32_t>(v)); }
    Hash& operator<<(double v) { return *this << std::bit_cast<std::uint64_t>(v); }
    // A block of bytes (Qt's hash of bytes, on processors with AES at memory speed; a seed other
    // than 0 takes that path).
    template <class T>
    Hash& operator<<(const std::vector<T>& werte)
    {
        *this << std::uint64_t(werte.size());
        return *this << std::uint64_t(qHashBits(werte.data(), werte.size() * sizeof(T), 0x5bd1e995u));
    }
};

} // namespace

template <class Rechnen>
std::uint64_t Bildinhalt::gemerkt(std::uint64_t serial, Rechnen rechnen)
{
    auto [it, neu] = schluessel_.try_emplace(serial, Eintrag{0, runde_});
    if (neu) it->second.hash = rechnen();
    if (neu || it->second.runde != runde_) ++benutzt_;
    it->second.runde = runde_;
    return it->second.hash;
}

std::uint64_t Bildinhalt::von(const Mesh& mesh)
{
    const auto rechnen = [&mesh] {
        Hash h;
        for (const Primitive& p : mesh.primitives) h << p.material << p.textureSlot << p.vertices << p.indices << p.edges;
        return h.h;
    };
    // A mesh made without a serial has no cache entry of its own.
    return mesh.serial ? gemerkt(mesh.serial, rechnen) : rechnen();
}

std::uint64_t Bildinhalt::von(const Texture* texture)
{
    if (!texture) return 0;
    const auto rechnen = [texture] {
        const QImage& bild = texture->image;
        Hash h;
        h << texture->uScale << texture->vScale << bild.isNull();
        if (bild.isNull()) return h.h;
        h << std::int32_t(bild.width()) << std::int32_t(bild.height()) << std::int32_t(bild.format())
          << std::int32_t(bild.bytesPerLine());
        return (h << std::uint64_t(qHashBits(bild.constBits(), std::size_t(bild.sizeInBytes()), 0x5bd1e995u))).h;
    };
    return texture->serial ? gemerkt(texture->serial, rechnen) : rechnen();
}

std::uint64_t Bildinhalt::von(const O2CPlayer& player)
{
    ++runde_;
    benutzt_ = 0;
    // The objects as a set: the sum of their hashes.
    std::uint64_t objekte = 0;
    for (const auto& [id, obj] : player.objects()) {
        if (!obj->visible) continue;
        // The placement and the material values as blocks of bytes: a scene holds tens of
        // thousands of objects, and the view asks at each change.
        werte_.clear();
        werte_.push_back(obj->mesh ? von(*obj->mesh) : 0);
        for (const auto& m : obj->materials) {
            const MaterialValues& v = m->values;
            werte_.push_back(std::uint64_t(std::uint32_t(v.color)) << 32 | std::uint32_t(v.secondColor));
            werte_.push_back(std::uint64_t(std::bit_cast<std::uint32_t>(v.factor1)) << 32 | std::bit_cast<std::uint32_t>(v.factor2));
            werte_.push_back(std::uint64_t(std::bit_cast<std::uint32_t>(v.factor3)) << 32 | std::bit_cast<std::uint32_t>(v.transparency));
            werte_.push_back(std::uint64_t(std::uint32_t(v.flags)) << 32 | std::bit_cast<std::uint32_t>(v.extra));
            werte_.push_back(v.glass);
        }
        for (const auto& t : obj->textures) werte_.push_back(von(t.get()));
        const std::uint64_t platz = qHashBits(obj->transform.m.data(), sizeof obj->transform.m, 0x5bd1e995u);
        objekte += mischen(qHashBits(werte_.data(), werte_.size() * sizeof(std::uint64_t), platz));
    }
    const Camera& c = player.camera();
    Hash h;
    h << objekte << c.px << c.py << c.pz << c.eyeX << c.eyeY << c.eyeZ << c.tanw << c.par;
    h << player.BackColor() << player.BackPicMode() << von(player.backPicture().get()) << player.DisplayMode()
      << player.RaytraceActive();
    // What was not drawn this round goes once it outnumbers what was.
    if (schluessel_.size() > 2 * benutzt_ + 256)
        std::erase_if(schluessel_, [this](const auto& e) { return e.second.runde != runde_; });
    return h.h;
}

} // namespace o2c
