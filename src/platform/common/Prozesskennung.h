#pragma once
// Which running process made something that outlives it in a shared place (an offer of the order
// database being worked on), written so that a later process can tell whether its maker still
// runs: the computer's name and identity (machine-id), the system start it ran under, its process number and the moment it
// began (a number the system hands out again belongs to another process that began later), and
// beside that text the namespace of process numbers it was in.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// This process, as one line of text (its fields separated by tabs). Notes the running system start
// in this computer's list (systemstartListe) first.
std::string prozesskennung();

// The list of the system starts under which this program wrote a record on this computer, one a
// line ($XDG_CONFIG_HOME/Talvenor/Systemstarts, default ~/.config/Talvenor/Systemstarts; empty
// without a home folder). It is taken to be this computer's own: a start it names is one of this
// computer, whatever another computer of the same name and identity (a copy of one system image)
// writes in a shared place.
std::filesystem::path systemstartListe();

// The process-number namespace this process lives in ("pid:[4026531836]"): two processes of one
// system with the same number and beginning are the same only within one namespace. Empty where
// the system does not say it.
std::string prozessNamensraum();

// False only where it is certain that the process kennung names (with the namespace it was in)
// has ended: it ran on this computer under an earlier system start that this computer's list
// names; or under its current one, in this process's namespace, and no process of its number and
// beginning runs now. Everything else may still run: a process of another computer (even one of
// the same name and identity, whose starts the list does not name) or of another namespace cannot
// be looked at, a record of an earlier release names no computer's identity (its other system
// start may be another computer's), and a text this program did not write, or one without the
// namespace (an earlier release's), says too little.
bool prozessMagLaufen(const std::string& kennung, const std::string& namensraum);

// Which computer a record names, as far as this one can tell: one of another name; this one
// under its running system start; another one of this name (its identity differs); or one of this
// name under another start, which is this one before a restart or another one made from the same
// system image (or one whose record, an earlier release's, names no identity).
enum class Rechnerort { Anderer, Dieser, AndererGleichenNamens, GleichenNamensAndererStart };

// What a user is told of the process kennung names: its computer's name, which computer that is,
// and its number; nothing for a text this program did not write.
struct Prozessangaben {
    std::string Rechner;
    long Nummer = 0;
    Rechnerort Ort = Rechnerort::Anderer;
};
std::optional<Prozessangaben> prozessangaben(const std::string& kennung);

} // namespace platform
