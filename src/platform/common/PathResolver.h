#pragma once
// Linux file names are case-sensitive, the program's are not ("Standards" and "standards").
// Every open of a file named by the program or by stored data goes through resolvePath. A name the
// user has just chosen in a dialog never does: it names exactly one file, "\" and letter case as
// they are, and the resolver would read "Ordner\bild.bmp" as "Ordner/bild.bmp" or "ficus.aco" as
// "Ficus.aco" where that is the name on disk.
#include <filesystem>
#include <string>

namespace platform {

// Turns "\" into "/" and resolves the path component by component: where the exact name does
// not exist, the first entry of the folder whose name matches without regard to case is taken.
// Components that match nothing are kept as given, so the result can name a file to create.
std::string resolvePath(const std::string& path);

// Where a file name to be read comes from: the program's own names and names read from stored
// data (templates, catalogues, settings) are resolved; a name the user has chosen is taken as given.
// A name a user chose that the settings keep (the offer's logo) is the file as written where that
// is there ("Ordner\logo.bmp" beside "Ordner/logo.bmp" is the first), and resolved only where it
// is not: then an older installation wrote it, with "\" or another case.
enum class Namensherkunft { Gespeichert, Gewaehlt, GewaehltGespeichert };
// The file to open for a name of that origin: resolvePath(path), path itself when chosen, path
// where it is there when chosen and kept.
std::string zumOeffnen(const std::string& path, Namensherkunft herkunft);

// The file below folder named by relative, a name the program gives (a folder of an
// installation, its settings file): folder is taken exactly as given (the user chose it) and only
// relative is resolved within it, as resolvePath does.
std::string resolveBelow(const std::string& folder, const std::string& relative);

// True for one plain name that stays in the folder it is joined to: not empty, not "." or
// "..", no slash, no backslash and no NUL. A name read from a file or database that becomes part of a
// path passes here first.
bool isPlainName(const std::string& name);

// True when pfad lies below ordner (not the folder itself), compared name by name: "/a/bc" is not
// below "/a/b". Both are taken as given; a caller resolves links and ".." first.
bool liegtUnter(const std::filesystem::path& pfad, const std::filesystem::path& ordner);

} // namespace platform
