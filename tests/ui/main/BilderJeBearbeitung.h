#pragma once
// Display tests: the frames the main window's 3D view draws for one edit. The event loop runs
// before the edit until the view is drawn and idle, and after it until every paint the edit asked
// for is done (the progress window going, the panel refilled, a dialog closing), so that a second
// frame of one edit shows in the count.
#include "platform/playerview/O2CPlayerView.h"
#include "support/TestSupport.h"

#include <QCoreApplication>

#include <QTest>

#include <cstdint>
#include <functional>

namespace testsupport {

// Waits until the view holds the frame of the scene as it is, with nothing posted that would
// change it; false when that does not come within the test's wait.
inline bool bildAktuell(O2CPlayerView& ansicht)
{
    return QTest::qWaitFor(
        [&] {
            if (!ansicht.frameIsCurrent()) return false;
            QCoreApplication::processEvents(); // what is posted already (a deferred change) comes first
            return ansicht.frameIsCurrent();
        },
        Wartefrist);
}

inline std::uint64_t bilderFuer(O2CPlayerView& ansicht, const std::function<void()>& bearbeitung)
{
    if (!bildAktuell(ansicht)) return 0; // never drawn at all
    const std::uint64_t vorher = ansicht.frameCount();
    bearbeitung();
    bildAktuell(ansicht);
    return ansicht.frameCount() - vorher;
}

} // namespace testsupport
