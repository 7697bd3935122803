#pragma once
// Linux file names are case-sensitive, the program's are not ("Standards" and "standards").
// Every open of a file named by the program or by stored data goes through resolvePath.
#include <string>

namespace platform {

// Turns "\" into "/" and resolves the path component by component: where the exact name does
// not exist, the first entry of the folder whose name matches without regard to case is taken.
// Components that match nothing are kept as given, so the result can name a file to create.
std::string resolvePath(const std::string& path);

} // namespace platform
