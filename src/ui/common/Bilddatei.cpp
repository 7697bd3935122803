#include "ui/common/Bilddatei.h"

#include "platform/picture/BildLeser.h"

namespace Bilddatei {
namespace {

// The size sits in a picture's head; a megabyte holds it behind any embedded preview, so asking
// it (each time a window lays itself out) never reads a large picture whole.
constexpr std::uintmax_t KopfBytes = 1024 * 1024;

} // namespace

QImage Lesen(const QString& pfad, QString* grund)
{
    return platform::bildLesen(pfad.toStdString(), grund);
}

QSize Groesse(const QString& pfad)
{
    platform::BildLeser kopf(pfad.toStdString(), KopfBytes, platform::BeyondBound::Cut);
    return kopf.datei() ? kopf.leser().size() : QSize();
}

} // namespace Bilddatei
