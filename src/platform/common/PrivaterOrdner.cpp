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
        // mkdtemp: a fresh name, made by this call alone, mode 0700.
        auto neu = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/talvenor-XXXXXX"));
        if (!neu->isValid()) {
            if (grund) *grund = QDir::tempPath().toStdString() + ": " + neu->errorString().toStdString();
            return {};
        }
        zustand.ordner = std::move(neu);
    }
    return zustand.ordner->path().toStdString() + "/";
}

} // namespace platform
