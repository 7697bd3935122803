#pragma once
// Pictures of the player's scene drawn with OpenGL into an offscreen framebuffer.
#include <QImage>

class O2CPlayer;

namespace o2c {

// The scene as the current camera sees it, width × height pixels (null image when no OpenGL
// context can be made, e.g. on a platform without OpenGL). With shadows: cast shadows of the sun.
QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height);

// Makes what every picture needs ready without drawing (the context and the compiled shaders,
// and with a player the meshes of its scene: the first picture of a session or of a large scene
// waits on them for a good part of a second), so that work paced in steps has it as a step of
// its own. False where no picture can be rendered.
bool offscreenBereiten(const O2CPlayer* szene = nullptr);

} // namespace o2c
