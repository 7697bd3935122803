#include "platform/common/ReadRegularFile.h"

#include "platform/common/ErrorText.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

class ReadErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "platform.read"; }
    std::string message(int e) const override
    {
        switch (static_cast<ReadError>(e)) {
        case ReadError::NotRegular: return "Die Datei ist keine gewöhnliche Datei.";
        case ReadError::TooLarge: return "Die Datei ist zu groß.";
        }
        return "Die Datei wurde nicht gelesen.";
    }
};

// What a file that is no regular file is, in words ("eine benannte Pipe (FIFO)").
std::string whatItIs(mode_t mode)
{
    if (S_ISDIR(mode)) return "ein Ordner";
    if (S_ISFIFO(mode)) return "eine benannte Pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "eine Gerätedatei";
    if (S_ISSOCK(mode)) return "ein Socket";
    return "eine besondere Datei";
}

std::string sizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t mb = 1024 * 1024;
    if (bytes >= mb) return std::to_string(bytes / mb) + " MB";
    if (bytes >= 1024) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " Byte";
}

std::string quoted(const std::filesystem::path& path) { return "„" + path.string() + "“"; }

ReadResult failed(std::error_code ec, std::string reason, std::string message)
{
    ReadResult r;
    r.error = ec;
    r.reason = std::move(reason);
    r.message = std::move(message);
    return r;
}

ReadResult systemFailure(const std::filesystem::path& path, int e)
{
    const std::error_code ec(e ? e : EIO, std::generic_category());
    return failed(ec, errorText(ec), "Die Datei " + quoted(path) + " kann nicht gelesen werden: " + errorText(ec));
}

ReadResult notRegular(const std::filesystem::path& path, mode_t mode)
{
    const std::string art = whatItIs(mode) + " und keine gewöhnliche Datei";
    return failed(ReadError::NotRegular, "Sie ist " + art + ".", "Die Datei " + quoted(path) + " ist " + art + "; sie wird nicht gelesen.");
}

// Why the open of path failed: what the name leads to when that is no regular file (a socket
// cannot be opened at all, the system only says "no such device"), else the system's reason.
ReadResult openFailure(const std::filesystem::path& path, int e)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notRegular(path, st.st_mode);
    return systemFailure(path, e);
}

// Closes the descriptor when the read ends, however it ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

const std::error_category& readErrorCategory()
{
    static const ReadErrorCategory category;
    return category;
}

std::error_code make_error_code(ReadError e) { return {static_cast<int>(e), readErrorCategory()}; }

namespace {

// Opens and checks the file; st holds what the check found, for the reader's size bound.
int openChecked(const std::filesystem::path& path, ReadResult& refused, struct stat& st)
{
    // O_NONBLOCK: a pipe opens at once instead of waiting for a writer; the check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refused = openFailure(path, errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) refused = systemFailure(path, errno);
    else if (!S_ISREG(st.st_mode)) refused = notRegular(path, st.st_mode);
    else return fd;
    ::close(fd);
    return -1;
}

} // namespace

int openRegularFile(const std::filesystem::path& path, ReadResult& refused)
{
    struct stat st {};
    return openChecked(path, refused, st);
}

namespace {

// Reads the open, checked file (st: what its check found) within the bound into bytes (a
// std::string, a byte vector or a QByteArray).
template <class Bytes>
ReadResult readChecked(int fd, const struct stat& st, const std::filesystem::path& path, std::uintmax_t maxBytes,
                       BeyondBound beyond, Bytes& bytes)
{
    const auto size = std::uintmax_t(st.st_size > 0 ? st.st_size : 0);
    const auto tooLarge = [&] {
        bytes.clear();
        const std::string bound = "größer als " + sizeText(maxBytes);
        return failed(ReadError::TooLarge, "Sie ist " + bound + ".",
                      "Die Datei " + quoted(path) + " ist " + bound + " und wird nicht gelesen.");
    };
    if (size > maxBytes && beyond == BeyondBound::Refuse) return tooLarge();

    // One byte beyond the bound tells a file that has grown since fstat.
    const std::uintmax_t want = beyond == BeyondBound::Cut ? maxBytes : maxBytes + 1;
    // Made at the file's size at once: a QByteArray that resize grows would take the next power
    // of two.
    const auto first = std::size_t(std::min(want, size + 1));
    bytes.reserve(first);
    bytes.resize(first);
    std::size_t got = 0;
    while (got < want) {
        const auto have = std::size_t(bytes.size());
        if (got == have) bytes.resize(std::size_t(std::min<std::uintmax_t>(want, have * 2 + 4096)));
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size()) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return systemFailure(path, errno);
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got > maxBytes) return tooLarge();
    bytes.resize(got);
    return {};
}

template <class Bytes>
ReadResult readFile(const std::filesystem::path& path, std::uintmax_t maxBytes, BeyondBound beyond, Bytes& bytes)
{
    ReadResult r;
    struct stat st {};
    const Descriptor file{openChecked(path, r, st)};
    if (file.fd < 0) return r;
    return readChecked(file.fd, st, path, maxBytes, beyond, bytes);
}

} // namespace

ReadResult readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes, BeyondBound beyond)
{
    std::string bytes;
    ReadResult r = readFile(path, maxBytes, beyond, bytes);
    r.bytes = std::move(bytes);
    return r;
}

ReadResult readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::vector<unsigned char>& bytes)
{
    return readFile(path, maxBytes, BeyondBound::Refuse, bytes);
}

namespace {

template <class Bytes>
ReadResult readOpen(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes, BeyondBound beyond, Bytes& bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return systemFailure(path, errno);
    return readChecked(fd, st, path, maxBytes, beyond, bytes);
}

} // namespace

ReadResult readOpenFile(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes, BeyondBound beyond)
{
    std::string bytes;
    ReadResult r = readOpen(fd, path, maxBytes, beyond, bytes);
    r.bytes = std::move(bytes);
    return r;
}

ReadResult readOpenFile(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes, QByteArray& bytes)
{
    return readOpen(fd, path, maxBytes, BeyondBound::Refuse, bytes);
}

std::filesystem::path openFilePath(int fd)
{
    std::error_code ec;
    std::filesystem::path echt = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (ec || !echt.is_absolute()) return {};
    // The system names a file removed since it was opened "… (deleted)", a name that may well
    // exist: the place counts only where that name still leads to the open file itself.
    struct stat offen {}, dort {};
    if (::fstat(fd, &offen) != 0 || ::stat(echt.c_str(), &dort) != 0 || offen.st_dev != dort.st_dev ||
        offen.st_ino != dort.st_ino)
        return {};
    return echt;
}

} // namespace platform
