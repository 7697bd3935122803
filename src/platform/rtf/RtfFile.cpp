/*
 * Connects the rich-text reader and writer to files. Reading resolves the name, reads a regular
 * file within the rich-text bound, and only then lets readRtf replace the document's content.
 * Writing renders the whole document with writeRtf in memory before platform::replaceFile touches
 * the file at the given name.
 */
#include "platform/rtf/RtfFile.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ReplaceFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextDocument>

namespace platform::rtf {

platform::ReadResult readBytes(const std::string& path)
{
    return platform::readRegularFile(platform::resolvePath(path), platform::kMaxRichTextBytes);
}

bool readFile(const std::string& path, QTextDocument& doc)
{
    const platform::ReadResult gelesen = readBytes(path);
    if (!gelesen) return false;
    readRtf(QByteArray::fromStdString(gelesen.bytes), doc);
    return true;
}

bool writeFile(const std::string& path, const QTextDocument& doc, const std::function<void()>& zwischendurch)
{
    // An empty error_code converts to false, so the negation is true exactly when the write
    // succeeded.
    return !writeFileWithReason(path, doc, zwischendurch);
}

std::error_code writeFileWithReason(const std::string& path, const QTextDocument& doc,
                                    const std::function<void()>& zwischendurch)
{
    const QByteArray bytes = writeRtf(doc, zwischendurch);
    return platform::replaceFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace platform::rtf
