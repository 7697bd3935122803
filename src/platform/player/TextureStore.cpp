#include "platform/player/TextureStore.h"

#include "platform/common/PathResolver.h"
#include "platform/picture/BildLeser.h"
#include "platform/common/Programmzustand.h"
#include "platform/player/O2CLIB.h"
#include "platform/registry/Registry.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace o2c::TextureStore {

namespace {

struct DynamicEntry {
    std::shared_ptr<const Texture> picture;
    bool taken = false; // an object has used it
};

// A file picture with the state of the file it was read from (path, time of change, size), so
// that reading the same unchanged file again can hand out the picture already read.
struct FileStamp {
    std::string path;
    QDateTime changed;
    qint64 size = -1;
    bool operator==(const FileStamp&) const = default;
};

struct FileEntry {
    std::shared_ptr<const Texture> picture;
    std::uint64_t lastUse = 0;
    FileStamp stamp{};
};

// A picture made from a description, shared by the names made from it.
struct MadeEntry {
    std::shared_ptr<const Texture> picture;
    std::uint64_t lastUse = 0;
};

struct Store {
    std::mutex mutex;
    std::map<std::string, DynamicEntry> dynamic;
    std::map<std::string, FileEntry> files;
    std::map<std::string, MadeEntry> made;
    std::size_t madeBudget = DefaultUnusedMadeBudget;
    std::uint64_t clock = 0;
};

// Made once and never destroyed: players closed at program end still call releaseUnused. A reset
// of the program's state forgets every picture (objects keep those they hold).
Store& store()
{
    static Store* s = [] {
        Programmzustand::Anmelden([] {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->dynamic.clear();
            s->files.clear();
            s->made.clear();
            s->madeBudget = DefaultUnusedMadeBudget;
            s->clock = 0;
        });
        return new Store;
    }();
    return *s;
}

std::size_t bytesOf(const Texture& t) { return std::size_t(t.image.sizeInBytes()); }

// Only the store holds the picture.
bool unused(const std::shared_ptr<const Texture>& t) { return t.use_count() == 1; }

std::string key(const std::string& name)
{
    std::string k = name;
    std::replace(k.begin(), k.end(), '\\', '/');
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return k;
}

bool isDynamicName(const std::string& name) { return !name.empty() && name[0] == '>'; }

// The file named, or the file of that name in the stored texture folder.
std::string findFile(const std::string& file)
{
    std::string resolved = platform::resolvePath(file);
    if (QFileInfo(QString::fromStdString(resolved)).isFile()) return resolved;
    auto folder = platform::registry::readValue(platform::registry::Hive::CurrentUser, O2CLIB::RegistrySchluessel,
                                                "TexturePath");
    if (!folder || folder->data.empty()) return resolved;
    std::string name = file;
    std::replace(name.begin(), name.end(), '\\', '/');
    name = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    std::string dir = folder->data;
    std::replace(dir.begin(), dir.end(), '\\', '/');
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::string candidate = platform::resolvePath(dir + name);
    return QFileInfo(QString::fromStdString(candidate)).isFile() ? candidate : resolved;
}

QImage readPicture(const std::string& file) { return platform::bildLesen(findFile(file)); }

// Pictures of entries no one else holds beyond budget bytes go, the longest unused first.
template <class Entries>
void dropIdle(Entries& entries, std::size_t budget)
{
    std::vector<typename Entries::iterator> idle;
    std::size_t idleBytes = 0;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (unused(it->second.picture)) {
            idle.push_back(it);
            idleBytes += bytesOf(*it->second.picture);
        }
    if (idleBytes <= budget) return;
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    for (auto it : idle) {
        if (idleBytes <= budget) break;
        idleBytes -= bytesOf(*it->second.picture);
        entries.erase(it);
    }
}

} // namespace

std::shared_ptr<const Texture> fromImage(const std::string& name, const QImage& image)
{
    auto t = std::make_shared<Texture>();
    t->name = name;
    if (!image.isNull()) t->image = image.convertToFormat(QImage::Format_RGBA8888);
    t->serial = nextSerial();
    return t;
}

std::shared_ptr<const Texture> get(const std::string& name)
{
    if (name.empty()) return nullptr;
    std::string k = key(name);
    Store& st = store();
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        if (isDynamicName(name)) {
            auto it = st.dynamic.find(k);
            if (it == st.dynamic.end()) return fromImage(name, QImage());
            it->second.taken = true;
            return it->second.picture;
        }
        auto it = st.files.find(k);
        if (it != st.files.end()) {
            it->second.lastUse = ++st.clock;
            return it->second.picture;
        }
    }
    auto t = fromImage(name, readPicture(name));
    std::lock_guard<std::mutex> lock(st.mutex);
    st.files[k] = FileEntry{t, ++st.clock};
    return t;
}

