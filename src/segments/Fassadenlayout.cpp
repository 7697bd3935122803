#include "segments/Fassadenlayout.h"

#include "model/NochNichtUmgesetzt.h"

namespace Fassadenlayout {

void Anwenden(CSegment&, CFassade&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    NochNichtUmgesetzt("CSegment.FassadenAbmessungenAktualisieren");
}

} // namespace Fassadenlayout
