#include "platform/rtf/RtfFile.h"

#include "platform/common/PathResolver.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
    // QSaveFile writes beside the target and renames over it on commit.
    QSaveFile file(QString::fromStdString(platform::resolvePath(path)));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = writeRtf(doc);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform::rtf
