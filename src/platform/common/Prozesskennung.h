#pragma once
// Which running process made something that outlives it in a shared place (an offer of the order
// database being worked on), written so that a later process can tell whether its maker still
// runs: the computer's name, the system start it ran under, its process number and the moment it
// began (a number the system hands out again belongs to another process that began later).
#include <string>

namespace platform {

// This process, as one line of text (its fields separated by tabs).
std::string prozesskennung();

// False only where kennung names a process of this computer, under its current system start,
// that has ended: a process on another computer cannot be looked at, and a text this program did
// not write says nothing, so both may still run.
bool prozessMagLaufen(const std::string& kennung);

} // namespace platform
