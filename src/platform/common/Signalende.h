#pragma once
// The process's end by SIGTERM, SIGHUP or SIGINT (a session that ends, a logout, kill, Strg+C in a
// terminal) removes what it keeps in its private folder (PrivaterOrdner.h) and the temporary file
// of a save under way (ReplaceFile.h) before it ends. It then ends by that very signal, as it did
// before: the parent (a session manager, a shell) sees the same status, and nothing is asked.
#include <chrono>

namespace platform {

// How long the cleanup may take before the process ends all the same: removing a few files takes
// milliseconds; a folder on a disk that does not answer must not keep the process alive.
inline constexpr std::chrono::milliseconds Aufraeumfrist{2000};

// Adds aufraeumen to what runs at the end by one of the three signals (each once, in the order of
// their first calls) and installs the handlers for the signals, once per process. At the first of
// these signals the cleanups run (in a thread, with ordinary code, for Aufraeumfrist at most
// together), then the process ends by that signal; more of them meanwhile (a session's end sends
// SIGTERM and SIGHUP at once) let the cleanup finish. A signal the process was started to ignore
// (nohup) stays ignored.
void beiSignalAufraeumen(void (*aufraeumen)());

} // namespace platform
