// The marked facade element: moving its red outline through the conservatory's elements, keeping
// the positions list on the row of its window, and taking its window out of the view, the offer
// and the list. The marking state is the model's window state (ModellUmgebung), the one place the
// rest of the program reads it.
#include "offers/Positionsbearbeitung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SzenenObjekt.h"
#include "offers/FeDiFunktionenPreisberechnung.h"

namespace T = TALVDeklarationen;

namespace {

using ElementZeiger = std::shared_ptr<CFassadenelement>;
using FassadeZeiger = std::shared_ptr<CFassade>;

ElementZeiger erstesElement(const FassadeZeiger& f)
{
    return f && f->Fassadenelemente.Count() > 0 ? f->Fassadenelemente.Item(1) : nullptr;
}

ElementZeiger letztesElement(const FassadeZeiger& f)
{
    return f && f->Fassadenelemente.Count() > 0 ? f->Fassadenelemente.Item(f->Fassadenelemente.Count()) : nullptr;
}

// Where both directions start with nothing marked: the first facade of the segment created first
// (not the leftmost one), or, when it has none, the nearest facade in the walking direction.
ElementZeiger ringAnfang(const CWintergarten& wg, bool vorwaerts)
{
    return erstesElement(wg.Segmente.Item(1)->GetErsteFassade(vorwaerts));
}

// One step of "-->" (vorwaerts) or "<--" along the ring of all facade elements: the elements of
// a facade in order, the facades of a segment in order, the segments from left to right along
// the chain and from the rightmost on to the leftmost one. Backwards the previous facade is
// entered at its last element. Segments without facades are passed over.
ElementZeiger ringSchritt(const CWintergarten& wg, const CFassadenelement& m, bool vorwaerts)
{
    const CFassade& f = *m.Fassade;
    const std::int32_t k = m.indx + (vorwaerts ? 1 : -1);
    if (k >= 1 && k <= f.Fassadenelemente.Count()) return f.Fassadenelemente.Item(k);
    const SegmentZeiger s = f.Segment.lock();
    if (!s) return nullptr;
    const std::int32_t j = f.Index + (vorwaerts ? 1 : -1);
    FassadeZeiger naechste;
    if (j >= 1 && j <= s->Fassaden.Count()) {
        naechste = s->Fassaden.Item(j);
    } else {
        SegmentZeiger nachbar = (vorwaerts ? s->Rechtsdaneben : s->Linksdaneben).lock();
        if (!nachbar) nachbar = (vorwaerts ? wg.LinksAussen : wg.RechtsAussen).lock();
        if (!nachbar) return nullptr;
        naechste = vorwaerts ? nachbar->GetErsteFassade(true) : nachbar->GetLetzteFassade(false);
    }
    return vorwaerts ? erstesElement(naechste) : letztesElement(naechste);
}

// The element a mode marks; none when the mode marks nothing.
ElementZeiger zielElement(const CWintergarten& wg, const ElementZeiger& m, std::int32_t welches,
                          std::int32_t ErstesInSegment)
{
    const bool markiert = m && m->Fassade;
    switch (welches) {
    case 1:
    case -1: {
        const bool vorwaerts = welches == 1;
        ElementZeiger e = markiert ? ringSchritt(wg, *m, vorwaerts) : nullptr;
        // An element whose segment is gone starts the walk afresh.
        return e ? e : ringAnfang(wg, vorwaerts);
    }
    case 10:
        if (!markiert) return ringAnfang(wg, true);
        return m->Fassade->Fassadenelemente.Count() > 0 ? m->Fassade->Fassadenelemente.Item(1) : nullptr;
    case 20:
        return m;
    case 30:
        if (ErstesInSegment < 1 || ErstesInSegment > wg.Segmente.Count()) return nullptr;
        return erstesElement(wg.Segmente.Item(ErstesInSegment)->GetErsteFassade(true));
    default:
        return nullptr;
    }
}

} // namespace

void Positionsbearbeitung::MarkiereFassadenelement(std::int32_t welches, std::int32_t ErstesInSegment)
{
    ModellUmgebung& u = ModellUmgebung::Aktuell();
    if (welches == 0) {
        // The model's own removal, called past any override that forwards here.
        u.ModellUmgebung::MarkiereFassadenelement(0, 0);
        return;
    }
    const CWintergarten* wg = T::Wintergarten.get();
    if (!wg || wg->Segmente.Count() == 0) return;
    const ElementZeiger e = zielElement(*wg, u.MarkiertesFassadenelement.lock(), welches, ErstesInSegment);
    if (!e) return;
    SzenenObjekt::Loeschen(nullptr, u.ID_MarkiertesFassadenelement);
    u.MarkiertesFassadenelement = e;
    // The list holds each position once, so exactly its row is chosen.
    if (e->ID_Position != 0)
        if (const int zeile = GridPositionen.ZeileMit("ID", e->ID_Position); zeile > 0) GridPositionen.SetRow(zeile);
    u.ID_MarkiertesFassadenelement = e->MarkierungDarstellen();
}

void Positionsbearbeitung::LoescheMarkiertesFassadenelement()
{
    const CWintergarten* wg = T::Wintergarten.get();
    if (!wg || wg->Segmente.Count() == 0) return;
    const ElementZeiger m = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
    if (!m || m->ID_Position == 0) return;
    const std::int32_t id = m->ID_Position;
    // The rows go first, whatever the element's width: a database that refuses the deletion
    // raises its error before the element has changed.
    ModellUmgebung::PositionszeilenLoeschen(std::set<std::int32_t>{id});
    m->FensterEntfernen(nullptr);
    listenUndSummenNachfuehren({id});
}

void Positionsbearbeitung::PositionEntfernen(std::int32_t ID_Position)
{
    if (ID_Position != 0) PositionenEntfernen({ID_Position});
}

// Whether or not the list shows a position: rows left behind would still be priced and printed
// with the offer. The rows of all of them go in one transaction, before any list changes.
void Positionsbearbeitung::PositionenEntfernen(const std::set<std::int32_t>& ids)
{
    if (ids.empty()) return;
    ModellUmgebung::PositionszeilenLoeschen(ids);
    listenUndSummenNachfuehren(ids);
}

void Positionsbearbeitung::listenUndSummenNachfuehren(const std::set<std::int32_t>& ids)
{
    ModellUmgebung::Aktuell().Geaendert();
    T::MarkierteZeileZubehoer = 0;
    for (const std::int32_t id : ids) LoescheAusFensterliste(std::to_string(id));
    if (GridPositionen.Rows() == 1) ListeFuellenZubehoer(0, false);
    FeDiFunktionen::GesamtpreiseAktualisieren();
}

void Positionsbearbeitung::Command1Click()
{
    MarkiereFassadenelement(-1, 0);
    ModellUmgebung::Aktuell().MarkierungVersteckt = false;
}

void Positionsbearbeitung::Command5Click()
{
    MarkiereFassadenelement(1, 0);
    ModellUmgebung::Aktuell().MarkierungVersteckt = false;
}

void Positionsbearbeitung::Command6Click() { LoescheMarkiertesFassadenelement(); }
