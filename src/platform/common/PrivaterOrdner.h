#pragma once
// The process's own temporary folder, for the files the program makes on its way and reads back
// itself (a print's calculation and view pictures). Made at first use under the user's temporary
// folder ($TMPDIR, else /tmp) with a name nobody can foresee and access for this user alone,
// removed with all it holds when the process ends (and by the program's reset). Two instances
// started from one program folder, by one user or by two, never share it: nothing one of them
// writes there is read by the other.
//
// The process ending by SIGTERM, SIGHUP or SIGINT (a session's end, a logout, kill, Strg+C in a
// terminal) removes it too: the folder's first making installs handlers for these signals
// (Signalende.h), which remove it and then end the process by the signal, as it would have ended.
#include <string>

namespace platform {

// The folder's path ending in "/"; empty when it cannot be made, the reason then in grund. A
// folder removed from outside while the program runs is made anew under a fresh name.
std::string privaterOrdner(std::string* grund = nullptr);

// Removes the folder with all it holds, from any thread, and makes none after it (privaterOrdner
// then says the program is ending): the process is about to end.
void privatenOrdnerEntfernen();

} // namespace platform
