#pragma once
// Template folders on a share the system names (/etc/fstab, a mount or automount unit) while it is
// not mounted: the folder there is the computer's own, empty or holding what was put there before,
// and the share hides it once it is mounted again. A template saved there would be hidden with it,
// and a list of it would show nothing of the share: the save refuses, the browser says so.
#include <optional>
#include <string>
#include <vector>

namespace Netzablage {

// The mount point not mounted now that the folder at ordner is or lies below, as its table names
// it; nothing for any other folder.
std::optional<std::string> Einhaengepunkt(const std::string& ordner);

// What the folder at ordner is, in a line for the browser, where it is such a mount point or lies
// below one; "" for any other folder.
std::string OrdnerHinweis(const std::string& ordner);

// Why the template datei is not written, where its folder is such a mount point or lies below
// one; "" where it may be written.
std::string SpeichernAbgelehnt(const std::string& datei);

// The tables of mount points that could not be read (Einhaengepunkte::Tabelle::Ungelesen), in
// words that follow "denn": "die Liste der Netzlaufwerke "/etc/fstab" kann nicht gelesen werden,
// und so lässt sich nicht sagen, ob ein Ordner ... ein Netzlaufwerk ist, das gerade nicht
// eingehängt ist"; the caller says what may lie there.
std::string TabellenUngelesen(const std::vector<std::string>& tabellen);

} // namespace Netzablage
