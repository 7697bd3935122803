#pragma once
// Linux file names are case-sensitive, the program's are not ("Standards" and "standards").
// Every open of a file named by the program or by stored data goes through resolvePath.
#include <filesystem>
#include <string>

namespace platform {

// Turns "\" into "/" and resolves the path component by component: where the exact name does
// not exist, the first entry of the folder whose name matches without regard to case is taken.
// Components that match nothing are kept as given, so the result can name a file to create.
std::string resolvePath(const std::string& path);

// True for one plain name that stays in the folder it is joined to: not empty, not "." or
// "..", no slash, no backslash and no NUL. A name read from a file or database that becomes part of a
// path passes here first.
bool isPlainName(const std::string& name);

// True when pfad lies below ordner (not the folder itself), compared name by name: "/a/bc" is not
// below "/a/b". Both are taken as given; a caller resolves links and ".." first.
bool liegtUnter(const std::filesystem::path& pfad, const std::filesystem::path& ordner);

} // namespace platform
