#pragma once
// Display tests: the frames the main window's 3D view draws for one edit. The event loop runs
// before the edit until the view is drawn and idle, and after it long enough for every paint the
// edit asked for (the progress window going, the panel refilled, a dialog closing), so that a
// second frame of one edit shows in the count.
#include "platform/playerview/O2CPlayerView.h"

#include <QTest>

#include <cstdint>
#include <functional>

namespace testsupport {

inline std::uint64_t bilderFuer(O2CPlayerView& ansicht, const std::function<void()>& bearbeitung)
{
    if (!QTest::qWaitFor([&] { return ansicht.frameCount() > 0; }, 5000)) return 0; // never drawn at all
    QTest::qWait(200);
    const std::uint64_t vorher = ansicht.frameCount();
    bearbeitung();
    QTest::qWait(300);
    return ansicht.frameCount() - vorher;
}

} // namespace testsupport
