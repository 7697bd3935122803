#pragma once
// Pictures used as textures: files read once and shared, and pictures made in memory (text
// textures) kept under a name beginning with ">". Names compare without regard to case and with
// "\" taken as "/". A file that is not found where named is looked up by its name in the texture
// folder stored in the player's settings (O2CLIB.SetzeO2CTexturpfad).
#include "platform/player/PlayerScene.h"

#include <memory>
#include <string>

namespace o2c::TextureStore {

// The picture for a texture name; a Texture with a null image when it cannot be read.
// Returns nullptr for "".
std::shared_ptr<const Texture> get(const std::string& name);
// Reads the file anew (ReplaceTexture, background pictures); nullptr when it cannot be read.
std::shared_ptr<const Texture> load(const std::string& file);
// Keeps a picture made in memory under name.
void putDynamic(const std::string& name, const QImage& image);
// Wraps a picture as texture (converted to RGBA).
std::shared_ptr<const Texture> fromImage(const std::string& name, const QImage& image);
// Forgets the files read so far (the next get reads them again).
void clearFileCache();

} // namespace o2c::TextureStore
