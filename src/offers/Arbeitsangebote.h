#pragma once
// Which running program works on each working offer (Vorlagenkennungen::Arbeitsangebot): the
// program's end removes its own, but a program that is killed outright (SIGKILL, a crash, a power
// cut) cannot, and the order database is shared by every program of the folder, so a later start
// removes only those whose program has certainly ended (platform::prozessMagLaufen), never one
// that may still run, here or on another computer that shares the folder.
#include <cstdint>
#include <vector>

namespace platform::db { class Connection; }

namespace Arbeitsangebote {

// Records this process (platform::prozesskennung and its namespace) as the one working on the
// offer idAngebot (inArbeit), or forgets whose it was (it now belongs to a template, or is being
// deleted); makes the table when there is none, and adds the namespace column to a table of the
// first release, which had only the process.
void Vermerken(platform::db::Connection& con, std::int32_t idAngebot, bool inArbeit);

// The working offers whose program has ended without removing them. A working offer with no
// program recorded (an older release's) is not among them: whether it runs cannot be told.
std::vector<std::int32_t> Verlassene(platform::db::Connection& con);

// The working offers recorded for this process: every one it holds, also one kept aside while a
// template opens, which an end by signal deletes with the current one.
std::vector<std::int32_t> DiesesProgramms(platform::db::Connection& con);

} // namespace Arbeitsangebote
