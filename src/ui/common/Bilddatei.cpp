#include "ui/common/Bilddatei.h"

#include "platform/common/ReadRegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace Bilddatei {
namespace {

// Runs f on a reader over the bytes of the file; false and why in grund when it cannot be read.
template <class F>
bool mitLeser(const QString& pfad, QString* grund, F f)
{
    const platform::ReadResult gelesen = platform::readRegularFile(pfad.toStdString(), platform::kMaxPictureBytes);
    if (!gelesen) {
        if (grund) *grund = QString::fromStdString(gelesen.reason);
        return false;
    }
    QByteArray bytes = QByteArray::fromStdString(gelesen.bytes);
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
    mitLeser(pfad, grund, [&](QImageReader& leser) { return leser.read(&bild); });
    return bild;
}

QSize Groesse(const QString& pfad)
{
    QSize groesse;
    mitLeser(pfad, nullptr, [&](QImageReader& leser) {
        groesse = leser.size();
        return groesse.isValid();
    });
    return groesse;
}

} // namespace Bilddatei
