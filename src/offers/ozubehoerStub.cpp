// Stand-ins for the pricing until it joins this branch: they price nothing.
#include "offers/Preisberechnung.h"

namespace FeDiFunktionen {

void PositionspreisBerechnen(std::int32_t) {}
void GesamtpreiseAktualisieren() {}
void ZubehoerpreisBerechnen(std::int32_t) {}

} // namespace FeDiFunktionen
