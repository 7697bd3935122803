#include "platform/ini/IniFile.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"
#include "platform/ini/Windows1252.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace platform::ini {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x80; });
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// A name as it is compared: case-folded UTF-8. ASCII and the Latin-1 letters (umlauts) are
// folded here; a name with anything beyond them goes through Qt's folding as a whole.
std::string folded(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += asciiLower(char(c));
        } else if (c == 0xC3 && i + 1 < s.size()) {
            auto d = static_cast<unsigned char>(s[++i]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d += 0x20; // "À" to "Þ", not "×"
            out += char(c);
            out += char(d);
        } else {
            return QString::fromUtf8(s.data(), qsizetype(s.size())).toCaseFolded().toStdString();
        }
    }
    return out;
}

// Compares names with one name folded once; the language table is read for every text shown,
// so the common case (ASCII names) makes no copies.
class NameMatcher {
public:
    explicit NameMatcher(std::string_view name) : folded_(folded(name)) {}
    bool operator()(std::string_view candidate) const
    {
        if (!isAscii(candidate)) return folded(candidate) == folded_;
        return candidate.size() == folded_.size() &&
               std::equal(candidate.begin(), candidate.end(), folded_.begin(),
                          [](char a, char b) { return asciiLower(a) == b; });
    }

private:
    std::string folded_;
};

std::string_view trimmed(std::string_view s)
{
    const char* blanks = " \t\r";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string trim(std::string_view s) { return std::string(trimmed(s)); }

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// One line; eol is its own line end ("\r\n", "\n", or "" for a last line without one), so that
// lines a write does not touch are put back exactly as they were.
struct LineView {
    std::string_view text, eol;
};

// The line starting at pos; pos moves to the next one. False at the end of text.
bool nextLine(std::string_view text, size_t& pos, LineView& line)
{
    if (pos >= text.size()) return false;
    const size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
        line = {text.substr(pos), {}};
        pos = text.size();
        return true;
    }
    const bool crlf = nl > pos && text[nl - 1] == '\r';
    const size_t end = crlf ? nl - 1 : nl;
    line = {text.substr(pos, end - pos), text.substr(end, nl + 1 - end)};
    pos = nl + 1;
    return true;
}

// The name of a section header line ("[name]"), or nullopt for any other line. The name runs to
// the last "]", so that it may hold one; a header without "]" runs to the line end.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const size_t close = t.rfind(']');
    return trimmed(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct EntryView {
    std::string_view key, value;
};

// The key and value of a "key=value" line; comments, headers and lines without "=" have none.
std::optional<EntryView> entryOf(std::string_view line)
{
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    EntryView e{trimmed(t.substr(0, eq)), trimmed(t.substr(eq + 1))};
    if (e.key.empty()) return std::nullopt;
    return e;
}

// Settings files are text: a NUL or a control character other than tab and line ends does not
// occur in one (a file in UTF-16, a database, a picture saved under the wrong name). Bytes
// above 0x7F are letters of UTF-8 or of Windows-1252, both of which are read.
bool looksLikeText(std::string_view bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
    });
}

struct Content {
    FileState state = FileState::Missing;
    bool bom = false;
    std::string text; // UTF-8 without byte order mark; empty unless state is Text
};

