// Stand-ins for the positions tab's marking, removal and insertion while they are built
// elsewhere: just enough for the catalogue maintenance to run its sample window.
#include "offers/Positionsbearbeitung.h"

#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"

void Positionsbearbeitung::ListViewTypenDblClick()
{
    TALVDeklarationen::FensterAufgebaut = !ModellUmgebung::Aktuell().MarkiertesFassadenelement.expired();
}
