#include "ui/common/Bilddatei.h"

#include "platform/common/ReadRegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace Bilddatei {
namespace {

// The size sits in a picture's head; a megabyte holds it behind any embedded preview, so asking
// it (each time a window lays itself out) never reads a large picture whole.
constexpr std::uintmax_t KopfBytes = 1024 * 1024;

// Runs f on a reader over the bytes of the file (of its first bis bytes with kopf); false and why
// in grund when it cannot be read.
template <class F>
bool mitLeser(const QString& pfad, QString* grund, std::uintmax_t bis, platform::BeyondBound jenseits, F f)
{
    const platform::ReadResult gelesen = platform::readRegularFile(pfad.toStdString(), bis, jenseits);
    if (!gelesen) {
        if (grund) *grund = QString::fromStdString(gelesen.reason);
        return false;
    }
    // The bytes stay in gelesen while the reader works: no second copy of a large picture.
    QByteArray bytes = QByteArray::fromRawData(gelesen.bytes.data(), qsizetype(gelesen.bytes.size()));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    leser.setAutoTransform(true);
    if (f(leser)) return true;
    if (grund) *grund = leser.errorString();
    return false;
}

} // namespace

QImage Lesen(const QString& pfad, QString* grund)
{
    QImage bild;
    mitLeser(pfad, grund, platform::kMaxPictureBytes, platform::BeyondBound::Refuse,
             [&](QImageReader& leser) { return leser.read(&bild); });
    return bild;
}

QSize Groesse(const QString& pfad)
{
    QSize groesse;
    mitLeser(pfad, nullptr, KopfBytes, platform::BeyondBound::Cut, [&](QImageReader& leser) {
        groesse = leser.size();
        return groesse.isValid();
    });
    return groesse;
}

} // namespace Bilddatei
