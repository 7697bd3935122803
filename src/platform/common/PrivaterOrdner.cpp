#include "platform/common/PrivaterOrdner.h"

#include "platform/common/ErrorText.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/Signalende.h"

#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The folder the process made: its path, and a handle open on it. While the handle is open the
// folder's inode is not given to another folder, even when the folder was removed from outside,
// so device and inode name this very folder.
struct EigenerOrdner {
    std::string pfad; // without the closing "/"
    int handle = -1;  // -1 while there is none
    dev_t geraet{};
    ino_t inode{};
    uid_t eigentuemer{}; // the user the process makes files as, who made it
};

// Whether what stands at the folder's name now is the folder the process made: the same folder
// (device and inode, read without following a link), still the user's who made it and for that
// user alone. What else may stand there (a link, a file, a folder another user made in a shared
// temporary folder after a cleaner removed ours, ours opened to others) is not the program's to
// write into or to remove.
bool istUnserer(const EigenerOrdner& o)
{
    struct stat st {};
    return o.handle >= 0 && ::lstat(o.pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == o.geraet &&
           st.st_ino == o.inode && st.st_uid == o.eigentuemer && (st.st_mode & 07777) == 0700;
}

// Empties the folder open as ordner: every entry goes, a folder in it with all it holds; a link
// is removed itself, never followed. Everything goes through the folder's handle, never its
// name, so nothing of what may stand at the name meanwhile is touched.
void leeren(int ordner)
{
    // A handle of its own for the listing: one copied by dup would share its reading position.
    const int liste = ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (liste < 0) return;
    DIR* eintraege = ::fdopendir(liste);
    if (!eintraege) {
        ::close(liste);
        return;
    }
    while (const dirent* e = ::readdir(eintraege)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (::unlinkat(ordner, name.c_str(), 0) == 0 || (errno != EISDIR && errno != EPERM)) continue;
        const int unter = ::openat(ordner, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (unter < 0) continue;
        leeren(unter);
        ::close(unter);
        ::unlinkat(ordner, name.c_str(), AT_REMOVEDIR);
    }
    ::closedir(eintraege);
}

// Removes the folder the process made with all it holds, and lets it go; a folder whose name no
// longer names it, or that was opened to others or given away, is let go as it is. What it holds
// goes through its handle; the folder itself only while its name still names it (rmdir removes an
// empty folder alone, and in a shared temporary folder nobody else may rename or remove ours in
// between). A file another thread was just writing there may come in between the emptying and
// the removal: a few rounds take it too.
void wegraeumen(EigenerOrdner& o)
{
    if (o.handle < 0) return;
    for (int runde = 0; runde < 5 && istUnserer(o); ++runde) {
        leeren(o.handle);
        if (!istUnserer(o) || ::rmdir(o.pfad.c_str()) == 0 || errno != ENOTEMPTY) break;
    }
    ::close(o.handle);
    o = {};
}

// A fresh folder in basis under a name nobody can foresee, made by this call alone, for the user
// alone (0700 whatever the umask). False with the reason in grund when it cannot be made, or when
// the folder there cannot be told to be the one made for the user alone (a file system that keeps
// no modes): each use would otherwise find it foreign and make another.
bool machen(const std::string& basis, EigenerOrdner& o, std::string* grund)
{
    std::string pfad = basis + "/talvenor-XXXXXX";
    struct stat st {};
    int handle = -1;
    int fehler = 0;
    const bool gemacht = ::mkdtemp(pfad.data()) != nullptr;
    if (!gemacht) fehler = errno;
    else if ((handle = ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) < 0 ||
             ::fchmod(handle, 0700) != 0 || ::fstat(handle, &st) != 0)
        fehler = errno;
    const EigenerOrdner neu{pfad, handle, st.st_dev, st.st_ino, st.st_uid};
    if (fehler == 0 && istUnserer(neu)) {
        o = neu;
        return true;
    }
    if (handle >= 0) ::close(handle);
    if (gemacht) ::rmdir(pfad.c_str());
    if (grund)
        *grund = basis + " (" +
                 (fehler != 0 ? errnoMessage(fehler, FileOperation::Write)
                              : std::string("Dort lässt sich kein Ordner für diesen Benutzer allein anlegen.")) +
                 ")";
    return false;
}

// The folder of the run; the reset removes it, so a test starts without one. The lock keeps the
// folder whole for a thread that removes it at a signal while the window's thread asks for it.
struct PrivaterOrdnerZustand {
    std::mutex sperre;
    EigenerOrdner ordner;
    bool entfernt = false; // the process is ending: no folder is made any more
    PrivaterOrdnerZustand() = default;
    PrivaterOrdnerZustand(const PrivaterOrdnerZustand&) = delete;
    PrivaterOrdnerZustand& operator=(const PrivaterOrdnerZustand&) = delete;
    ~PrivaterOrdnerZustand() { wegraeumen(ordner); }
};

} // namespace

std::string privaterOrdner(std::string* grund)
{
    // The handlers come first: a signal that comes once the folder is made finds them in place.
    beiSignalAufraeumen(privatenOrdnerEntfernen);
    auto& zustand = Programmzustand::Einzeln<PrivaterOrdnerZustand>();
    const std::lock_guard<std::mutex> gesperrt(zustand.sperre);
    if (zustand.entfernt) {
        if (grund) *grund = "Das Programm wird beendet.";
        return {};
    }
    // A folder that is no longer ours at its name is let go; what stands at its name stays as it is.
    if (!istUnserer(zustand.ordner)) {
        wegraeumen(zustand.ordner);
        // The user's temporary folder as named: QDir::tempPath gives an empty path for one that
        // does not exist, which would put the folder at the root. A relative one names no place.
        QString basis = qEnvironmentVariable("TMPDIR");
        if (basis.isEmpty() || QDir::isRelativePath(basis)) basis = QStringLiteral("/tmp");
        if (!machen(QDir::cleanPath(basis).toStdString(), zustand.ordner, grund)) return {};
    }
    return zustand.ordner.pfad + "/";
}

bool istPrivaterOrdner(const std::string& ordner)
{
    struct stat st {};
    if (::stat(ordner.c_str(), &st) != 0) return false;
    auto& zustand = Programmzustand::Einzeln<PrivaterOrdnerZustand>();
    const std::lock_guard<std::mutex> gesperrt(zustand.sperre);
    return istUnserer(zustand.ordner) && st.st_dev == zustand.ordner.geraet && st.st_ino == zustand.ordner.inode;
}

void privatenOrdnerEntfernen()
{
    auto& zustand = Programmzustand::Einzeln<PrivaterOrdnerZustand>();
    const std::lock_guard<std::mutex> gesperrt(zustand.sperre);
    zustand.entfernt = true;
    wegraeumen(zustand.ordner);
}

} // namespace platform
