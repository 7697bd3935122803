#pragma once
// Which running process made something that outlives it in a shared place (an offer of the order
// database being worked on), written so that a later process can tell whether its maker still
// runs: the computer's name and identity (machine-id), the system start it ran under, its process number and the moment it
// began (a number the system hands out again belongs to another process that began later), and
// beside that text the namespace of process numbers it was in.
#include <optional>
#include <string>

namespace platform {

// This process, as one line of text (its fields separated by tabs).
std::string prozesskennung();

// The process-number namespace this process lives in ("pid:[4026531836]"): two processes of one
// system with the same number and beginning are the same only within one namespace. Empty where
// the system does not say it.
std::string prozessNamensraum();

// False only where it is certain that the process kennung names (with the namespace it was in)
// has ended: it ran on this computer under an earlier system start; or under its current one, in
// this process's namespace, and no process of its number and beginning runs now. Everything else
// may still run: a process of another computer (even one of the same name) or of another
// namespace cannot be looked at, a record of an earlier release names no computer's identity (its
// other system start may be another computer's), and a text this program did not write, or one
// without the namespace (an earlier release's), says too little.
bool prozessMagLaufen(const std::string& kennung, const std::string& namensraum);

// What a user is told of the process kennung names: its computer's name and its number; nothing
// for a text this program did not write.
struct Prozessangaben {
    std::string Rechner;
    long Nummer = 0;
};
std::optional<Prozessangaben> prozessangaben(const std::string& kennung);

} // namespace platform
