#pragma once
// Pictures used as textures: files read once and shared, and pictures made in memory (text
// textures) kept under a name beginning with ">". Names compare without regard to case and with
// "\" taken as "/". A file that is not found where named is looked up by its name in the texture
// folder stored in the player's settings (O2CLIB.SetzeO2CTexturpfad).
//
// Lifetime: the objects hold their pictures; the store only lends them out by name.
// - A picture made in memory is kept under its name until an object has taken it and then as
//   long as any object (of any player) still holds it; a name no object has taken yet is dropped
//   when a scene is emptied. Every dimension line puts its number picture under a new name, so
//   without this each rebuild would leave its names behind.
// - Pictures made from a description (text pictures: text, style and size) are made once and
//   shared by every name made from the same description; once no name holds one any more the
//   store keeps the most recently used up to the made-picture budget, so a rebuild of the
//   dimension lines finds its numbers drawn, also after the scene was emptied.
// - A file picture stays while objects hold it; afterwards the store keeps the most recently used
//   ones up to UnusedFileBudget bytes, so a rebuild of the whole scene finds its files read.
// The players call releaseUnused whenever objects go (ObjectDelete, ReplaceTexture, a scene
// emptied or loaded, a player closed).
#include "platform/common/PathResolver.h"
#include "platform/player/PlayerScene.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace o2c::TextureStore {

// Bytes of file pictures no object holds that the store keeps for reuse.
constexpr std::size_t UnusedFileBudget = std::size_t(64) << 20;

// The picture for a texture name; a Texture with a null image when it cannot be read.
// Returns nullptr for "".
std::shared_ptr<const Texture> get(const std::string& name);
// Reads the file anew (ReplaceTexture, background pictures); nullptr when it cannot be read. A
// file the user chose (herkunft Gewaehlt) is read exactly as named: not resolved, not looked up in
// the texture folder, and kept apart from the pictures named without regard to case.
std::shared_ptr<const Texture> load(const std::string& file,
                                    platform::Namensherkunft herkunft = platform::Namensherkunft::Gespeichert);
// Keeps a picture made in memory under name (replacing one of that name) and returns it; who
// keeps the returned pointer keeps the picture in the store.
std::shared_ptr<const Texture> putDynamic(const std::string& name, const QImage& image);
// The picture made from description: the one kept, else make() (a null result is not kept).
std::shared_ptr<const Texture> made(const std::string& description,
                                    const std::function<std::shared_ptr<Texture>()>& make);
// Keeps a shared picture (from made) under name as well, replacing one of that name; the name
// lives by the rules of pictures made in memory.
void putShared(const std::string& name, const std::shared_ptr<const Texture>& picture);
// Bytes of made pictures no name holds that the store keeps for reuse (default
// DefaultUnusedMadeBudget); returns the budget before.
constexpr std::size_t DefaultUnusedMadeBudget = std::size_t(16) << 20;
std::size_t setUnusedMadeBudget(std::size_t bytes);
// Wraps a picture as texture (converted to RGBA).
std::shared_ptr<const Texture> fromImage(const std::string& name, const QImage& image);
// Forgets the files read so far (the next get reads them again).
void clearFileCache();

// Drops the pictures no object holds any more (see above); with sceneEmptied also the pictures
// made in memory that no object has taken yet.
void releaseUnused(bool sceneEmptied);
// The same for the pictures of an object just deleted, handed over in held (emptied): only
// these can have lost their last user, so the rest of the store is not looked through.
void releaseHeld(std::vector<std::shared_ptr<const Texture>>& held);

// What the store holds: the number of pictures and their bytes.
struct Usage {
    std::size_t pictures = 0;
    std::size_t bytes = 0;
};
Usage usage();

} // namespace o2c::TextureStore
