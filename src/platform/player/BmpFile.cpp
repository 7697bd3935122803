/*
 * Encodes the image as BMP into a QByteArray through a QBuffer, then hands those bytes to
 * platform::replaceFile and returns its result.
 */
#include "platform/player/BmpFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string_view>

namespace o2c {

std::error_code writeBmp(const QImage& image, const std::string& file, platform::ReadOnlyTarget readOnly)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A null image, a buffer that will not open or a failed encoding is reported as
    // invalid_argument, and nothing is written.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
        return std::make_error_code(std::errc::invalid_argument);
    return platform::replaceFile(file, std::string_view(bytes.constData(), std::size_t(bytes.size())), readOnly);
}

} // namespace o2c
