#pragma once
// Names a user types for a file to write that name no file the user can mean: one blank before its
// ending, one with "*" or "?" (a pattern to a file dialog, never a name), one longer than a file
// system takes, one that is a folder's. Every save dialog of the program refuses them with the same
// German sentences before anything is written or asked.
#include <string>
#include <system_error>

namespace platform {

// datei as the name of a file of the kind endung (".rtf"): as it is where it ends in endung in any
// case, else with endung appended, whatever dots it holds ("Angebot.Mueller" is
// "Angebot.Mueller.pdf").
std::string mitEndung(const std::string& datei, const std::string& endung);

// The file a save writes for the name getippt that the user typed or picked in a save dialog:
// blanks at its end dropped (nobody sees them, so nobody means them), then endung added where it
// is missing (mitEndung). "Hinten Leer.rtf " is "Hinten Leer.rtf", never "Hinten Leer.rtf .rtf";
// "Hinten Leer " is "Hinten Leer.rtf". Every save dialog of the program names its file so.
std::string getippteDatei(const std::string& getippt, const std::string& endung);

// Why datei is refused as the file a save writes, in German sentences that say what to do; "" when
// it is a name. datei is the name typed with the dialog's ending (endung, ".rtf") already added, so
// that the length counted is that of the file written. A folder there (or a link to one) is said
// at once: no file can replace it, so no question to replace it is asked.
std::string dateinameAbgelehnt(const std::string& datei, const std::string& endung);

// Whether a file system takes no file of the name datei: a part of it longer than a name may be
// (255 bytes; a letter such as "ä" takes two) or the whole longer than a path may be (4095 bytes).
bool dateinameZuLang(const std::string& datei);

// Why no file can be made in the folder datei lies in (a name without a folder: the working
// folder), as the system says it: the folder missing, a part of its path no folder, no right to
// enter it or to write into it, a disk that takes no writes. None where a file can be made there. A
// check that opened the file instead would name every one of these "write-protected", or, reading
// an old file first, "unreadable".
std::error_code schreibortFehler(const std::string& datei);

} // namespace platform