std::shared_ptr<const Texture> load(const std::string& file, platform::Namensherkunft herkunft)
{
    if (file.empty()) return nullptr;
    const bool gewaehlt = herkunft == platform::Namensherkunft::Gewaehlt;
    if (isDynamicName(file) && !gewaehlt) {
        auto t = get(file);
        return t && !t->image.isNull() ? t : nullptr;
    }
    // A window's add-on objects replace their colour picture at every build; an unchanged file
    // is not decoded again.
    const std::string found = gewaehlt ? file : findFile(file);
    // A chosen file's entry is its exact name, which no name compared without regard to case
    // (they hold no NUL) can meet.
    const std::string k = gewaehlt ? std::string(1, '\0') + file : key(file);
    const QFileInfo info(QString::fromStdString(found));
    const FileStamp stamp{found, info.lastModified(), info.exists() ? info.size() : -1};
    Store& st = store();
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        auto it = st.files.find(k);
        if (it != st.files.end() && stamp.size >= 0 && it->second.stamp == stamp && it->second.picture &&
            !it->second.picture->image.isNull()) {
            it->second.lastUse = ++st.clock;
            return it->second.picture;
        }
    }
    QImage img = platform::bildLesen(found);
    if (img.isNull()) return nullptr;
    auto t = fromImage(file, img);
    std::lock_guard<std::mutex> lock(st.mutex);
    st.files[k] = FileEntry{t, ++st.clock, stamp};
    return t;
}

std::shared_ptr<const Texture> putDynamic(const std::string& name, const QImage& image)
{
    auto t = fromImage(name, image);
    Store& st = store();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.dynamic[key(name)] = DynamicEntry{t, false};
    return t;
}

std::shared_ptr<const Texture> made(const std::string& description,
                                    const std::function<std::shared_ptr<Texture>()>& make)
{
    Store& st = store();
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        auto it = st.made.find(description);
        if (it != st.made.end()) {
            it->second.lastUse = ++st.clock;
            return it->second.picture;
        }
    }
    std::shared_ptr<const Texture> picture = make();
    if (!picture || picture->image.isNull()) return picture;
    std::lock_guard<std::mutex> lock(st.mutex);
    // Another thread may have made the same picture meanwhile: one picture per description.
    auto [it, fresh] = st.made.try_emplace(description, MadeEntry{picture, 0});
    it->second.lastUse = ++st.clock;
    return it->second.picture;
}

void putShared(const std::string& name, const std::shared_ptr<const Texture>& picture)
{
    if (!picture) return;
    // The name's own view of the picture (same pixels, same upload): its count says whether
    // objects still use the name, while the picture itself stays with the store as long as any
    // name (or the budget) keeps it.
    auto handle = std::make_shared<Texture>(*picture);
    handle->name = name;
    handle->shared = picture;
    Store& st = store();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.dynamic[key(name)] = DynamicEntry{handle, false};
}

std::size_t setUnusedMadeBudget(std::size_t bytes)
{
    Store& st = store();
    std::lock_guard<std::mutex> lock(st.mutex);
    return std::exchange(st.madeBudget, bytes);
}

void clearFileCache()
{
    Store& st = store();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.files.clear();
}

void releaseUnused(bool sceneEmptied)
{
    Store& st = store();
    std::lock_guard<std::mutex> lock(st.mutex);
    std::erase_if(st.dynamic, [&](const auto& e) {
        return unused(e.second.picture) && (e.second.taken || sceneEmptied);
    });
    dropIdle(st.made, st.madeBudget);
    // A file that could not be read is tried again next time.
    std::erase_if(st.files, [](const auto& e) { return unused(e.second.picture) && e.second.picture->image.isNull(); });
    dropIdle(st.files, UnusedFileBudget);
}

void releaseHeld(std::vector<std::shared_ptr<const Texture>>& held)
{
    Store& st = store();
    std::lock_guard<std::mutex> lock(st.mutex);
    bool madeIdle = false, fileIdle = false;
    for (auto& t : held) {
        if (!t) continue;
        const std::string k = key(t->name);
        auto d = st.dynamic.find(k);
        auto f = st.files.find(k);
        if (d != st.dynamic.end() && d->second.picture == t) {
            t.reset();
            if (d->second.taken && unused(d->second.picture)) {
                madeIdle = madeIdle || d->second.picture->shared;
                st.dynamic.erase(d);
            }
        } else if (f != st.files.end() && f->second.picture == t) {
            t.reset();
            fileIdle = fileIdle || unused(f->second.picture);
        }
    }
    held.clear();
    if (madeIdle) dropIdle(st.made, st.madeBudget);
    if (fileIdle) dropIdle(st.files, UnusedFileBudget);
}

Usage usage()
{
    Store& st = store();
    std::lock_guard<std::mutex> lock(st.mutex);
    // A made picture is counted once, however many names it is kept under.
    std::set<std::uint64_t> seen;
    Usage u;
    auto count = [&](const std::shared_ptr<const Texture>& t) {
        if (!seen.insert(t->serial).second) return;
        ++u.pictures;
        u.bytes += bytesOf(*t);
    };
    for (const auto& [k, e] : st.made) count(e.picture);
    for (const auto& [k, e] : st.dynamic) count(e.picture);
    for (const auto& [k, e] : st.files) count(e.picture);
    return u;
}

} // namespace o2c::TextureStore
