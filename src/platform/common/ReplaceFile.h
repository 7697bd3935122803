#pragma once
// The one way the program writes a file: into a temporary file beside the target, flushed to the disk, then renamed over the target. An
// interrupted write or a full disk leaves the old file as it was, never a half-written one; the
// process's end by SIGTERM, SIGHUP or SIGINT during the write removes the temporary file too
// (Signalende.h), so nothing is left beside the target. A file in the process's private folder
// (PrivaterOrdner.h) goes with the process and need not outlast a crash: it is renamed into place
// the same way, but its bytes are not waited onto the disk (which takes a good part of a second
// while the disk is busy, and a print writes its pictures there on the window's thread).
//
// The temporary file gets a fresh random name and is created by this call alone (never opened
// when something, a symbolic link say, is already there), so nobody can make the write land in
// another file. Its writer locks it until the rename, so that a later save can tell a file that
// a crashed writer left from one written now (removeStaleTemporaries). A read-only target is not
// replaced unless the caller says the user agreed.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Temporary files begin with this; a folder walk passes them over.
inline constexpr const char* kTempPrefix = ".~";

// Failures of our own, beside the system's error numbers.
enum class ReplaceError {
    ReadOnlyTarget = 1, // the target is write-protected and the caller did not allow replacing it
};
const std::error_category& replaceErrorCategory();
std::error_code make_error_code(ReplaceError e);

// What happens to a target that is write-protected (no write permission for anybody, or none
// for this user): refused with ReplaceError::ReadOnlyTarget, or replaced because the user agreed.
enum class ReadOnlyTarget { Refuse, Replace };

// True when path is a file nobody may write, or this user may not: a save must ask before it
// replaces it. False for a missing file.
bool isReadOnly(const std::filesystem::path& path);

// The longest a name shortenedName gives: what a file name may have (255 bytes) leaves 55 bytes
// for what a name made from it puts before and after.
inline constexpr std::size_t kShortenedNameMax = 200;
// name cut to kShortenedNameMax bytes where it is longer (a letter such as "ä" takes two), never
// inside a letter: the part of a file's name that a name made from it beside the file keeps.
std::string shortenedName(const std::string& name);

// A fresh name for a temporary file beside target that nobody can foresee (".~<name>.<random>.tmp"),
// for writers that make the file themselves and refuse to overwrite one that is there.
std::filesystem::path temporaryPath(const std::filesystem::path& target);

// Removes the temporary files of target (the names temporaryPath gives it) that a save left
// behind: a process ended by a crash or SIGKILL before its rename leaves a whole file there for
// good. Only regular files that no writer locks go; a save under way locks its own until it is
// renamed, and a file the system cannot lock, or this user may not write, stays.
void removeStaleTemporaries(const std::filesystem::path& target);

// Replaces target with what fill writes to the stream it is given (fill returns false to give
// up). Returns the reason of a failure (empty on success); the temporary file is then gone and
// target unchanged.
std::error_code replaceFile(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& fill,
                            ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

// The same with the whole content at hand.
std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes,
                            ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

// The same for a writer that opens the file itself by its name (a printer, say): write gets a
// name that leads to the temporary file this call made, and returns false to give up. The name
// reaches that very file even if something else is put at the temporary name meanwhile.
std::error_code replaceFileByName(const std::filesystem::path& target,
                                  const std::function<bool(const std::string& name)>& write,
                                  ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

// For tests: hold runs where a save brings its temporary file's bytes to the disk (before its
// fsync; never for a file in the private folder), on the thread that saves, with the temporary
// file's name; an empty one holds nothing.
// The program's reset takes it away.
void setSyncHold(std::function<void(const std::filesystem::path& temporary)> hold);
// The same just before the temporary file is renamed over the target, once its bytes are written
// and its writer's descriptor is closed.
void setRenameHold(std::function<void(const std::filesystem::path& temporary)> hold);

// Copies the bytes of the regular file from over to in the same way; a new copy gets the
// permissions a new file gets, never those of from. A pipe, device or folder at from is refused
// (ReadError::NotRegular) without waiting.
std::error_code copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

// Copies the rest of in to out in chunks, handing each to seen first; false when a read or
// write failed.
bool copyStream(std::istream& in, std::ostream& out,
                const std::function<void(const char*, std::size_t)>& seen = {});

} // namespace platform

template <>
struct std::is_error_code_enum<platform::ReplaceError> : std::true_type {};
