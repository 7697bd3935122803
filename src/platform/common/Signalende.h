#pragma once
// The process's end by SIGTERM, SIGHUP or SIGINT (a session that ends, a logout, kill, Strg+C in a
// terminal) removes what it keeps in its private folder (PrivaterOrdner.h) before it ends. It then
// ends by that very signal, as it did before: the parent (a session manager, a shell) sees the same
// status, and nothing is asked.
#include <chrono>

namespace platform {

// How long the cleanup may take before the process ends all the same: removing a few files takes
// milliseconds; a folder on a disk that does not answer must not keep the process alive.
inline constexpr std::chrono::milliseconds Aufraeumfrist{2000};

// Installs the handlers for the three signals, once per process: later calls do nothing, the
// first call's aufraeumen stays. At the first of these signals aufraeumen runs (in a thread, with
// ordinary code, for Aufraeumfrist at most), then the process ends by that signal; more of them
// meanwhile (a session's end sends SIGTERM and SIGHUP at once) let the cleanup finish. A signal
// the process was started to ignore (nohup) stays ignored.
void beiSignalAufraeumen(void (*aufraeumen)());

} // namespace platform
