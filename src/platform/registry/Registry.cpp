/*
 * Keeps registry-style keys and values in an INI file under the user's config folder. Each key is
 * a section named by its hive and normalized path, and each value name is quoted with '=' escaped.
 * Values are stored as a quoted string, as "dword:" with eight hex digits, or as "hex(type):" with
 * comma-separated bytes, and are read back by prefix. Every read and write goes through
 * orderedStorePath, so it sees the writes queued by writeValueBeside; writeValueBeside itself only
 * queues its write. Key lookups compare case-folded section names.
 */
#include "platform/registry/Registry.h"

#include "platform/common/Nebenherschreiber.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace platform::registry {
namespace {

std::string hiveName(Hive hive)
{
    // Any hive other than LocalMachine maps to the current user's section.
    return hive == Hive::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// "SOFTWARE\\Talvenor\" → "SOFTWARE\Talvenor"
std::string normalizedPath(const std::string& keyPath)
{
    std::string out;
    for (char c : keyPath) {
        // Drops leading backslashes and collapses runs, so "\A\\B\" becomes "A\B".
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

std::string sectionOf(Hive hive, const std::string& keyPath)
{
    const std::string path = normalizedPath(keyPath);
    // An empty path names the hive's own section.
    return path.empty() ? hiveName(hive) : hiveName(hive) + "\\" + path;
}

// Folding goes through QString, so letters beyond ASCII also compare without case.
std::string folded(const std::string& s) { return QString::fromStdString(s).toCaseFolded().toStdString(); }

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

std::string quoted(const std::string& text, bool escapeEquals)
{
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Backslash and quote take a backslash; control bytes, DEL and, for value names, '='
        // become \xHH, so a stored name holds no raw '='.
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F || (escapeEquals && c == '=')) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text between the quotes with its escapes undone; text without quotes as it stands.
std::string unquoted(const std::string& text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return text;
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        // A backslash just before the closing quote is kept as it stands.
        if (text[i] != '\\' || i + 2 >= text.size()) {
            out += text[i];
        } else if (text[i + 1] == 'x' && i + 4 < text.size() && hexDigit(text[i + 2]) >= 0 &&
                   hexDigit(text[i + 3]) >= 0) {
            // The two hex digits give one byte; i += 3 plus the loop's ++i steps past all four
            // characters.
            out += char(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            // Any other escaped character stands for itself: \" gives ", and an \x without two hex
            // digits gives x.
            out += text[++i];
        }
    }
    return out;
}

std::string hexBytes(const std::string& data)
{
    std::string out;
    for (unsigned char b : data) {
        char hex[4];
        // Lowercase and comma-separated: the bytes 1 and 255 give "01,ff".
        std::snprintf(hex, sizeof hex, out.empty() ? "%02x" : ",%02x", b);
        out += hex;
    }
    return out;
}

std::optional<std::string> bytesOfHex(const std::string& text)
{
    std::string out;
    int pending = -1;
    for (char c : text) {
        // Commas and spaces are skipped anywhere, so digits pair across them: "0,1" reads as the
        // single byte 0x01.
        if (c == ',' || c == ' ') continue;
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        if (pending < 0) {
            pending = d;
        } else {
            out += char(pending * 16 + d);
            pending = -1;
        }
    }
    // An odd number of digits fails.
    if (pending >= 0) return std::nullopt;
    return out;
}

std::optional<unsigned long> dwordOf(const std::string& text, int base)
{
    // Signs and spaces are rejected because strtoull would take a leading minus and wrap it; 10
    // characters fit any 32-bit value in decimal.
    if (text.empty() || text.size() > 10 || text.find_first_of("+- ") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, base);
    // The whole text must be consumed, and the value must fit 32 bits.
    if (*end != '\0' || n > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<unsigned long>(n);
}

std::optional<std::string> encoded(const Value& value)
{
    switch (value.type) {
    case ValueType::String:
        return quoted(value.data, false);
    case ValueType::DWord: {
        // DWord data is held as decimal text and stored as eight hex digits: "255" becomes
        // "dword:000000ff". Non-decimal data makes the encoding fail.
        const auto n = dwordOf(value.data, 10);
        if (!n) return std::nullopt;
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08lx", *n);
        return std::string(text);
    }
    default: {
        char prefix[24];
        // The numeric type goes in hex: a type numbered 3 gives "hex(3):".
        std::snprintf(prefix, sizeof prefix, "hex(%x):", unsigned(value.type));
        return prefix + hexBytes(value.data);
    }
    }
}

// A stored line back into a value; a line that fits no form reads as a string.
Value decoded(const std::string& text)
{
    // A dword whose number doesn't parse falls through and ends up read as a string.
    if (text.rfind("dword:", 0) == 0)
        if (const auto n = dwordOf(text.substr(6), 16)) return {ValueType::DWord, std::to_string(*n)};
    if (text.rfind("hex", 0) == 0) {
        int type = int(ValueType::Binary);
        size_t colon = text.find(':');
        // "hex(" takes its type from the hex number up to ')'; a missing ')' makes the line a
        // string. A plain "hex:" keeps Binary.
        if (colon != std::string::npos && text.compare(3, 1, "(") == 0) {
            char* end = nullptr;
            type = int(std::strtol(text.c_str() + 4, &end, 16));
            if (*end != ')') colon = std::string::npos;
        }
        if (colon != std::string::npos)
            if (const auto bytes = bytesOfHex(text.substr(colon + 1)))
                return {static_cast<ValueType>(type), *bytes};
    }
    return {ValueType::String, unquoted(text)};
}

// The store as the writes given beside the caller left it: they land before anything else reads
// or writes it.
std::string orderedStorePath()
{
    nebenherAbwarten();
    return storePath();
}

bool storeFolderReady()
{
    std::error_code ec;
    // Only the folder is made; any error makes callers report access denied or a failed write.
    std::filesystem::create_directories(std::filesystem::path(storePath()).parent_path(), ec);
    return !ec;
}

} // namespace

std::string storePath()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    const std::string base =
        xdg && *xdg == '/' ? std::string(xdg) : QDir::homePath().toStdString() + "/.config";
    // With XDG_CONFIG_HOME unset and the home folder /home/u, the store is
    // /home/u/.config/Talvenor/registry.ini.
    return base + "/Talvenor/registry.ini";
}

bool keyExists(Hive hive, const std::string& keyPath)
{
    const std::string key = folded(sectionOf(hive, keyPath));
    for (const auto& name : ini::sectionNames(orderedStorePath())) {
        const std::string section = folded(normalizedPath(name));
        // A subkey's section makes its parent exist too; the appended backslash lets "A" match
        // "A\B" but not "AB".
        if (section == key || section.rfind(key + "\\", 0) == 0) return true;
    }
    return false;
}

long openKey(Hive hive, const std::string& keyPath)
{
    const std::string store = orderedStorePath();
    std::error_code ec;
    // An existing but unreadable store is denied; a missing one goes on to the lookup.
    if (std::filesystem::exists(store, ec) && ::access(store.c_str(), R_OK) != 0) return kAccessDenied;
    return keyExists(hive, keyPath) ? kSuccess : kFileNotFound;
}

long createKey(Hive hive, const std::string& keyPath)
{
    // The hive root can't be created, and a line break would break the section line.
    if (normalizedPath(keyPath).empty() || hasLineBreak(keyPath)) return kInvalidParameter;
    if (!storeFolderReady()) return kAccessDenied;
    return ini::ensureSection(orderedStorePath(), sectionOf(hive, keyPath)) ? kSuccess : kAccessDenied;
}

std::optional<Value> readValue(Hive hive, const std::string& keyPath, const std::string& name)
{
    // The name is quoted as on write, so the lookup finds it.
    const auto text = ini::readValue(orderedStorePath(), sectionOf(hive, keyPath), quoted(name, true));
    if (!text) return std::nullopt;
    return decoded(*text);
}

bool writeValue(Hive hive, const std::string& keyPath, const std::string& name, const Value& value)
{
    const auto text = encoded(value);
    if (!text || !storeFolderReady()) return false;
    return ini::writeValue(orderedStorePath(), sectionOf(hive, keyPath), quoted(name, true), *text);
}

void writeValueBeside(Hive hive, const std::string& keyPath, const std::string& name, const Value& value)
{
    // The store's place as the caller sees it now.
    const std::string store = storePath();
    // The lambda holds copies of every argument, so it can run after the caller returns; nothing
    // reports a failed write.
    nebenherSchreiben([=] {
        const auto text = encoded(value);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(store).parent_path(), ec);
        if (text && !ec) ini::writeValue(store, sectionOf(hive, keyPath), quoted(name, true), *text);
    });
}

} // namespace platform::registry