// A file that is there but not a regular file, cannot be read to its end or is not text reads
// as empty; its state says why.
Content fileContent(const std::string& path)
{
    Content c;
    platform::ReadResult gelesen = platform::readRegularFile(path, platform::kMaxSettingsBytes);
    if (gelesen.missing()) return c;
    c.state = FileState::Unreadable;
    if (!gelesen) return c;
    std::string bytes = std::move(gelesen.bytes);
    c.bom = bytes.compare(0, kBom.size(), kBom) == 0;
    if (c.bom) bytes.erase(0, kBom.size());
    // The end-of-file mark of old DOS editors is no part of the text.
    while (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
    c.state = looksLikeText(bytes) ? FileState::Text : FileState::NotText;
    if (c.state != FileState::Text) return c;
    c.text = isValidUtf8(bytes) ? std::move(bytes) : windows1252ToUtf8(bytes);
    return c;
}

struct Line {
    std::string text, eol;
};

// The whole file as lines, for the operations that change it.
struct Document {
    bool bom = false;
    bool readable = true; // false: the file is there, but its lines are not known
    std::vector<Line> lines;
    mutable std::unordered_map<std::string, size_t> headers; // folded name -> first header line
    mutable bool headersKnown = false;

    explicit Document(const std::string& path)
    {
        const Content c = fileContent(path);
        bom = c.bom;
        readable = c.state == FileState::Missing || c.state == FileState::Text;
        split(c.text);
    }

    // A text held in memory (UTF-8 without byte order mark).
    struct FromText {};
    Document(FromText, std::string_view text) { split(text); }

    void split(std::string_view text)
    {
        size_t pos = 0;
        LineView l;
        while (nextLine(text, pos, l)) lines.push_back({std::string(l.text), std::string(l.eol)});
    }

    std::string joined() const
    {
        std::string out;
        size_t n = 0;
        for (const auto& l : lines) n += l.text.size() + l.eol.size();
        out.reserve(n);
        for (const auto& l : lines) out.append(l.text).append(l.eol);
        return out;
    }

    // New lines take the line end the file already uses.
    std::string eol() const
    {
        for (const auto& l : lines)
            if (!l.eol.empty()) return l.eol;
        return "\n";
    }

    // The first header of each name, found in one pass and kept until a line is inserted: a
    // batch of many values (a renumbering of hundreds of sections) then finds each section
    // without going through the file from the top.
    std::optional<size_t> findSection(const std::string& name) const
    {
        if (!headersKnown) {
            headers.clear();
            for (size_t i = 0; i < lines.size(); ++i)
                if (const auto s = sectionOf(lines[i].text)) headers.try_emplace(folded(*s), i);
            headersKnown = true;
        }
        const auto it = headers.find(folded(name));
        if (it == headers.end()) return std::nullopt;
        return it->second;
    }

    // Index of the line after the last line of the section whose header is at header.
    size_t sectionEnd(size_t header) const
    {
        size_t i = header + 1;
        while (i < lines.size() && !sectionOf(lines[i].text)) ++i;
        return i;
    }

    std::optional<size_t> findKey(size_t header, const std::string& key) const
    {
        const NameMatcher matches(key);
        for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
            const auto e = entryOf(lines[i].text);
            if (e && matches(e->key)) return i;
        }
        return std::nullopt;
    }

    // Inserts a line before index at, giving the line before it a line end when it had none.
    // A line appended at the end moves no header, so the known headers stay known: a writer that
    // builds a long file section by section finds each section without a pass over the file.
    void insert(size_t at, std::string text)
    {
        const std::string end = eol();
        if (at > 0 && lines[at - 1].eol.empty()) lines[at - 1].eol = end;
        const bool appended = at == lines.size();
        if (appended && headersKnown)
            if (const auto s = sectionOf(text)) headers.try_emplace(folded(*s), at);
        lines.insert(lines.begin() + std::ptrdiff_t(at), Line{std::move(text), end});
        if (!appended) headersKnown = false;
    }

    void appendSection(const std::string& section) { insert(lines.size(), "[" + section + "]"); }
};

// Scans the text without building the whole document: the language table is read this way for
// every text the program shows.
std::optional<std::string> valueIn(std::string_view text, const std::string& section, const std::string& key)
{
    const NameMatcher sectionMatches(trimmed(section)), keyMatches(trimmed(key));
    bool inSection = false;
    size_t pos = 0;
    LineView l;
    while (nextLine(text, pos, l)) {
        if (const auto s = sectionOf(l.text)) {
            if (inSection) return std::nullopt; // only the first section of that name counts
            inSection = sectionMatches(*s);
        } else if (inSection) {
            const auto e = entryOf(l.text);
            if (e && keyMatches(e->key)) return std::string(e->value);
        }
    }
    return std::nullopt;
}

// Written through replaceFile; a read-only file is left alone, as the platform's profile
// functions leave it.
bool save(const std::string& path, const Document& doc)
{
    // A file that could not be read would lose every line the write did not mean to touch.
    if (!doc.readable) return false;
    std::string bytes = doc.bom ? kBom : std::string();
    for (const auto& l : doc.lines) bytes += l.text + l.eol;
    return !replaceFile(path, bytes);
}

// Puts key=value into section: over the key's line when there is one (the key keeps the
// spelling it has in the file), else after the section's last non-blank line, with the section
// appended at the end when there is none.
void setValue(Document& doc, const std::string& sec, const std::string& k, const std::string& v)
{
    const auto header = doc.findSection(sec);
    if (!header) {
        doc.appendSection(sec);
        doc.insert(doc.lines.size(), k + "=" + v);
        return;
    }
    if (const auto line = doc.findKey(*header, k)) {
        doc.lines[*line].text = std::string(entryOf(doc.lines[*line].text)->key) + "=" + v;
        return;
    }
    size_t after = *header;
    for (size_t i = *header + 1, end = doc.sectionEnd(*header); i < end; ++i)
        if (!trimmed(doc.lines[i].text).empty()) after = i;
    doc.insert(after + 1, k + "=" + v);
}

