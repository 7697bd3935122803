#include "offers/Listenspalten.h"

namespace Listenspalten {

namespace {
using F = Gitter::Format;
using A = Gitter::Ausrichtung;
} // namespace

const Gitter::Spalten& Positionen()
{
    // Width 0 hides the ID and the margin.
    static const Gitter::Spalten tabelle{
        {"ID", "ID", F::Zahl, "", "", 0, A::Standard},
        {"Positionsnummer", "Positionsnummer", F::Text, "Pos.", "", 400, A::Rechts},
        {"Kundenpositionsnummer", "Kundenpositionsnummer", F::Text, "KD.Pos.", "", 700, A::Rechts},
        {"Artikelnummer", "Artikelnummer", F::Text, "Art.-Nr.", "", 800, A::Rechts},
        {"Anzahl", "Anzahl", F::Zahl, "Anz.", "", 400, A::Rechts},
        {"BezeichnungPrint", "BezeichnungPrint", F::Text, "Benennung", "", 3050, A::Links},
        {"Aussenmassrahmenbreite", "Aussenmassrahmenbreite", F::Masz, "Breite", "", 550, A::Rechts},
        {"BrTeilungen", "", F::Text, "Br.-Teilungen", "", 1050, A::Rechts},
        {"Aussenmassrahmenhoehe", "Aussenmassrahmenhoehe", F::MaszEinfach, "Höhe", "", 550, A::Rechts},
        {"HTeilungen", "", F::Text, "H.-Teilungen", "", 1000, A::Rechts},
        {"AutoEP", "AutoEP", F::Betrag, "autoEP ", "€", 750, A::Rechts},
        {"EPmanuell", "EPmanuell", F::Betrag, "manuEP ", "€", 850, A::Rechts},
        {"DB", "", F::Betrag, "DB ", "€", 0, A::Rechts},
        {"GP", "GP", F::Betrag, "GP ", "€", 750, A::Rechts},
        {"GPinklZubehoer", "GPinklZubehoer", F::Betrag, "GP+Z ", "€", 750, A::Rechts},
        {"Kommentar", "Kommentar", F::Text, "Kommentar", "", 1500, A::Links},
        {"Kommentar2", "Kommentar2", F::Text, "Kommentar2", "", 1500, A::Links},
        {"Kommentar3", "Kommentar3", F::Text, "Kommentar3", "", 1500, A::Links},
        {"Bestellen", "Bestellen", F::Text, "bestellen", "", 1500, A::Links},
    };
    return tabelle;
}

const Gitter::Spalten& Zubehoer()
{
    static const Gitter::Spalten tabelle{
        {"ID", "ID", F::Zahl, "", ""},
        {"UnterPositionsnummer", "UnterPositionsnummer", F::Text, "Pos.", ""},
        {"Artikelnummer", "Artikelnummer", F::Text, "Art.-Nr.", ""},
        {"Anzahl", "Anzahl", F::Text, "Anz.", ""},
        {"Mengeneinheit", "Mengeneinheit", F::Text, "ME", ""},
        {"BezeichnungPrint", "BezeichnungPrint", F::Text, "Benennung", ""},
        {"Feld", "Feld", F::Text, "Feld", ""},
        {"Lage", "Lage", F::Text, "Lage", ""},
        {"MTK", "MTK", F::Text, "MTK", ""},
        {"M1", "M1", F::Text, "M1", ""},
        {"M2", "M2", F::Text, "M2", ""},
        {"M3", "M3", F::Text, "M3", ""},
        {"AutoEP", "", F::Betrag, "autoEP", ""},
        {"EPmanuell", "EPmanuell", F::Manuell, "manuEP", ""},
        {"DB", "", F::Betrag, "DB", ""},
        {"GP", "", F::Betrag, "GP", ""},
        {"Innenfarbe", "", F::Text, "Innenfarbe", ""},
        {"Aussenfarbe", "", F::Text, "Außenfarbe", ""},
        {"Einbaumass1", "Einbaumass1", F::Text, "Einbaumass1", ""},
        {"Einbaumass2", "Einbaumass2", F::Text, "Einbaumass2", ""},
        {"Einbaumass3", "Einbaumass3", F::Text, "Einbaumass3", ""},
        {"UebernahmeKorrM1", "UebernahmeKorrM1", F::Text, "Ü-Korr M1", ""},
        {"UebernahmeKorrM2", "UebernahmeKorrM2", F::Text, "Ü-Korr M2", ""},
        {"UebernahmeKorrM3", "UebernahmeKorrM3", F::Text, "Ü-Korr M3", ""},
        {"Kommentar", "Kommentar", F::Text, "Kommentar", ""},
        {"Kommentar2", "Kommentar2", F::Text, "Kommentar2", ""},
        {"Kommentar3", "Kommentar3", F::Text, "Kommentar3", ""},
        {"Bestellen", "Bestellen", F::Text, "bestellen", ""},
    };
    return tabelle;
}

} // namespace Listenspalten
