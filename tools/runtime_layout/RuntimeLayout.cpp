#include "RuntimeLayout.h"

#include "platform/common/ReplaceFile.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace runtimelayout {
namespace {

const char* const kManifestHeader = "talvenor-manifest 1";
const char* const kKeepMarker = ".keep";
using platform::kTempPrefix;

// What the manifest remembers of one file of the program folder.
struct Entry {
    bool ours = false;           // installed holds the hash of what we wrote there
    std::uint64_t installed = 0;
    std::uint64_t srcHash = 0;   // the source as last seen
    std::uintmax_t srcSize = 0;
    std::int64_t srcTime = 0;
};

using Manifest = std::map<std::string, Entry>;

constexpr std::uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

void fnvUpdate(std::uint64_t& h, const char* data, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= kFnvPrime;
    }
}

// The hash of the rest of the stream; false when it could not be read.
bool hashStream(std::istream& in, std::uint64_t& hash)
{
    hash = kFnvOffset;
    char buf[1 << 16];
    while (in) {
        in.read(buf, sizeof buf);
        const std::streamsize n = in.gcount();
        if (n <= 0) break;
        fnvUpdate(hash, buf, static_cast<std::size_t>(n));
    }
    return !in.bad();
}

std::string hex(std::uint64_t v)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

bool parseHex(const std::string& s, std::uint64_t& v)
{
    if (s.empty() || s.size() > 16) return false;
    v = 0;
    for (char c : s) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<std::uint64_t>(d);
    }
    return true;
}

// One line: installed-hash or "-", source hash, source size, source time, relative path.
bool parseLine(const std::string& line, std::string& rel, Entry& e)
{
    std::vector<std::string> f;
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) return false;
        f.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    rel = line.substr(start);
    if (rel.empty()) return false;
    e.ours = f[0] != "-";
    if (e.ours && !parseHex(f[0], e.installed)) return false;
    if (!parseHex(f[1], e.srcHash)) return false;
    try {
        std::size_t used = 0;
        e.srcSize = std::stoull(f[2], &used);
        if (used != f[2].size()) return false;
        e.srcTime = std::stoll(f[3], &used);
        if (used != f[3].size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// A missing or damaged manifest only costs hashing: unknown lines are dropped, and a file with
// no entry is compared by content before anything is written over it.
Manifest readManifest(const fs::path& file)
{
    Manifest m;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kManifestHeader) return m;
    while (std::getline(in, line)) {
        std::string rel;
        Entry e;
        if (parseLine(line, rel, e)) m[rel] = e;
    }
    return m;
}

bool writeManifest(const fs::path& file, const Manifest& m, std::string& error)
{
    const std::error_code ec = platform::replaceFile(file, [&](std::ostream& out) {
        out << kManifestHeader << '\n';
        for (const auto& [rel, e] : m)
            out << (e.ours ? hex(e.installed) : std::string("-")) << '\t' << hex(e.srcHash) << '\t'
                << e.srcSize << '\t' << e.srcTime << '\t' << rel << '\n';
        return static_cast<bool>(out);
    });
    if (ec) error = "Manifest kann nicht geschrieben werden: " + file.string() + " (" + ec.message() + ")";
    return !ec;
}

// Copies through a temporary file beside the target, so an interrupted build never leaves a
// half-written file in the program folder; returns the hash of the bytes written.
bool copyFile(const fs::path& from, const fs::path& to, std::uint64_t& hash, std::string& error)
{
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        error = "Quelle nicht lesbar: " + from.string();
        return false;
    }
    hash = kFnvOffset;
    ec = platform::replaceFile(to, [&](std::ostream& out) {
        return platform::copyStream(in, out, [&](const char* p, std::size_t n) { fnvUpdate(hash, p, n); });
    });
    if (ec) error = "Kopieren fehlgeschlagen: " + from.string() + " -> " + to.string() + " (" + ec.message() + ")";
    return !ec;
}

bool excluded(const fs::path& rel, const std::vector<std::string>& exclude)
{
    const std::string top = rel.begin()->string();
    for (const auto& x : exclude)
        if (top == x) return true;
    return false;
}

struct Sources {
    std::map<std::string, fs::path> files; // relative path -> source file
    std::vector<std::string> folders;
};

