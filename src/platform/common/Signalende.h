#pragma once
// The process's end by SIGTERM, SIGHUP or SIGINT (a session that ends, a logout, kill, Strg+C in a
// terminal) removes what it keeps in its private folder (PrivaterOrdner.h) before it ends. It then
// ends by that very signal, as it did before: the parent (a session manager, a shell) sees the same
// status, and nothing is asked.
namespace platform {

// Installs the handlers for the three signals, once per process (later calls do nothing). A signal
// the process was started to ignore (nohup) stays ignored.
void beiSignalAufraeumen();

} // namespace platform
