#include "platform/common/PathResolver.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

// The name as text, or nothing when its bytes are not UTF-8 (a Latin-1 name copied from an old
// Windows share, say). Such bytes must not become U+FFFD: different names would then compare equal.
std::optional<QString> alsText(const std::string& name)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(name.data(), qsizetype(name.size())));
    if (utf8.hasError()) return std::nullopt;
    return text;
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    // Bytes beyond ASCII compare exactly here, so no two different names meet.
    if (a.size() == b.size() &&
        std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
            return (x < 128 ? std::tolower(x) : x) == (y < 128 ? std::tolower(y) : y);
        }))
        return true;
    // Umlauts and other non-ASCII letters: compare case-folded Unicode, where both names are text.
    const auto textA = alsText(a), textB = alsText(b);
    return textA && textB && textA->compare(*textB, Qt::CaseInsensitive) == 0;
}

// The entry of folder whose name matches name without regard to case, or "" when none.
std::string findEntry(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return {};
    std::string best;
    for (const auto& entry : it) {
        std::string candidate = entry.path().filename().string();
        if (sameIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    return best;
}

// Resolves the "/"-separated components of rest one by one below current (see resolvePath).
std::string resolveFrom(fs::path current, const std::string& rest)
{
    std::error_code ec;
    bool lost = false; // once a component is missing, the rest cannot exist either
    size_t pos = 0;
    while (pos <= rest.size()) {
        size_t next = rest.find('/', pos);
        if (next == std::string::npos) next = rest.size();
        std::string part = rest.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty()) continue;
        if (!lost && part != "." && part != ".." && !fs::exists(current / part, ec)) {
            std::string found = findEntry(current, part);
            if (!found.empty())
                part = found;
            else
                lost = true;
        }
        current /= part;
    }
    std::string result = current.string();
    if (!rest.empty() && rest.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
    return result;
}

} // namespace

std::string resolvePath(const std::string& input)
{
    std::string path = input;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) return path;
    std::error_code ec;
    if (fs::exists(fs::path(path), ec)) return path;
    const bool absolute = path.front() == '/';
    return resolveFrom(absolute ? fs::path("/") : fs::path(), absolute ? path.substr(1) : path);
}

std::string zumOeffnen(const std::string& path, Namensherkunft herkunft)
{
    if (herkunft == Namensherkunft::Gewaehlt) return path;
    std::error_code ec;
    if (herkunft == Namensherkunft::GewaehltGespeichert && fs::exists(fs::path(path), ec)) return path;
    return resolvePath(path);
}

std::string resolveBelow(const std::string& folder, const std::string& relative)
{
    std::string rest = relative;
    std::replace(rest.begin(), rest.end(), '\\', '/');
    std::error_code ec;
    if (folder.empty()) return resolvePath(rest);
    if (fs::exists(fs::path(folder) / rest, ec)) return (fs::path(folder) / rest).string();
    return resolveFrom(fs::path(folder), rest);
}

bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool liegtUnter(const std::filesystem::path& pfad, const std::filesystem::path& ordner)
{
    if (ordner.empty()) return false;
    // A trailing slash adds an empty name that the path need not have.
    const std::filesystem::path o = ordner.has_filename() ? ordner : ordner.parent_path();
    auto [ende, rest] = std::mismatch(o.begin(), o.end(), pfad.begin(), pfad.end());
    return ende == o.end() && rest != pfad.end() && !rest->empty();
}

} // namespace platform
