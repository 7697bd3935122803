#pragma once
// The one helper through which a step that the program skips on failure is run. The failure is
// handed to an optional reporter instead of being swallowed in scattered empty catch blocks.
#include "platform/common/TalvError.h"

#include <functional>
#include <string>

namespace TryStep {

using Reporter = std::function<void(const TalvError&)>;

// Runs step; returns true when it finished, false when it threw. Any exception is turned into a
// TalvError with a German description (platform::exceptionText) and given to the reporter (if one
// is set).
bool run(const std::function<void()>& step, const Reporter& report = {});

// The reporter used when none is passed; by default none (the failure is only returned).
void setDefaultReporter(Reporter r);

} // namespace TryStep
