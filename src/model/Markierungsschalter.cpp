#include "model/Markierungsschalter.h"

#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"

namespace Markierungsschalter {

bool Aus(const ModellUmgebung& umgebung) { return umgebung.MarkierungVersteckt; }

void MarkierungAnAus(CWintergarten& wg, ModellUmgebung& umgebung, O2CPlayer& player)
{
    // The furnishing mode keeps its own selection in the view; the marking stays out of it.
    if (Szene().EinrichtungsModus) return;
    if (!umgebung.MarkierungVersteckt) {
        wg.LoescheMarkierung();
        if (umgebung.ID_MarkiertesFassadenelement > 0) {
            player.CurrentObject(umgebung.ID_MarkiertesFassadenelement);
            player.ObjectDelete();
            umgebung.ID_MarkiertesFassadenelement = 0;
        }
        umgebung.MarkierungVersteckt = true;
        return;
    }
    if (umgebung.SegmenteTabAktiv())
        wg.MarkiereSegment(wg.MarkiertesSegment.lock());
    else if (const auto element = umgebung.MarkiertesFassadenelement.lock())
        umgebung.ID_MarkiertesFassadenelement = element->MarkierungDarstellen();
    // Switched on even where nothing is marked, so the switch never sticks in "off".
    umgebung.MarkierungVersteckt = false;
}

} // namespace Markierungsschalter