bool validSectionName(const std::string& section)
{
    return !section.empty() && !hasLineBreak(section);
}

bool validKeyName(const std::string& key)
{
    return !key.empty() && !hasLineBreak(key) && key.find('=') == std::string::npos &&
           key.front() != ';' && key.front() != '[';
}

std::vector<std::string> uniqueNames(const std::vector<std::string_view>& names)
{
    std::vector<std::string> out;
    for (const auto n : names)
        if (std::none_of(out.begin(), out.end(), [&](const std::string& o) { return sameName(o, std::string(n)); }))
            out.emplace_back(n);
    return out;
}

// Puts the entries into doc in order; false at the first one refused (see writeValue).
bool putValues(Document& doc, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        const std::string sec = trim(asUtf8(e.section)), k = trim(asUtf8(e.key)), v = asUtf8(e.value);
        if (!validSectionName(sec) || !validKeyName(k) || hasLineBreak(v)) return false;
        setValue(doc, sec, k, v);
    }
    return true;
}

} // namespace

bool sameName(const std::string& a, const std::string& b) { return NameMatcher(a)(b); }

std::string foldedName(std::string_view name) { return folded(name); }

FileState fileState(const std::string& file) { return fileContent(resolvePath(file)).state; }

std::optional<std::string> readValue(const std::string& file, const std::string& section,
                                     const std::string& key)
{
    return valueIn(fileContent(resolvePath(file)).text, section, key);
}

Contents readFile(const std::string& file)
{
    Contents c;
    c.text_ = fileContent(resolvePath(file)).text;
    return c;
}

std::optional<std::string> Contents::value(const std::string& section, const std::string& key) const
{
    return valueIn(text_, section, key);
}

std::vector<Contents::Section> Contents::sections() const
{
    std::vector<Section> out;
    size_t pos = 0;
    LineView l;
    while (nextLine(text_, pos, l)) {
        if (const auto s = sectionOf(l.text)) {
            out.push_back({std::string(*s), {}});
        } else if (!out.empty()) {
            if (const auto e = entryOf(l.text)) out.back().entries.emplace_back(e->key, e->value);
        }
    }
    return out;
}

bool writeValue(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value)
{
    return writeValues(file, {{section, key, value}});
}

bool writeValues(const std::string& file, const std::vector<Entry>& entries)
{
    const std::string path = resolvePath(file);
    Document doc(path);
    return putValues(doc, entries) && save(path, doc);
}

std::optional<std::string> fileText(const std::string& file)
{
    Content c = fileContent(file);
    if (c.state != FileState::Missing && c.state != FileState::Text) return std::nullopt;
    return std::move(c.text);
}

bool setValues(std::string& text, const std::vector<Entry>& entries)
{
    Document doc(Document::FromText{}, text);
    if (!putValues(doc, entries)) return false;
    text = doc.joined();
    return true;
}

std::vector<std::string> sectionNames(const std::string& file)
{
    const Document doc(resolvePath(file));
    std::vector<std::string_view> names;
    for (const auto& l : doc.lines)
        if (const auto s = sectionOf(l.text)) names.push_back(*s);
    return uniqueNames(names);
}

std::vector<std::string> keyNames(const std::string& file, const std::string& section)
{
    const Document doc(resolvePath(file));
    const auto header = doc.findSection(trim(section));
    if (!header) return {};
    std::vector<std::string_view> names;
    for (size_t i = *header + 1, end = doc.sectionEnd(*header); i < end; ++i)
        if (const auto e = entryOf(doc.lines[i].text)) names.push_back(e->key);
    return uniqueNames(names);
}

bool removeEntry(const std::string& file, const std::string& section, const std::string& key)
{
    const std::string path = resolvePath(file);
    Document doc(path);
    const auto header = doc.findSection(trim(section));
    if (!header) return true;
    if (trimmed(key).empty()) {
        doc.lines.erase(doc.lines.begin() + std::ptrdiff_t(*header),
                        doc.lines.begin() + std::ptrdiff_t(doc.sectionEnd(*header)));
        return save(path, doc);
    }
    const auto line = doc.findKey(*header, trim(key));
    if (!line) return true;
    doc.lines.erase(doc.lines.begin() + std::ptrdiff_t(*line));
    return save(path, doc);
}

bool ensureSection(const std::string& file, const std::string& section)
{
    const std::string sec = trim(asUtf8(section));
    if (!validSectionName(sec)) return false;
    const std::string path = resolvePath(file);
    Document doc(path);
    if (doc.findSection(sec)) return true;
    doc.appendSection(sec);
    return save(path, doc);
}

} // namespace platform::ini
