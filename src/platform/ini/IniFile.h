#pragma once
// Settings files (sections of "key=value" lines) with the semantics of the Windows profile
// functions: section and key names compared without case, first match wins, values trimmed,
// a write keeps every other line and creates file and section when missing. Files are written as
// UTF-8 through a temporary file renamed into place; a file that is not valid UTF-8 is read as
// Windows-1252. Paths go through the case-insensitive resolver.
#include <optional>
#include <string>
#include <vector>

namespace platform::ini {

// The value of key in section, or nullopt when file, section or key is missing.
// An empty stored value is returned as "".
std::optional<std::string> readValue(const std::string& file, const std::string& section,
                                     const std::string& key);

// Writes value under key in section; returns false when the file could not be written.
bool writeValue(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value);

// Names of the sections, and of the keys of one section, in file order.
std::vector<std::string> sectionNames(const std::string& file);
std::vector<std::string> keyNames(const std::string& file, const std::string& section);

// Removes a key (or, with an empty key, a whole section); false when the file could not be written.
bool removeEntry(const std::string& file, const std::string& section, const std::string& key = {});

} // namespace platform::ini
