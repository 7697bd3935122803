#pragma once
// Which running program works on each working offer (Vorlagenkennungen::Arbeitsangebot): the
// program's end removes its own, but a program that is killed outright (SIGKILL, a crash, a power
// cut) cannot, and the order database is shared by every program of the folder, so a later start
// removes only those whose program has ended (platform::prozessMagLaufen), never a running one's.
#include <cstdint>
#include <vector>

namespace platform::db { class Connection; }

namespace Arbeitsangebote {

// Records this process as the one working on the offer idAngebot (inArbeit), or forgets whose it
// was (it now belongs to a template, or is being deleted); makes the table when there is none.
void Vermerken(platform::db::Connection& con, std::int32_t idAngebot, bool inArbeit);

// The working offers whose program has ended without removing them. A working offer with no
// program recorded (an older release's) is not among them: whether it runs cannot be told.
std::vector<std::int32_t> Verlassene(platform::db::Connection& con);

} // namespace Arbeitsangebote
