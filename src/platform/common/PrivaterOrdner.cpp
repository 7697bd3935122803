#include "platform/common/PrivaterOrdner.h"

#include "platform/common/Programmzustand.h"
#include "platform/common/Signalende.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <mutex>

namespace platform {

namespace {
// The folder of the run; the reset removes it, so a test starts without one. The lock keeps the
// folder whole for a thread that removes it at a signal while the window's thread asks for it.
struct PrivaterOrdnerZustand {
    std::mutex sperre;
    std::unique_ptr<QTemporaryDir> ordner;
    bool entfernt = false; // the process is ending: no folder is made any more
};
} // namespace

std::string privaterOrdner(std::string* grund)
{
    auto& zustand = Programmzustand::Einzeln<PrivaterOrdnerZustand>();
    const std::lock_guard<std::mutex> gesperrt(zustand.sperre);
    if (zustand.entfernt) {
        if (grund) *grund = "Das Programm wird beendet.";
        return {};
    }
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
        beiSignalAufraeumen();
    }
    return zustand.ordner->path().toStdString() + "/";
}

void privatenOrdnerEntfernen()
{
    auto& zustand = Programmzustand::Einzeln<PrivaterOrdnerZustand>();
    const std::lock_guard<std::mutex> gesperrt(zustand.sperre);
    zustand.entfernt = true;
    if (!zustand.ordner) return;
    const std::filesystem::path pfad = zustand.ordner->path().toStdString();
    zustand.ordner->setAutoRemove(false);
    zustand.ordner.reset();
    // A file another thread was just writing there may come in between the listing and the
    // removal of the folder: a few rounds take it too.
    for (int runde = 0; runde < 5; ++runde) {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
        if (!std::filesystem::exists(std::filesystem::symlink_status(pfad, ec))) return;
    }
}

} // namespace platform
