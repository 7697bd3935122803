/*
 * Hands out fresh copies of objects read from object files, keeping up to 64 read objects in a
 * most-recently-used list guarded by one mutex. load looks the file up first; on a miss it reads
 * the file with readGlb, keeps the first object as a prototype and copies it.
 */
#include "platform/player/ObjectFileCache.h"

#include "platform/player/GlbFile.h"

#include "platform/common/Programmzustand.h"

#include <QDateTime>
#include <QFileInfo>

#include <list>
#include <mutex>

namespace o2c::ObjectFileCache {

namespace {

// The key is the path together with the size and the modification time, so a file rewritten on
// disk misses and is read again.
struct Entry {
    std::string file;
    qint64 size = 0;
    qint64 modified = 0;
    std::shared_ptr<const SceneObject> object;
};

constexpr std::size_t MaxEntries = 64;

std::mutex& cacheMutex()
{
    static std::mutex m;
    return m;
}

// The objects read so far, most recently used first; a reset of the program's state forgets them.
std::list<Entry>& entries()
{
    static std::list<Entry> e = [] {
        Programmzustand::Anmelden([] {
            std::lock_guard<std::mutex> lock(cacheMutex());
            e.clear();
        });
        return std::list<Entry>{};
    }();
    return e;
}

} // namespace

std::unique_ptr<SceneObject> copyObject(const SceneObject& obj)
{
    auto copy = std::make_unique<SceneObject>(obj);
    // Each material pointer is replaced by its own Material, so changing the copy's materials
    // leaves the cached prototype untouched.
    for (auto& m : copy->materials) m = std::make_shared<Material>(*m);
    return copy;
}

std::unique_ptr<SceneObject> load(const std::string& file, std::string& error)
{
    // Anything but a regular file is left to the reader, which says what it is.
    QFileInfo info(QString::fromStdString(file));
    qint64 size = info.size(), modified = info.lastModified().toMSecsSinceEpoch();
    if (info.isFile()) {
        std::lock_guard<std::mutex> lock(cacheMutex());
        for (auto it = entries().begin(); it != entries().end(); ++it)
            if (it->file == file && it->size == size && it->modified == modified) {
                entries().splice(entries().begin(), entries(), it); // most recently used first
                return copyObject(*entries().front().object);
            }
    }
    GlbScene scene;
    GlbResult r = readGlb(file, true, scene);
    // A read that succeeds but yields no object still fails, with its own message.
    if (!r.ok || scene.objects.empty()) {
        error = r.ok ? "Die Objektdatei \"" + file + "\" enthält kein Objekt." : r.error;
        return nullptr;
    }
    std::shared_ptr<const SceneObject> proto(std::move(scene.objects.front()));
    std::lock_guard<std::mutex> lock(cacheMutex());
    entries().push_front(Entry{file, size, modified, proto});
    // The back is the least recently used, so the 65th entry pushes out the oldest.
    if (entries().size() > MaxEntries) entries().pop_back();
    return copyObject(*proto);
}

} // namespace o2c::ObjectFileCache
