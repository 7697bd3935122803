/*
 * Gives the user's documents folder when Qt reports one that is non-empty and exists, otherwise
 * the home folder.
 */
#include "platform/common/Benutzerordner.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

std::string Benutzerordner()
{
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (!dokumente.isEmpty() && QDir(dokumente).exists() ? dokumente : QDir::homePath()).toStdString();
}

} // namespace platform
