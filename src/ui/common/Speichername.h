#pragma once
// The file a save really writes for the name the user chose, exactly as chosen: never another
// file whose name differs in letter case, never a "\" read as a folder. Blanks typed at the end of
// the name are dropped ("Hinten Leer.rtf " is "Hinten Leer.rtf"). A name without the file's
// ending gets it, whatever dots it holds ("Kalkulation 12.12.2026" is saved as "Kalkulation
// 12.12.2026.rtf"); the question before a file is replaced is asked for that file, never for the
// name as typed, so the save dialogs are told not to ask themselves.
#include <functional>
#include <optional>
#include <string>

namespace Speichername {

// Whether something stands under the name: a file, a folder or a link (even one to nothing),
// which a save there would replace.
bool Belegt(const std::string& pfad);

// Whether datei (with the dialog's ending endung) is no name for a file to write
// (platform::dateinameAbgelehnt): then the user is told why, and nothing is to be written.
bool Abgelehnt(const std::string& datei, const std::string& endung);

// The question before datei is replaced, naming it: "'Zur Post.rtf' existiert bereits. Überschreiben?".
std::string Ersetzenfrage(const std::string& datei);

// The file to write for the name gewaehlt: its blanks at the end dropped, then endung (".rtf")
// appended unless the name ends in it in any case (platform::getippteDatei). A name refused (Abgelehnt) gives nullopt after the user was told why. When something
// stands there, ersetzen is asked with that file; nullopt when it says no.
std::optional<std::string> Bestaetigt(const std::string& gewaehlt, const std::string& endung,
                                      const std::function<bool(const std::string& datei)>& ersetzen);

} // namespace Speichername
