#include "platform/common/PrivaterOrdner.h"

#include "platform/common/Programmzustand.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace platform {

namespace {
// The folder of the run; the reset removes it, so a test starts without one.
struct PrivaterOrdnerZustand {
    std::unique_ptr<QTemporaryDir> ordner;
};
} // namespace

std::string privaterOrdner(std::string* grund)
{
    auto& zustand = Programmzustand::Einzeln<PrivaterOrdnerZustand>();
    const auto da = [&] {
        const QFileInfo ordner(zustand.ordner->path());
        return ordner.isDir() && !ordner.isSymLink();
    };
    if (!zustand.ordner || !da()) {
        // The user's temporary folder as named: QDir::tempPath gives an empty path for one that
        // does not exist, which would put the folder at the root. A relative one names no place.
        QString basis = qEnvironmentVariable("TMPDIR");
        if (basis.isEmpty() || QDir::isRelativePath(basis)) basis = QStringLiteral("/tmp");
        // A fresh name, made by this call alone, mode 0700.
        auto neu = std::make_unique<QTemporaryDir>(QDir::cleanPath(basis) + QStringLiteral("/talvenor-XXXXXX"));
        if (!neu->isValid()) {
            if (grund) *grund = QDir::cleanPath(basis).toStdString() + " (" + neu->errorString().toStdString() + ")";
            return {};
        }
        zustand.ordner = std::move(neu);
    }
    return zustand.ordner->path().toStdString() + "/";
}

} // namespace platform
