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

// The names without those of ohne, in their order.
std::vector<std::string> Ohne(const std::vector<std::string>& namen, const std::vector<std::string>& ohne);

// "das Netzlaufwerk "Netzablage" ist gerade nicht verbunden (nicht eingehängt)", the shares netz
// named, wo (a place, "im Vorlagenordner ...") after the names.
std::string NichtVerbunden(const std::vector<std::string>& netz, const std::string& wo = "");

// What could not be read, where a template may lie that names an offer, in words that follow
// "denn": the shares among it that are not mounted now (nichtVerbunden) as not connected, the rest
// as not to be read: ""Archiv" kann nicht gelesen werden, und das Netzlaufwerk "Netzablage" ist
// gerade nicht verbunden (nicht eingehängt), und dort können Vorlagen liegen, die es nennen."
std::string NichtGelesen(const std::vector<std::string>& nichtGelesen, const std::vector<std::string>& nichtVerbunden);

// What the user does about it, in words that follow "Soll das Angebot mit der Vorlage gehen,
// wählen Sie "Nein",": connect the shares, or make the places readable.
std::string WiederLesbar(const std::vector<std::string>& nichtGelesen, const std::vector<std::string>& nichtVerbunden);

// The tables of mount points that could not be read (Einhaengepunkte::Tabelle::Ungelesen), in
// words that follow "denn": "die Liste der Netzlaufwerke "/etc/fstab" kann nicht gelesen werden,
// und so lässt sich nicht sagen, ob ein Ordner ... ein Netzlaufwerk ist, das gerade nicht
// eingehängt ist"; the caller says what may lie there.
std::string TabellenUngelesen(const std::vector<std::string>& tabellen);

} // namespace Netzablage
