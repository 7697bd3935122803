#pragma once
// Pictures saved as bitmap files (BMP). The picture is encoded in memory and written through
// platform::replaceFile, like every other file of the program.
#include "platform/common/ReplaceFile.h"

#include <string>
#include <system_error>

class QImage;

namespace o2c {

// Writes image to file as BMP in the image's own pixel format; the reason of a failure (an
// empty image or one that cannot be encoded included), empty on success.
std::error_code writeBmp(const QImage& image, const std::string& file,
                         platform::ReadOnlyTarget readOnly = platform::ReadOnlyTarget::Refuse);

} // namespace o2c
