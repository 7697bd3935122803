#pragma once
// Display tests: input given through the window system, as a user's arrives. QTest hands its
// events straight to the widget; these go to the X server (a SendEvent to the widget's window)
// and come back through the program's queue of window-system events, where a program that holds
// the user's input back (QEventLoop::ExcludeUserInputEvents) finds them.
class QWidget;

namespace testsupport {

// A click of the left button at the centre of w; false where the platform is no X server.
bool klickUeberDasFenstersystem(QWidget& w);

} // namespace testsupport
