#pragma once
// Display tests: input given through the window system, as a user's arrives. QTest hands its
// events straight to the widget; these go to the X server (a SendEvent to the widget's window)
// and come back through the program's queue of window-system events, where a program that holds
// the user's input back (QEventLoop::ExcludeUserInputEvents) finds them.
class QString;
class QWidget;

namespace testsupport {

// A click of the left button at the centre of w; false where the platform is no X server.
// Returns once the X server has sent it back to this program (it waits in its queue).
bool klickUeberDasFenstersystem(QWidget& w);

// The keys of text typed into the window of w (each pressed and let go; digits, small letters, '.' and
// '\r' for Return), as the keyboard of a user whose focus is there sends them. Returns once the X
// server has sent them back to this program (they wait in its queue); false where the platform is
// no X server or the keyboard has no such key.
bool tippenUeberDasFenstersystem(QWidget& w, const QString& text);

} // namespace testsupport
