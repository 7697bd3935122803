#include "platform/common/ReplaceFile.h"

#include <cerrno>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

std::error_code lastError(std::errc fallback = std::errc::io_error)
{
    return errno ? std::error_code(errno, std::generic_category()) : std::make_error_code(fallback);
}

// The bytes reach the disk before the rename makes them the file: otherwise a crash soon after
// may leave the new name pointing at an empty file.
std::error_code syncToDisk(const std::filesystem::path& file, int flags = O_RDONLY)
{
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return lastError();
    const bool ok = ::fsync(fd) == 0;
    std::error_code ec = ok ? std::error_code() : lastError();
    ::close(fd);
    return ec;
}

} // namespace

std::error_code replaceFile(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& fill)
{
    namespace fs = std::filesystem;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path temp = folder / (kTempPrefix + target.filename().string() + ".tmp");
    std::error_code ec;
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return lastError();
        const bool filled = fill(out);
        out.flush();
        if (!filled || !out) ec = lastError();
    }
    if (!ec) ec = syncToDisk(temp);
    if (!ec) fs::rename(temp, target, ec);
    if (ec) {
        std::error_code egal;
        fs::remove(temp, egal);
        return ec;
    }
    syncToDisk(folder, O_RDONLY | O_DIRECTORY); // the rename itself; a folder that refuses loses nothing
    return {};
}

std::error_code copyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A pipe or device would block the copy or never end.
    std::error_code art;
    const auto status = std::filesystem::status(from, art);
    if (art) return art;
    if (!std::filesystem::is_regular_file(status)) return std::make_error_code(std::errc::invalid_argument);
    errno = 0;
    std::ifstream in(from, std::ios::binary);
    if (!in) return lastError();
    std::error_code gelesen;
    std::error_code ec = replaceFile(to, [&](std::ostream& out) {
        if (copyStream(in, out)) return true;
        if (in.bad()) gelesen = lastError();
        return false;
    });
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
