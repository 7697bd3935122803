#pragma once
// Display tests: input given through the window system, as a user's arrives. QTest hands its
// events straight to the widget; these go to the X server (a SendEvent to the widget's window)
// and come back through the program's queue of window-system events, where a program that holds
// the user's input back (QEventLoop::ExcludeUserInputEvents) finds them.
#include <memory>

class QWidget;

namespace testsupport {

// A click of the left button at the centre of w; false where the platform is no X server.
bool klickUeberDasFenstersystem(QWidget& w);

// A press and a release of the key with the X key symbol keysym (0xff0d: Return) in w's window,
// which has the focus; false where the platform is no X server or no key gives the symbol.
bool tasteUeberDasFenstersystem(QWidget& w, unsigned keysym);

// A window manager's close of w's window (its ✕, Alt+F4: WM_DELETE_WINDOW); false where the
// platform is no X server.
bool schliessenUeberDasFenstersystem(QWidget& w);

// A slow map (a busy window manager or X server), while it lives: the X server's news that a
// window made from now on was mapped or exposed is held back, and Qt takes the window for not yet
// on the screen. freigeben() hands the news on as the server gave it.
class Abbildungsaufschub {
public:
    Abbildungsaufschub();
    ~Abbildungsaufschub();
    Abbildungsaufschub(const Abbildungsaufschub&) = delete;
    Abbildungsaufschub& operator=(const Abbildungsaufschub&) = delete;

    // Whether news of a window was held back (false where the platform is no X server).
    bool haelt() const;
    void freigeben();

private:
    struct Filter;
    std::unique_ptr<Filter> f_;
};

} // namespace testsupport
