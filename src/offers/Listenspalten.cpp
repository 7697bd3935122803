/*
 * Holds the two column tables as function-local statics, built on the first call and kept until
 * the program ends, so the returned references and their views of string literals stay valid. A
 * row's place in its table is its column's place in the grid. Columns with an empty field, such as
 * BrTeilungen, DB or the colours, are skipped by ZeileFuellen and must be written by other code.
 */
#include "offers/Listenspalten.h"

namespace Listenspalten {

namespace {
using F = Gitter::Format;
using A = Gitter::Ausrichtung;
} // namespace

// The amount headers end in a space and take the unit "€", so GP shows as "GP €"; the accessory
// table gets the same with an unspaced header and the unit " €". Width is Masz but height
// MaszEinfach, so a height shows in single precision.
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
    // Moving a row here moves its column in every grid built from this table; ID stays at 0 only
    // while it stays first.
    return tabelle;
}

// Here EPmanuell is ManuellBetrag, so -1 shows empty, and AutoEP and GP have no field and are
// written by the pricing. Anzahl and M1 to M3 are Text columns, so a text that is no number stays
// as written instead of showing empty as in a Zahl column. Width 0 hides Artikelnummer,
// Mengeneinheit, MTK, DB, both colours, Kommentar2, Kommentar3 and Bestellen.
const Gitter::Spalten& Zubehoer()
{
    // Width 0 hides a column; it still holds its value. Texts read from the left, numbers from the
    // right; the ID keeps the grid's default.
    static const Gitter::Spalten tabelle{
        {"ID", "ID", F::Zahl, "", "", 0, A::Standard},
        {"UnterPositionsnummer", "UnterPositionsnummer", F::Text, "Pos.", "", 400, A::Rechts},
        {"Artikelnummer", "Artikelnummer", F::Text, "Art.-Nr.", "", 0, A::Rechts},
        {"Anzahl", "Anzahl", F::Text, "Anz.", "", 400, A::Rechts},
        {"Mengeneinheit", "Mengeneinheit", F::Text, "ME", "", 0, A::Rechts},
        {"BezeichnungPrint", "BezeichnungPrint", F::Text, "Benennung", "", 3050, A::Links},
        {"Feld", "Feld", F::Text, "Feld", "", 700, A::Rechts},
        {"Lage", "Lage", F::Text, "Lage", "", 700, A::Rechts},
        {"MTK", "MTK", F::Text, "MTK", "", 0, A::Rechts},
        {"M1", "M1", F::Text, "M1", "", 550, A::Rechts},
        {"M2", "M2", F::Text, "M2", "", 550, A::Rechts},
        {"M3", "M3", F::Text, "M3", "", 550, A::Rechts},
        {"AutoEP", "", F::Betrag, "autoEP", " €", 750, A::Rechts},
        {"EPmanuell", "EPmanuell", F::ManuellBetrag, "manuEP", " €", 850, A::Rechts},
        {"DB", "", F::Betrag, "DB", " €", 0, A::Rechts},
        {"GP", "", F::Betrag, "GP", " €", 750, A::Rechts},
        {"Innenfarbe", "", F::Text, "Innenfarbe", "", 0, A::Rechts},
        {"Aussenfarbe", "", F::Text, "Außenfarbe", "", 0, A::Rechts},
        {"Einbaumass1", "Einbaumass1", F::Text, "Einbaumass1", "", 1050, A::Rechts},
        {"Einbaumass2", "Einbaumass2", F::Text, "Einbaumass2", "", 1050, A::Rechts},
        {"Einbaumass3", "Einbaumass3", F::Text, "Einbaumass3", "", 1050, A::Rechts},
        {"UebernahmeKorrM1", "UebernahmeKorrM1", F::Text, "Ü-Korr M1", "", 900, A::Rechts},
        {"UebernahmeKorrM2", "UebernahmeKorrM2", F::Text, "Ü-Korr M2", "", 900, A::Rechts},
        {"UebernahmeKorrM3", "UebernahmeKorrM3", F::Text, "Ü-Korr M3", "", 900, A::Rechts},
        {"Kommentar", "Kommentar", F::Text, "Kommentar", "", 1500, A::Links},
        {"Kommentar2", "Kommentar2", F::Text, "Kommentar2", "", 0, A::Links},
        {"Kommentar3", "Kommentar3", F::Text, "Kommentar3", "", 0, A::Links},
        {"Bestellen", "Bestellen", F::Text, "bestellen", "", 0, A::Links},
    };
    return tabelle;
}

} // namespace Listenspalten
