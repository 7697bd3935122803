#pragma once
// The setting program's work on a filled layout: each part built by Qt from its markup (rich-text
// values converted, pictures decoded by the picture policy), laid out at the text width, broken
// into pages, each page drawn with its footer into the PDF and the page pictures. Runs only in the
// helper process (talvenor-satz), which the system bounds in processor time and memory: whatever
// Qt spends on a layout ends at that bound.
#include "platform/report/Satzauftrag.h"

#include <functional>

namespace platform::report {

// Sets the job's pages. melden is called before each part is set and each page drawn, and once
// the pages are set, with their number, before they are drawn.
Satzergebnis seitenSetzen(const Satzauftrag& auftrag, const std::function<void(const Fortschritt&)>& melden);

// "Arial" prints in Liberation Sans, "Courier New" in Liberation Mono. Idempotent.
void schriftersatzEinrichten();

} // namespace platform::report
