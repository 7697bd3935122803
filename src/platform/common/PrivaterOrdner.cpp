#include "platform/common/PrivaterOrdner.h"

#include "platform/common/Programmzustand.h"
#include "platform/common/Signalende.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <mutex>

namespace platform {

namespace {
// Removes the folder at pfad with all it holds. A symbolic link that took the folder's name is
// removed itself and never followed (remove_all does not follow links): QTemporaryDir's own
// removal would empty the folder the link points to. A file another thread was just writing
// there may come in between the listing and the removal of the folder: a few rounds take it too.
void wegraeumen(const std::string& pfad)
{
    for (int runde = 0; runde < 5; ++runde) {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
        if (!std::filesystem::exists(std::filesystem::symlink_status(pfad, ec))) return;
    }
}

// The folder of the run; the reset removes it, so a test starts without one. The lock keeps the
// folder whole for a thread that removes it at a signal while the window's thread asks for it.
struct PrivaterOrdnerZustand {
    std::mutex sperre;
    std::string ordner;    // its path without the closing "/"; empty while none was made
    bool entfernt = false; // the process is ending: no folder is made any more
    PrivaterOrdnerZustand() = default;
    PrivaterOrdnerZustand(const PrivaterOrdnerZustand&) = delete;
    PrivaterOrdnerZustand& operator=(const PrivaterOrdnerZustand&) = delete;
    ~PrivaterOrdnerZustand()
    {
        if (!ordner.empty()) wegraeumen(ordner);
    }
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
        const QFileInfo ordner(QString::fromStdString(zustand.ordner));
        return ordner.isDir() && !ordner.isSymLink();
    };
    if (zustand.ordner.empty() || !da()) {
        // What stands at the old name now (a link, a folder of someone else's) is not ours to
        // empty; only the name itself goes, so that no link of ours is left behind.
        if (!zustand.ordner.empty()) {
            std::error_code ec;
            if (std::filesystem::is_symlink(zustand.ordner, ec)) std::filesystem::remove(zustand.ordner, ec);
            zustand.ordner.clear();
        }
        // The user's temporary folder as named: QDir::tempPath gives an empty path for one that
        // does not exist, which would put the folder at the root. A relative one names no place.
        QString basis = qEnvironmentVariable("TMPDIR");
        if (basis.isEmpty() || QDir::isRelativePath(basis)) basis = QStringLiteral("/tmp");
        // A fresh name, made by this call alone, mode 0700.
        QTemporaryDir neu(QDir::cleanPath(basis) + QStringLiteral("/talvenor-XXXXXX"));
        if (!neu.isValid()) {
            if (grund) *grund = QDir::cleanPath(basis).toStdString() + " (" + neu.errorString().toStdString() + ")";
            return {};
        }
        // Removed by wegraeumen alone, which never follows a link that took its name.
        neu.setAutoRemove(false);
        zustand.ordner = neu.path().toStdString();
        beiSignalAufraeumen();
    }
    return zustand.ordner + "/";
}

void privatenOrdnerEntfernen()
{
    auto& zustand = Programmzustand::Einzeln<PrivaterOrdnerZustand>();
    const std::lock_guard<std::mutex> gesperrt(zustand.sperre);
    zustand.entfernt = true;
    if (zustand.ordner.empty()) return;
    wegraeumen(zustand.ordner);
    zustand.ordner.clear();
}

} // namespace platform
