#pragma once
// The folder where a user's own files are: where a file dialog opens that has no folder of its own
// yet. Never the program's working folder: started as an installation starts it, that is the
// program's folder, whose files (its data, settings and templates) are the program's.
#include <string>

namespace platform {

// The user's documents folder where there is one, else the home folder.
std::string Benutzerordner();

} // namespace platform
