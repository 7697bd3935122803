// The free facade segment: a facade over nodes picked on other segments.
#include "model/CSegment.h"

#include "core/FunktionenUebersetzung.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"

void CSegment::Konstruiere_FreieFassade(const std::string&)
{
    // A contour the layout cannot close is refused before anything moves, so neither the
    // connections nor the facade change.
    if (Fassaden.Count() > 0) {
        if (const std::string fehler = Fassaden.Item(1)->KnotenPruefen(); !fehler.empty()) {
            ModellUmgebung::Aktuell().Nachricht(fehler);
            return;
        }
    }
    if (!TALV)
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Das Segment gehört zu keinem Wintergarten."),
                        "CSegment.Konstruiere_FreieFassade");
    const CWintergarten& wg = *TALV;
    // The free facade stands beside the chain: it takes the right building point without
    // moving it, so the next segment on the right continues from the same point.
    AnschlussRX = wg.BauPunktRx;
    AnschlussRY = wg.BauPunktRy;
    AnschlussRWz = wg.BauPunktRw;
    AnschlussRVorhanden = true;
    AnschlussLX = wg.BauPunktRx;
    AnschlussLY = wg.BauPunktRy;
    AnschlussLWz = wg.BauPunktRw - 180;
    AnschlussLVorhanden = true;
    if (Fassaden.Count() > 0) return;

    const auto fassade = Fassaden.Add();
    const auto element = fassade->Fassadenelemente.Add();
    fassade->Index = Fassaden.Count();
    fassade->Segment = weak_from_this();
    element->indx = 1;
    fassade->Linksdaneben.reset();
    if (wg.Segmente.Count() > 1)
        if (const auto links = wg.LinksAussen.lock(); links && links->Fassaden.Count() > 0)
            fassade->Rechtsdaneben = links->Fassaden.Item(1);
    element->Polypunkte = ColPunkt{};
    element->Fassade = fassade.get();
    element->Breite = fassade->Breite;
    element->breite_relativ = 1;
}