// Gathers the files of every source folder; a later source replaces a file of an earlier one.
Sources collect(const Options& o, Result& r)
{
    Sources s;
    for (const auto& root : o.sources) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue; // a generator that wrote nothing yet
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            fs::path rel = it->path().lexically_relative(root);
            if (excluded(rel, o.exclude)) {
                if (it->is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            const std::string name = it->path().filename().string();
            if (name.rfind(kTempPrefix, 0) == 0) continue;
            if (it->is_directory(ec)) {
                s.folders.push_back(rel.generic_string());
            } else if (name == kKeepMarker) {
                continue;
            } else if (it->is_regular_file(ec)) {
                std::string key = rel.generic_string();
                if (key.find('\n') != std::string::npos || key.find('\t') != std::string::npos) {
                    r.errors.push_back("Dateiname mit Steuerzeichen übergangen: " + it->path().string());
                    continue;
                }
                s.files[key] = it->path();
            }
        }
        if (ec) r.errors.push_back("Ordner nicht lesbar: " + root.string() + " (" + ec.message() + ")");
    }
    return s;
}

struct SourceStat {
    std::uintmax_t size = 0;
    std::int64_t time = 0;
};

bool statSource(const fs::path& p, SourceStat& st)
{
    std::error_code ec;
    st.size = fs::file_size(p, ec);
    if (ec) return false;
    auto t = fs::last_write_time(p, ec);
    if (ec) return false;
    st.time = static_cast<std::int64_t>(t.time_since_epoch().count());
    return true;
}

// Brings one file of the program folder up to date under the no-overwrite rule.
void placeFile(const std::string& rel, const fs::path& src, const fs::path& dst, Manifest& m,
               Result& r, bool& dirty)
{
    SourceStat st;
    if (!statSource(src, st)) {
        r.errors.push_back("Quelle nicht lesbar: " + src.string());
        return;
    }
    std::error_code ec;
    auto found = m.find(rel);
    const fs::file_status dstStatus = fs::status(dst, ec);
    if (fs::exists(dstStatus) && !fs::is_regular_file(dstStatus)) {
        r.errors.push_back("Im Programmordner steht keine Datei, sondern ein Ordner: " + dst.string());
        return;
    }
    std::string error;
    std::uint64_t h = 0;
    if (!fs::exists(dstStatus)) {
        if (!copyFile(src, dst, h, error)) {
            r.errors.push_back(error);
            return;
        }
        m[rel] = Entry{true, h, h, st.size, st.time};
        dirty = true;
        ++r.installed;
        return;
    }
    if (found != m.end() && found->second.srcSize == st.size && found->second.srcTime == st.time) {
        ++r.unchanged; // source untouched since last time: nothing to do, whatever the user did
        return;
    }
    std::uint64_t srcHash = 0, dstHash = 0;
    if (!hashFile(src, srcHash)) {
        r.errors.push_back("Quelle nicht lesbar: " + src.string());
        return;
    }
    Entry e = found != m.end() ? found->second : Entry{};
    dirty = true;
    if (found != m.end() && srcHash == e.srcHash) {
        m[rel] = Entry{e.ours, e.installed, srcHash, st.size, st.time}; // only touched
        ++r.unchanged;
        return;
    }
    if (!hashFile(dst, dstHash)) {
        r.errors.push_back("Datei im Programmordner nicht lesbar: " + dst.string());
        return;
    }
    if (dstHash == srcHash) {
        m[rel] = Entry{true, srcHash, srcHash, st.size, st.time};
        ++r.unchanged;
    } else if ((e.ours && dstHash == e.installed) || (found != m.end() && dstHash == e.srcHash)) {
        // Still what we installed, or a shipped version the user put back: follow the source.
        if (!copyFile(src, dst, h, error)) {
            r.errors.push_back(error);
            return;
        }
        m[rel] = Entry{true, h, h, st.size, st.time};
        ++r.updated;
    } else {
        // The user's copy: remember the source as seen so later builds do not ask again.
        m[rel] = Entry{e.ours, e.installed, srcHash, st.size, st.time};
        r.kept.push_back(rel);
    }
}

} // namespace

bool hashFile(const fs::path& file, std::uint64_t& hash)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    return hashStream(in, hash);
}

Result layout(const Options& o)
{
    Result r;
    std::error_code ec;
    fs::create_directories(o.dest, ec);
    if (ec || !fs::is_directory(o.dest)) {
        r.errors.push_back("Programmordner kann nicht angelegt werden: " + o.dest.string());
        return r;
    }
    const fs::path manifestFile = o.manifest.empty() ? o.dest / ".talvenor-manifest" : o.manifest;
    Manifest m = readManifest(manifestFile);
    Sources s = collect(o, r);
    for (const auto& folder : s.folders) {
        fs::create_directories(o.dest / folder, ec);
        if (ec) r.errors.push_back("Ordner kann nicht angelegt werden: " + (o.dest / folder).string());
    }
    bool dirty = false;
    for (const auto& [rel, src] : s.files) placeFile(rel, src, o.dest / rel, m, r, dirty);
    std::string error;
    if (dirty && !writeManifest(manifestFile, m, error)) r.errors.push_back(error);
    return r;
}

} // namespace runtimelayout
