#include "model/CWintergarten.h"

#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/ModellUmgebung.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"

#include <algorithm>

namespace {

// The segments as the camera fitting and the dimension lines see them: read from the current
// model at each call, so the scene never holds a copy of the chain.
std::vector<SegmentSicht> segmentSichten()
{
    std::vector<SegmentSicht> sichten;
    const auto& modell = TALVDeklarationen::Wintergarten;
    if (!modell) return sichten;
    for (const auto& segment : modell->Segmente) {
        SegmentSicht sicht;
        sicht.Einzelteile = &segment->Einzelteile;
        sicht.Bezeichnung = segment->Bezeichnung;
        const auto n = std::min(segment->AnzFussbodenPunkte, segment->anzSegmentPunkte);
        for (std::int32_t i = 1; i <= n; ++i) {
            const auto& p = segment->SegmentPunkte[static_cast<std::size_t>(i)];
            CPunkt punkt;
            punkt.X = p.X, punkt.Y = p.Y, punkt.Z = p.Z;
            sicht.FussbodenPunkte.push_back(punkt);
        }
        sichten.push_back(std::move(sicht));
    }
    return sichten;
}

std::vector<const ColEinzelteil*> teilelisten()
{
    std::vector<const ColEinzelteil*> listen;
    if (const auto& modell = TALVDeklarationen::Wintergarten)
        for (const auto& segment : modell->Segmente) listen.push_back(&segment->Einzelteile);
    return listen;
}

} // namespace

CWintergarten& CWintergarten::NeuesModell() { return ModellEinsetzen(std::make_shared<CWintergarten>()); }

CWintergarten& CWintergarten::ModellEinsetzen(std::shared_ptr<CWintergarten> modell)
{
    TALVDeklarationen::Wintergarten = std::move(modell);
    Szene().Wintergarten = &TALVDeklarationen::Wintergarten->Szenenwerte;
    Szene().Segmente = segmentSichten;
    Szene().Teilelisten = teilelisten;
    return *TALVDeklarationen::Wintergarten;
}

bool CWintergarten::HatFassaden() const
{
    for (const auto& segment : Segmente)
        if (segment->Fassaden.Count() > 0) return true;
    return false;
}

void CWintergarten::FensterEntfernen()
{
    for (const auto& segment : Segmente)
        for (const auto& fassade : segment->Fassaden)
            for (const auto& element : fassade->Fassadenelemente) element->FensterEntfernen(nullptr);
}

void CWintergarten::NeuerWintergarten()
{
    // The scene goes first: every id kept below names an object of the old scene.
    if (auto* player = Szene().Preview1) player->ClearScene();
    SzenenIdsVergessen();
    ModellUmgebung::Aktuell().MarkiertesFassadenelement.reset();

    Segmente.Leeren();
    ObjData.Leeren();
    MarkiertesSegment.reset();
    LinksAussen.reset();
    RechtsAussen.reset();
    Balkone = ColBalkonplatte{};
    Hintergrundbildname.clear();
    Hintergrundfarbe = 0; // none of its own: the view's
    Szenenwerte.MasseVonLinks = 0;
    Szenenwerte.MasseVonOben = Szenenwerte.MasseVonRechts = Szenenwerte.MasseVonVorne = 1;
    for (auto* feld : {&Kun_Firma, &Kun_Name, &Kun_Vorname, &Kun_Strasse, &Kun_Ort, &Kun_Land, &Kun_Anrede, &Kun_Nr,
                       &Angebotsnummer, &Angebotsdatum})
        feld->clear();
    BauPunktLx = BauPunktLy = 0, BauPunktLw = 180;
    BauPunktRx = BauPunktRy = BauPunktRw = 0;
    BauPunktLVorhanden = BauPunktRVorhanden = true;
    // A version left over from an opened old template would place the new segments by the old
    // rule and drop their extra angle.
    FileVersion.clear();

    SegmentHinzufuegen("links", "1. Grundmodell");
}
