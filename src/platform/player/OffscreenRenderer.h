#pragma once
// Pictures of the player's scene drawn with OpenGL into an offscreen framebuffer.
#include <QImage>

class O2CPlayer;

namespace o2c {

// The scene as the current camera sees it, width × height pixels (null image when no OpenGL
// context can be made, e.g. on a platform without OpenGL). With shadows: cast shadows of the sun.
QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height);

// Makes what every picture needs ready (the context, the compiled shaders; the first picture of
// a session waits on it for a good part of a second) without drawing, so that work paced in
// steps has it as a step of its own. False where no picture can be rendered.
bool offscreenBereiten();

} // namespace o2c
