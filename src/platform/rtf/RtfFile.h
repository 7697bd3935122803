#pragma once
// Rich-text files on disk. Reading resolves the program's file name (case, "\") first; writing
// goes through platform::replaceFile: the old file (or a link at its name) is replaced only by
// the complete new one.
#include <string>

class QTextDocument;

namespace platform::rtf {

// Fills doc from the file; false (doc unchanged) when the file cannot be opened or read.
bool readFile(const std::string& path, QTextDocument& doc);

// Writes doc to the file; false (file unchanged) when it cannot be written or is read-only.
bool writeFile(const std::string& path, const QTextDocument& doc);

} // namespace platform::rtf
