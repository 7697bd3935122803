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

// Runs the cleanups given to beiSignalAufraeumen, as a signal's end does (Aufraeumfrist at most),
// and ends the process at once with status: no further exit handler, no static's destructor. For
// an end by exit() that cannot go on without destroying what a thread that does not end still uses.
[[noreturn]] void aufraeumenUndBeenden(int status);

// From now on a write to a connection whose other end has gone fails with EPIPE instead of ending
// the process by SIGPIPE. The X library writes to the display's connection unguarded: when the
// display goes away, a paint or a flush before Qt has read the connection's end killed the
// process by the signal, with no cleanup and its private folder left. With this, the failed write
// closes the connection as broken, and Qt ends the program by exit, whose end removes the folder.
// A handler that does nothing, not the signal ignored: an ignored signal is passed on to every
// program the process starts (a PDF viewer, a browser), a handler is not. A process started to
// ignore it keeps it ignored. main() calls it before anything connects.
void abgerisseneVerbindungAlsFehler();

} // namespace platform
