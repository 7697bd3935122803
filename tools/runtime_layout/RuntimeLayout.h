#pragma once
// Lays out the program folder from one or more source folders (the authored demo content and the
// generators' output) without ever overwriting a file the user changed there.
//
// A manifest in the program folder remembers, per file, the content as last installed and the
// source as last seen. A file is installed when it is missing in the program folder, or when its
// source changed and the installed copy is still exactly what was installed last time. A copy the
// user edited stays, whatever happens to its source. Files named ".keep" only make their folder
// exist.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace runtimelayout {

struct Options {
    std::filesystem::path dest;                 // the program folder
    std::filesystem::path manifest;             // empty: dest / ".talvenor-manifest"
    std::vector<std::filesystem::path> sources; // later folders win over earlier ones
    std::vector<std::string> exclude;           // top-level folders of a source to leave out ("sql")
};

struct Result {
    int installed = 0;                  // copied because missing in the program folder
    int updated = 0;                    // copied because the source changed
    int unchanged = 0;
    std::vector<std::string> kept;      // relative paths left alone because the user changed them
    std::vector<std::string> errors;    // one readable line per failure; other files go on
};

Result layout(const Options& options);

// 64-bit FNV-1a of a file's bytes; false when the file cannot be read.
bool hashFile(const std::filesystem::path& file, std::uint64_t& hash);

} // namespace runtimelayout
