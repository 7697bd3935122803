#include "platform/rtf/RtfFile.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ReplaceFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace platform::rtf {

bool readFile(const std::string& path, QTextDocument& doc)
{
    const QString name = QString::fromStdString(platform::resolvePath(path));
    if (!QFileInfo(name).isFile()) return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    readRtf(bytes, doc);
    return true;
}

bool writeFile(const std::string& path, const QTextDocument& doc)
{
    const QByteArray bytes = writeRtf(doc);
    return !platform::replaceFile(platform::resolvePath(path), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace platform::rtf
