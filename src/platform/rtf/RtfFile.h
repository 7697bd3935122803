#pragma once
// Rich-text files on disk. Reading resolves the program's file name (case, "\") first; writing
// goes to exactly the name given (a name the user typed is never matched to another file) through
// platform::replaceFile: the old file (or a link at its name) is replaced only by the complete new
// one.
#include "platform/common/ReadRegularFile.h"

#include <functional>
#include <string>
#include <system_error>

class QTextDocument;

namespace platform::rtf {

// The bytes of the file, read as files from elsewhere are (a regular file within the bound for
// rich text); the result says why when it cannot be read.
platform::ReadResult readBytes(const std::string& path);

// Fills doc from the file; false (doc unchanged) when the file cannot be opened or read.
bool readFile(const std::string& path, QTextDocument& doc);

// Writes doc to the file of exactly that name; false (file unchanged) when it cannot be written or
// is read-only.
// zwischendurch, where given, runs between two paragraphs (writeRtf).
bool writeFile(const std::string& path, const QTextDocument& doc, const std::function<void()>& zwischendurch = {});
// The same, with the reason of a failure (platform::replaceFile's; empty when written), which a
// save names to the user (platform::errorText).
std::error_code writeFileWithReason(const std::string& path, const QTextDocument& doc,
                                    const std::function<void()>& zwischendurch = {});

} // namespace platform::rtf
