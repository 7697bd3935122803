#pragma once
// Display tests: a small window manager of the test's own on the test program's X server, which
// frames every top-level window as a desktop's window manager does. A virtual X server has none,
// and there a window's place and its frame's are the same, so a test of where a window stands
// would hold there what fails on a desktop. This one puts each window mapped while it runs into a
// frame of its own (a border of Rand pixels, a title bar of Titel above the window) and places the
// frame by the window's gravity: a window asked for at its frame's place (north-west) gets its
// frame there, one asked for at its own place (static) gets itself there.
#include <memory>

namespace testsupport {

class Fenstermanager {
public:
    static constexpr int Rand = 1, Titel = 20;

    // Frames the windows mapped from now on, on a thread of its own; it does nothing where the
    // platform is no X server or another window manager runs (laeuft() tells).
    Fenstermanager();
    // The framed windows stay on the screen where they stand, unframed.
    ~Fenstermanager();
    Fenstermanager(const Fenstermanager&) = delete;
    Fenstermanager& operator=(const Fenstermanager&) = delete;

    bool laeuft() const;

private:
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

} // namespace testsupport
