#pragma once
// Object files (*.aco, *.o2c) are binary glTF 2.0 with the textures embedded as PNG.
//
// Layout written by the player: one top-level node per object (its name, its placement as
// matrix, one mesh); one triangle primitive per material and texture slot with POSITION, NORMAL,
// TEXCOORD_0 (as they are: glTF's v = 0 is the picture's top row, as ours) and 32-bit indices;
// the face outlines as an index accessor named in the primitive's extras ("edges"). The player's
// material values are kept in the glTF material's extras ("talv"), with the index of the
// object's material, so a file read back gives the same materials; the base colour, alpha and
// texture are set as well so any glTF viewer shows the object. The camera's eight values are
// kept in the scene's extras ("camera").
//
// Files from elsewhere are read as far as they are plain glTF: triangle primitives, node
// transforms, base colour and texture. A file that is not a valid GLB, is cut short or has
// accessors that point outside its data is refused with a German message.
#include "platform/player/PlayerScene.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace o2c {

struct GlbScene {
    std::vector<std::unique_ptr<SceneObject>> objects; // ids not yet set
    std::optional<Camera> camera;
    std::string name;
};

struct GlbResult {
    bool ok = false;
    std::string error; // German, names the file
};

// Reads a GLB file. With merge, the whole file becomes one object (every node's mesh in the
// file's world frame); otherwise each top-level node becomes one object with its placement.
GlbResult readGlb(const std::string& file, bool merge, GlbScene& out);
GlbResult readGlbBytes(const std::string& bytes, const std::string& fileName, bool merge, GlbScene& out);

// The PNG bytes of pictures already written, by their serial: a player that saves scene after
// scene (a batch of models, whose dimension lines share their number pictures) encodes each
// picture once. Pictures never change under their serial. After a write the cache keeps the
// pictures used most recently up to Budget bytes, always those of the last write.
struct PngCache {
    static constexpr std::size_t Budget = std::size_t(8) << 20;
    struct Entry {
        QByteArray png;
        std::uint64_t lastWrite = 0;
    };
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t writes = 0;
    std::size_t bytes = 0;
    // The picture's PNG, encoded now when the cache does not hold it.
    const QByteArray& png(const Texture& texture);
    // Ends a write: drops the least recently used pictures beyond the budget.
    void trim();
};

// Writes the objects as GLB through platform::replaceFile.
GlbResult writeGlb(const std::string& file, const std::vector<const SceneObject*>& objects,
                   const Camera* camera, const std::string& sceneName, PngCache* pngCache = nullptr);
// The GLB bytes of the objects.
std::string glbBytes(const std::vector<const SceneObject*>& objects, const Camera* camera,
                     const std::string& sceneName, PngCache* pngCache = nullptr);

} // namespace o2c
