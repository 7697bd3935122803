#include "platform/common/ReplaceFile.h"

#include "platform/common/PrivaterOrdner.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/Signalende.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <random>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::error_code lastError(std::errc fallback = std::errc::io_error)
{
    return errno ? std::error_code(errno, std::generic_category()) : std::make_error_code(fallback);
}

class ReplaceErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "platform.replace"; }
    std::string message(int e) const override
    {
        switch (static_cast<ReplaceError>(e)) {
        case ReplaceError::ReadOnlyTarget: return "Die Datei ist schreibgeschützt und wurde nicht ersetzt.";
        }
        return "Die Datei wurde nicht ersetzt.";
    }
};

// A stream buffer over a file descriptor this code opened itself: std::ofstream cannot take one.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    // The errno of the first failed write, 0 when every write went through.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (!flushBuffer()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    bool flushBuffer()
    {
        const char* p = pbase();
        while (p < pptr() && error_ == 0) {
            const ssize_t n = ::write(fd_, p, std::size_t(pptr() - p));
            if (n > 0) p += n;
            else if (n < 0 && errno != EINTR) error_ = errno;
            else if (n == 0) error_ = EIO;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

std::string randomPart()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    std::string out(10, ' ');
    for (char& c : out) c = kLetters[pick(random)];
    return out;
}

struct TempFile {
    std::filesystem::path path;
    int fd = -1;
};

// The temporary files being written now. The process's end by a signal removes them (Signalende.h),
// so a save cut short leaves nothing beside the user's file; after that, no save makes another.
// The lock keeps the list whole for the thread that removes them while a save adds or takes one.
struct OpenTemps {
    std::mutex lock;
    std::vector<TempFile> files;
    bool ending = false;
};

// Never destroyed: a signal while the process ends normally still finds it whole.
OpenTemps& openTemps()
{
    static OpenTemps* underWay = new OpenTemps;
    return *underWay;
}

// At the process's end by a signal: every save under way loses its temporary file (its rename then
// fails and the target stays as it was), and none starts.
void removeOpenTemps()
{
    OpenTemps& open = openTemps();
    const std::lock_guard<std::mutex> locked(open.lock);
    open.ending = true;
    for (const TempFile& temp : open.files) ::unlink(temp.path.c_str());
    open.files.clear();
}

// The save is over: its temporary file was renamed or removed.
void forgetTemp(const TempFile& temp)
{
    OpenTemps& open = openTemps();
    const std::lock_guard<std::mutex> locked(open.lock);
    open.files.erase(std::remove_if(open.files.begin(), open.files.end(),
                                    [&](const TempFile& f) { return f.path == temp.path; }),
                     open.files.end());
}

// The same file, by device and inode.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A temporary file is locked (flock) by its writer for as long as it is written: the lock ends
// with the writer, however it ends, and a later save takes a file nobody locks for one a writer
// left (removeStaleTemporaries). Taken right after the file is made, the lock may come late: a
// save that took the file for a leftover in between has removed it, and the name is then no
// longer this file's, so another one is made. Where the file system has no locks, the file is
// written without one; no save removes it then.
bool holdsItsName(const TempFile& temp)
{
    if (::flock(temp.fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK && errno != EINTR;
    struct stat mine {}, named {};
    return ::fstat(temp.fd, &mine) == 0 && ::lstat(temp.path.c_str(), &named) == 0 && sameFile(mine, named);
}

// Creates a new temporary file beside target under a name nobody could foresee, and notes it for
// the removal at a signal in the same step, so that no signal finds it made and not noted. O_EXCL
// and O_NOFOLLOW make the open fail on anything already there, a planted link included; another
// name is then tried.
std::error_code createTemp(const std::filesystem::path& target, TempFile& out)
{
    OpenTemps& open = openTemps();
    const std::lock_guard<std::mutex> locked(open.lock);
    if (open.ending) return std::make_error_code(std::errc::operation_canceled);
    for (int attempt = 0; attempt < 100; ++attempt) {
        out.path = temporaryPath(target);
        errno = 0;
        out.fd = ::open(out.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (out.fd >= 0 && holdsItsName(out)) {
            open.files.push_back(out);
            return {};
        }
        if (out.fd >= 0) {
            ::close(out.fd);
            continue;
        }
        if (errno != EEXIST && errno != ELOOP) return lastError();
    }
    return std::make_error_code(std::errc::file_exists);
}

// A file that is replaced keeps who may read and write it: a private file stays private. A link
// at the target is replaced, not followed, so it lends no mode; nor does a missing target.
bool keepMode(const std::filesystem::path& target, int fd)
{
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    return ::fchmod(fd, st.st_mode & 07777) == 0;
}

// The rename itself reaches the disk; a folder that refuses loses nothing.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What a test set to run before a temporary file is brought to the disk, and just before it is
// renamed. A save may run on any thread: the lock keeps the holds whole while a test sets one.
using Hold = std::function<void(const std::filesystem::path&)>;
struct SyncHold {
    std::mutex lock;
    Hold beforeSync, beforeRename;
};

SyncHold& syncHold()
{
    static SyncHold place;
    return place;
}

// Runs the hold a test set at that place, with the temporary file's name.
void runHold(Hold SyncHold::*place, const TempFile& temp)
{
    Hold hold;
    {
        const std::lock_guard<std::mutex> locked(syncHold().lock);
        hold = syncHold().*place;
    }
    if (hold) hold(temp.path);
}

void setHold(Hold SyncHold::*place, Hold hold)
{
    // Registered where a test first sets one, on its thread: the program never does.
    static const bool registered = [] {
        Programmzustand::Anmelden([] {
            const std::lock_guard<std::mutex> locked(syncHold().lock);
            syncHold().beforeSync = {};
            syncHold().beforeRename = {};
        });
        return true;
    }();
    (void)registered;
    const std::lock_guard<std::mutex> locked(syncHold().lock);
    syncHold().*place = std::move(hold);
}

// Brings the temporary file's bytes to the disk: the disk may take a good part of a second to
// confirm it.
std::error_code syncTemp(const TempFile& temp)
{
    runHold(&SyncHold::beforeSync, temp);
    return ::fsync(temp.fd) == 0 ? std::error_code() : lastError();
}

// Writes the temporary file.
std::error_code fillTemp(const TempFile& temp, const std::function<bool(std::ostream&)>& fill)
{
    FdBuffer buffer(temp.fd);
    std::ostream out(&buffer);
    errno = 0;
    const bool filled = fill(out);
    out.flush();
    if (buffer.error()) return std::error_code(buffer.error(), std::generic_category());
    if (!filled || !out) return lastError();
    return {};
}

// A writer that opens by name gets the descriptor's entry in /proc: opening it reaches the file
// this call created, never a link someone put at the temporary name since.
std::error_code fillByName(const TempFile& temp, const std::function<bool(const std::string&)>& write)
{
    errno = 0;
    if (!write("/proc/self/fd/" + std::to_string(temp.fd))) return lastError();
    return {};
}

} // namespace

const std::error_category& replaceErrorCategory()
{
    static const ReplaceErrorCategory category;
    return category;
}

std::error_code make_error_code(ReplaceError e) { return {static_cast<int>(e), replaceErrorCategory()}; }

void setSyncHold(std::function<void(const std::filesystem::path& temporary)> hold)
{
    setHold(&SyncHold::beforeSync, std::move(hold));
}

void setRenameHold(std::function<void(const std::filesystem::path& temporary)> hold)
{
    setHold(&SyncHold::beforeRename, std::move(hold));
}

// Room for the random part within the 255 bytes a file name may have.
std::string shortenedName(const std::string& name)
{
    if (name.size() <= kShortenedNameMax) return name;
    std::size_t cut = kShortenedNameMax;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut; // never inside a letter
    return name.substr(0, cut);
}

std::filesystem::path temporaryPath(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    return folder / (kTempPrefix + shortenedName(target.filename().string()) + "." + randomPart() + ".tmp");
}

namespace {

// Whether name is one temporaryPath gives for a target named targetName.
bool isTemporaryName(const std::string& name, const std::string& targetName)
{
    const std::string begin = kTempPrefix + shortenedName(targetName) + ".", end = ".tmp";
    constexpr std::size_t randomLength = 10;
    if (name.size() != begin.size() + randomLength + end.size() || name.compare(0, begin.size(), begin) != 0 ||
        name.compare(name.size() - end.size(), end.size(), end) != 0)
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(begin.size()), name.end() - std::ptrdiff_t(end.size()),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Removes the file at path where it is a regular file (never a link, folder, pipe or device) that
// nobody locks: its writer has ended. The lock is held while it goes, so no writer takes it meanwhile.
void removeIfUnlocked(const std::filesystem::path& path)
{
    struct stat named {}, opened {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && sameFile(named, opened) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(named, opened))
        ::unlink(path.c_str());
    ::close(fd);
}

} // namespace

void removeStaleTemporaries(const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isTemporaryName(it->path().filename().string(), targetName)) found.push_back(it->path());
    for (const fs::path& path : found) removeIfUnlocked(path);
}

// A file without any write permission counts as read-only even for the superuser, as a file
// with the read-only attribute does on Windows. A file on a read-only file system is not: no
// answer of the user's replaces it, and the save says that the disk is write-protected.
bool isReadOnly(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return false;
    const auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((st.permissions() & anyWrite) == fs::perms::none) return true;
    errno = 0;
    return ::access(path.c_str(), W_OK) != 0 && errno != EROFS;
}

namespace {

// Makes the temporary file, has write fill it and renames it over target.
std::error_code replaceThrough(const std::filesystem::path& target, ReadOnlyTarget readOnly,
                               const std::function<std::error_code(const TempFile&)>& write)
{
    namespace fs = std::filesystem;
    if (readOnly == ReadOnlyTarget::Refuse && isReadOnly(target)) return ReplaceError::ReadOnlyTarget;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // What the process's private folder holds goes with the process.
    const bool lasting = !istPrivaterOrdner(folder.string());
    // The handlers first: a signal once the temporary file is made finds them in place.
    beiSignalAufraeumen(removeOpenTemps);
    TempFile temp;
    if (const auto ec = createTemp(target, temp)) return ec;
    errno = 0;
    std::error_code ec = keepMode(target, temp.fd) ? write(temp) : lastError();
    // The bytes on the disk before the rename makes them the file: otherwise a crash soon after
    // may leave the new name pointing at an empty file.
    if (!ec && lasting) ec = syncTemp(temp);
    // The lock goes with the last descriptor of the file: a second one keeps it until the rename,
    // while the writer's own is closed first, for a close may report a failed write (NFS).
    const int lockHolder = ::fcntl(temp.fd, F_DUPFD_CLOEXEC, 0);
    if (::close(temp.fd) != 0 && !ec) ec = lastError();
    if (!ec) runHold(&SyncHold::beforeRename, temp);
    if (!ec) fs::rename(temp.path, target, ec);
    // Renamed or removed before it is forgotten: a signal in between finds no file at its name.
    if (ec) {
        std::error_code egal;
        fs::remove(temp.path, egal);
    }
    if (lockHolder >= 0) ::close(lockHolder);
    forgetTemp(temp);
    if (ec) return ec;
    if (lasting) syncFolder(folder);
    return {};
}

} // namespace

std::error_code replaceFile(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& fill,
                            ReadOnlyTarget readOnly)
{
    return replaceThrough(target, readOnly, [&](const TempFile& temp) { return fillTemp(temp, fill); });
}

std::error_code replaceFileByName(const std::filesystem::path& target,
                                  const std::function<bool(const std::string& name)>& write, ReadOnlyTarget readOnly)
{
    return replaceThrough(target, readOnly, [&](const TempFile& temp) { return fillByName(temp, write); });
}

std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes, ReadOnlyTarget readOnly)
{
    return replaceFile(
        target,
        [&](std::ostream& out) { return bool(out.write(bytes.data(), std::streamsize(bytes.size()))); },
        readOnly);
}

std::error_code copyFile(const std::filesystem::path& from, const std::filesystem::path& to, ReadOnlyTarget readOnly)
{
    // Opened as files from elsewhere are: a pipe or device would block the copy or never end.
    ReadResult refused;
    const int fd = openRegularFile(from, refused);
    if (fd < 0) return refused.error;
    std::error_code gelesen;
    std::error_code ec = replaceFile(
        to,
        [&](std::ostream& out) {
            std::vector<char> chunk(1 << 16);
            for (;;) {
                const ssize_t n = ::read(fd, chunk.data(), chunk.size());
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    gelesen = lastError();
                    return false;
                }
                if (n == 0) return true;
                if (!out.write(chunk.data(), n)) return false;
            }
        },
        readOnly);
    ::close(fd);
    return gelesen ? gelesen : ec;
}

bool copyStream(std::istream& in, std::ostream& out, const std::function<void(const char*, std::size_t)>& seen)
{
    std::vector<char> chunk(1 << 16);
    while (in) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        const auto n = in.gcount();
        if (n <= 0) break;
        if (seen) seen(chunk.data(), std::size_t(n));
        if (!out.write(chunk.data(), n)) return false;
    }
    return !in.bad() && out.good();
}

} // namespace platform
