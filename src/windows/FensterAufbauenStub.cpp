// Stand-in for the builder's accessory step until its module is merged.
#include "windows/FeDiFunktionenFenster.h"

namespace FeDiFunktionen {

void FensterZubehoerAufbauen(CFenster& fenster, platform::db::Recordset& zubehoer, std::int32_t positionsId)
{
    (void)fenster, (void)zubehoer, (void)positionsId;
}

} // namespace FeDiFunktionen
