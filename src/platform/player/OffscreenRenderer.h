#pragma once
// Pictures of the player's scene drawn with OpenGL into an offscreen framebuffer.
#include <QImage>

class O2CPlayer;

namespace o2c {

// The scene as the current camera sees it, width × height pixels (null image when no OpenGL
// context can be made, e.g. on a platform without OpenGL). With shadows: cast shadows of the sun.
QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height);

} // namespace o2c
