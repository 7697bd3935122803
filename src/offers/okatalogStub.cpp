// Stand-ins for the positions tab's marking, removal and insertion while they are built
// elsewhere: just enough for the catalogue maintenance to run its sample window.
#include "offers/Positionsbearbeitung.h"

#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"

void Positionsbearbeitung::MarkiereFassadenelement(std::int32_t welches, std::int32_t ErstesInSegment)
{
    auto& u = ModellUmgebung::Aktuell();
    const auto& wg = TALVDeklarationen::Wintergarten;
    if (welches != 30 || !wg || ErstesInSegment < 1 || ErstesInSegment > wg->Segmente.Count()) return;
    const auto f = wg->Segmente.Item(ErstesInSegment)->GetErsteFassade(true);
    if (!f || f->Fassadenelemente.Count() == 0) return;
    u.MarkiertesFassadenelement = f->Fassadenelemente.Item(1);
}

void Positionsbearbeitung::Command1Click() {}
void Positionsbearbeitung::Command6Click() {}

void Positionsbearbeitung::ListViewTypenDblClick()
{
    TALVDeklarationen::FensterAufgebaut = !ModellUmgebung::Aktuell().MarkiertesFassadenelement.expired();
}
