#include "platform/player/TextureStore.h"

#include "platform/common/PathResolver.h"
#include "platform/player/O2CLIB.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace o2c::TextureStore {

namespace {

std::mutex& storeMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, std::shared_ptr<const Texture>>& dynamicPictures()
{
    static std::map<std::string, std::shared_ptr<const Texture>> m;
    return m;
}

std::map<std::string, std::shared_ptr<const Texture>>& filePictures()
{
    static std::map<std::string, std::shared_ptr<const Texture>> m;
    return m;
}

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

QImage readPicture(const std::string& file)
{
    QImage img(QString::fromStdString(findFile(file)));
    return img;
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
    {
        std::lock_guard<std::mutex> lock(storeMutex());
        if (isDynamicName(name)) {
            auto it = dynamicPictures().find(k);
            return it != dynamicPictures().end() ? it->second : fromImage(name, QImage());
        }
        auto it = filePictures().find(k);
        if (it != filePictures().end()) return it->second;
    }
    auto t = fromImage(name, readPicture(name));
    std::lock_guard<std::mutex> lock(storeMutex());
    filePictures()[k] = t;
    return t;
}

std::shared_ptr<const Texture> load(const std::string& file)
{
    if (file.empty()) return nullptr;
    if (isDynamicName(file)) {
        auto t = get(file);
        return t && !t->image.isNull() ? t : nullptr;
    }
    QImage img = readPicture(file);
    if (img.isNull()) return nullptr;
    auto t = fromImage(file, img);
    std::lock_guard<std::mutex> lock(storeMutex());
    filePictures()[key(file)] = t;
    return t;
}

void putDynamic(const std::string& name, const QImage& image)
{
    auto t = fromImage(name, image);
    std::lock_guard<std::mutex> lock(storeMutex());
    dynamicPictures()[key(name)] = t;
}

void clearFileCache()
{
    std::lock_guard<std::mutex> lock(storeMutex());
    filePictures().clear();
}

} // namespace o2c::TextureStore
