#pragma once
// The process's own temporary folder, for the files the program makes on its way and reads back
// itself (a print's calculation and view pictures). Made at first use under the user's temporary
// folder ($TMPDIR, else /tmp) with a name nobody can foresee and access for this user alone,
// removed with all it holds when the process ends (and by the program's reset). Two instances
// started from one program folder, by one user or by two, never share it: nothing one of them
// writes there is read by the other.
//
// The process ending by SIGTERM, SIGHUP or SIGINT (a session's end, a logout, kill, Strg+C in a
// terminal) removes it too: the first call installs handlers for these signals before it makes
// the folder (Signalende.h); they remove it and then end the process by the signal, as it would
// have ended.
#include <string>

namespace platform {

// The folder's path ending in "/"; empty when it cannot be made, the reason then in grund. Each
// call checks, without following a link, that the name still holds the very folder this process
// made (the same folder, the user's own, mode 0700). When it does not (the folder was removed from
// outside, a link, a file or another user's folder took its name), a folder is made anew under a
// fresh name, and what stands at the old name stays as it is.
std::string privaterOrdner(std::string* grund = nullptr);

// Whether ordner is the folder privaterOrdner gave (the very folder, however it is named); never
// makes one.
bool istPrivaterOrdner(const std::string& ordner);

// Removes the folder with all it holds, from any thread, and makes none after it (privaterOrdner
// then says the program is ending): the process is about to end. Only the folder the process made
// goes; nothing is removed through a link, nor anything that took the folder's name.
void privatenOrdnerEntfernen();

} // namespace platform
