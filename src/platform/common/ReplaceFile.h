#pragma once
// The one way a file is written by code that does not go through Qt's QSaveFile: into a
// temporary file beside the target, flushed to the disk, then renamed over the target. An
// interrupted write or a full disk leaves the old file as it was, never a half-written one.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <system_error>

namespace platform {

// Temporary files begin with this; a folder walk passes them over.
inline constexpr const char* kTempPrefix = ".~";

// Replaces target with what fill writes to the stream it is given (fill returns false to give
// up). Returns the reason of a failure (empty on success); the temporary file is then gone and
// target unchanged.
std::error_code replaceFile(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& fill);

// Copies the bytes of the regular file from over to in the same way; the copy gets the
// permissions a new file gets.
std::error_code copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies the rest of in to out in chunks, handing each to seen first; false when a read or
// write failed.
bool copyStream(std::istream& in, std::ostream& out,
                const std::function<void(const char*, std::size_t)>& seen = {});

} // namespace platform
