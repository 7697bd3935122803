#include "programm/FassadenZuPositionen.h"

#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/ModellUmgebung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Positionsbearbeitung.h"
#include "windows/FeDiFunktionenFenster.h"

void FassadenZuPositionen::MarkiereFassadenelement(std::int32_t welches, CFassade& fassade)
{
    // Mode 10 marks the first element of the facade the dialog changed, wherever the marking
    // stood before.
    auto& u = ModellUmgebung::Aktuell();
    const auto m = u.MarkiertesFassadenelement.lock();
    if (welches == 10 && (!m || m->Fassade != &fassade) && fassade.Fassadenelemente.Count() > 0)
        u.MarkiertesFassadenelement = fassade.Fassadenelemente.Item(1);
    positionen_.MarkiereFassadenelement(welches, 0);
}

void FassadenZuPositionen::LoescheMarkiertesFassadenelement() { positionen_.LoescheMarkiertesFassadenelement(); }

void FassadenZuPositionen::FensterAufbauen(std::int32_t ID_Position)
{
    // The builder builds into the marked element; a position held by another element would land
    // in the wrong opening.
    const auto m = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
    if (ID_Position == 0 || !m || m->ID_Position != ID_Position) return;
    // The new size is priced at once, with the accessories the build measured and the offer's
    // totals, so the offer never shows the price of the old one.
    FeDiFunktionen::FensterAufbauen(ID_Position);
    FeDiFunktionen::PositionspreisBerechnen(ID_Position);
}
