#pragma once
// Pictures of the player's scene drawn with OpenGL into an offscreen framebuffer.
//
// Where the platform draws with OpenGL on more than one thread, every picture is drawn on one
// drawing thread that lives as long as the application: it holds the context current for good,
// so a picture costs neither a thread's start nor a context's move. The calling thread (the
// application's GUI thread) hands the work over and waits for it; with warten it answers
// meanwhile. Elsewhere the work runs on the calling thread.
#include <QImage>

#include <functional>
#include <memory>

class O2CPlayer;

namespace o2c {

class GlRenderer;
class SceneSnapshot;

// Called again and again on the calling thread while the OpenGL work runs on the drawing thread
// (a window answers meanwhile). Empty: the calling thread only waits.
using Warten = std::function<void()>;

// The scene as the current camera sees it, width × height pixels (null image when no OpenGL
// context can be made, e.g. on a platform without OpenGL). With shadows: cast shadows of the sun.
// With warten the picture is drawn from a copy of the scene taken at the call (SceneSnapshot),
// so nothing warten does to the player reaches it.
QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height, const Warten& warten = {});
QImage renderOffscreen(const std::shared_ptr<const SceneSnapshot>& scene, bool shadows, int width, int height,
                       const Warten& warten = {});

// Makes what every picture needs ready without drawing (the drawing thread, its context and the
// compiled shaders), so that work paced in steps has it as a step of its own; with warten the
// calling thread answers meanwhile. False where no picture can be rendered.
bool offscreenKontextAnlegen(const Warten& warten = {});

// Gets the drawing thread ready (at the program's start): its context and shaders are made while
// the calling thread waits, if not made yet; what a first picture of scene needs (its meshes and
// pictures on the graphics card, the drawing code the driver compiles for them) is then drawn by
// a picture of it nobody reads while the calling thread goes on. A picture asked for meanwhile
// is drawn after it.
void offscreenVorwaermen(const std::shared_ptr<const SceneSnapshot>& scene);

// Runs arbeit with the offscreen context current and its renderer (on the drawing thread where
// there is one), calling warten on this thread every few milliseconds until it is done. False
// where no picture can be rendered (arbeit did not run). Only on the application's GUI thread.
bool mitOffscreenKontext(const std::function<void(GlRenderer&)>& arbeit, const Warten& warten = {});

} // namespace o2c
