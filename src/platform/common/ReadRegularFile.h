#pragma once
// The one way the program reads a file it did not make itself (templates, layouts and their
// pictures, settings, catalogues, rich text, object files): a name from a file or typed by the
// user may name a pipe, which would block the program in open() for good, or a device such as
// /dev/zero, which never ends and whose size reads 0.
//
// The file is opened without waiting for a writer, the open file itself is checked (a regular
// file, not larger than the bound for its kind) and what was checked is read: the name is never
// opened a second time, so nothing swapped in between is read instead.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class QByteArray;

namespace platform {

// Why a file was not read, beside the system's error numbers.
enum class ReadError {
    NotRegular = 1, // a folder, pipe, device or socket
    TooLarge,       // larger than the bound for its kind
};
const std::error_category& readErrorCategory();
std::error_code make_error_code(ReadError e);

// What happens to a file larger than the bound: refused, or only its beginning read (a header).
enum class BeyondBound { Refuse, Cut };

struct ReadResult {
    std::string bytes;
    std::error_code error; // empty when the file was read
    // In German, naming the file and what went wrong ("Die Datei „/tmp/x“ ist eine benannte
    // Pipe (FIFO) und keine gewöhnliche Datei; sie wird nicht gelesen."); empty on success.
    std::string message;
    // The same without the file's name, for messages that name it themselves.
    std::string reason;
    explicit operator bool() const { return !error; }
    bool missing() const { return error == std::errc::no_such_file_or_directory; }
};

// Reads the regular file at path, at most maxBytes of it.
ReadResult readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                           BeyondBound beyond = BeyondBound::Refuse);

// The same into bytes, for a reader that hands them on without a copy (an object file's binary
// chunk becomes the loader's buffer); the result holds no bytes.
ReadResult readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::vector<unsigned char>& bytes);

// Opens the regular file at path for reading as readRegularFile does: without waiting for a
// writer, the open file checked. Returns the descriptor (the caller closes it), or -1 and the
// failure in refused.
int openRegularFile(const std::filesystem::path& path, ReadResult& refused);

// Reads the file open at fd (from openRegularFile; the caller closes it) as readRegularFile does;
// path names it in the messages.
ReadResult readOpenFile(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes,
                        BeyondBound beyond = BeyondBound::Refuse);
// The same into a byte array that a document keeps as it was read (a print's pictures, megabytes
// each, that no copy would touch again in fresh memory); a capacity bytes has already serves where
// it is enough. The result holds no bytes.
ReadResult readOpenFile(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes, QByteArray& bytes);

// Where the file open at fd lies, links and ".." resolved: the file that is read, whatever its
// name leads to now; empty when the system cannot say or the file no longer lies anywhere (removed).
std::filesystem::path openFilePath(int fd);

// Bounds for the kinds of file the program reads: larger than any such file the program makes
// by far, small enough to be held in memory.
inline constexpr std::uintmax_t kMaxSettingsBytes = 16u * 1024 * 1024;   // settings, catalogues, profile files
inline constexpr std::uintmax_t kMaxRichTextBytes = 16u * 1024 * 1024;   // *.rtf
inline constexpr std::uintmax_t kMaxObjectBytes = 512u * 1024 * 1024;    // object files (GLB)
inline constexpr std::uintmax_t kMaxPictureBytes = 64u * 1024 * 1024;    // pictures and textures

} // namespace platform

template <>
struct std::is_error_code_enum<platform::ReadError> : std::true_type {};
