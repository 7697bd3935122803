#pragma once
// Settings files (sections of "key=value" lines) with the semantics of the Windows profile
// functions: section and key names compared without case, first match wins, values trimmed,
// a write keeps every other line and creates file and section when missing. Files are written as
// UTF-8 through a temporary file renamed into place; a file that is not valid UTF-8 is read as
// Windows-1252. Paths go through the case-insensitive resolver.
//
// Details callers may rely on:
// - Names are compared without case (ASCII and umlauts); spaces and tabs around section names,
//   key names and values are not part of them. Of two sections (or two keys in one section)
//   with the same name the first is used.
// - Lines starting with ";" are comments: never a key, always kept.
// - A file that is missing or cannot be read reads as empty. So does a file that is not text
//   (one holding a NUL or a control character other than tab, CR and LF; DOS editors' end-of-file
//   marks at the very end do not count): its lines are not known, so it is never written.
// - A write replaces the line of an existing key; a new key goes after the last non-blank line
//   of its section, a new section at the end of the file. Every other line stays byte for byte
//   (a Windows-1252 file is re-written as UTF-8 as a whole). A byte order mark is kept.
// - A write is refused (false, file unchanged) when the folder is missing, the file is read-only
//   or cannot be read or is not text, or a name is empty, a key holds "=", or a name or value holds a line break.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ini {

// The value of key in section, or nullopt when file, section or key is missing.
// An empty stored value is returned as "".
std::optional<std::string> readValue(const std::string& file, const std::string& section,
                                     const std::string& key);

// Writes value under key in section; returns false when the file could not be written.
bool writeValue(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value);

// A whole file read once, for code that reads several values of it: each lookup answers as
// readValue would have at the time of reading, without going to the disk again.
class Contents {
public:
    std::optional<std::string> value(const std::string& section, const std::string& key) const;

    // Every section in file order with its entries in order (names and values trimmed), for
    // readers that go through many sections of one file: value() looks each one up from the
    // start. Sections and keys of a repeated name are all listed; value() takes the first.
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    std::vector<Section> sections() const;

private:
    friend Contents readFile(const std::string& file);
    std::string text_; // UTF-8
};
Contents readFile(const std::string& file);

// Writes many values in one go (one temporary file, one rename), in order, as writeValue would
// one after the other. Nothing is written when any of them is refused (see writeValue) or the
// file could not be written; false then.
struct Entry {
    std::string section, key, value;
};
bool writeValues(const std::string& file, const std::vector<Entry>& entries);

// For a writer that builds a whole file in memory and writes it once in a form of its own (an
// export in another code page): the text of a file as the writes above edit it (UTF-8 without
// byte order mark, line ends as they stand; "" for a missing file), nullopt when the file is
// there but its lines cannot be known (not readable, not text); the file of exactly that name, the
// one such a writer replaces, never one matched by letter case or "\". And the entries put into
// such a text as writeValues puts them into a file; false, text unchanged, when one is refused.
std::optional<std::string> fileText(const std::string& file);
bool setValues(std::string& text, const std::vector<Entry>& entries);

// Names of the sections, and of the keys of one section, in file order.
std::vector<std::string> sectionNames(const std::string& file);
std::vector<std::string> keyNames(const std::string& file, const std::string& section);

// Removes a key (or, with an empty key, a whole section); false when the file could not be written.
bool removeEntry(const std::string& file, const std::string& section, const std::string& key = {});

// Appends an empty section when there is none of that name; false when the file could not be
// written.
bool ensureSection(const std::string& file, const std::string& section);

// What a file is to the reader: missing, read as text, there but not a regular file or not
// readable to its end, or read but not text.
enum class FileState { Missing, Text, Unreadable, NotText };
FileState fileState(const std::string& file);

// Names compared as the settings files compare them: without case, umlauts included.
bool sameName(const std::string& a, const std::string& b);
// The form in which names are compared: two names are the same exactly when these are equal.
std::string foldedName(std::string_view name);

} // namespace platform::ini
