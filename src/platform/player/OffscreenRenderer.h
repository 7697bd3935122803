#pragma once
// Pictures of the player's scene drawn with OpenGL into an offscreen framebuffer.
#include <QImage>

#include <functional>

class O2CPlayer;

namespace o2c {

// Called again and again on the calling thread while the OpenGL work runs on a thread of its own
// (a window answers meanwhile); the scene must not change in it. Empty: the work runs on the
// calling thread, as it does where the platform draws with OpenGL on one thread only.
using Warten = std::function<void()>;

// The scene as the current camera sees it, width × height pixels (null image when no OpenGL
// context can be made, e.g. on a platform without OpenGL). With shadows: cast shadows of the sun.
QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height, const Warten& warten = {});

// Makes what every picture needs ready without drawing (the context and the compiled shaders,
// and with a player the meshes of its scene: the first picture of a session or of a large scene
// waits on them for a good part of a second), so that work paced in steps has it as a step of
// its own. False where no picture can be rendered.
bool offscreenBereiten(const O2CPlayer* szene = nullptr, const Warten& warten = {});

} // namespace o2c
