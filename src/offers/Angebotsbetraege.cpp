/*
 * Reads the current offer's position amounts and sum from the order database and words the
 * difference between two such readings. Lesen gives a Stand. Aenderungen compares two of them by
 * position ID and returns the text to show, or an empty string when nothing changed.
 */
#include "offers/Angebotsbetraege.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"

#include <cmath>

namespace Angebotsbetraege {

namespace {

namespace T = TALVDeklarationen;
using platform::db::Value;

// An amount may be stored as a number or as text; text goes through Zahlen::Val.
double Betrag(const Value& wert) { return wert.isNumber() ? wert.toDouble() : Zahlen::Val(wert.toText()); }

// Both amounts are first taken to cents by Zahlen::Centbetrag, so amounts that agree there count
// as equal.
bool Verschieden(double a, double b) { return std::fabs(Zahlen::Centbetrag(a) - Zahlen::Centbetrag(b)) >= 0.005; }

std::string Euro(double betrag) { return Zahlen::FormatBetrag(betrag) + " €"; }

// The most positions one note names.
constexpr int kHoechstens = 10;

} // namespace

Stand Lesen()
{
    Stand stand;
    // Without a current offer nothing is read: there are no positions and the sum is 0.
    if (T::IDAngebot == 0) return stand;
    TryStep::run([&] {
        auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        const auto tabelle = con->tableName(Angebotstabellen::Positionen());
        // When the positions table has no name in this database, the stand stays empty, sum
        // included.
        if (!tabelle) return;
        for (auto rs = con->query("SELECT ID, Positionsnummer, BezeichnungPrint, GPinklZubehoer FROM " +
                                  platform::db::quoteName(*tabelle));
             !rs.eof(); rs.moveNext())
            stand.positionen[std::int32_t(rs.value(0).toInt())] = {rs.value(1).toText(), rs.value(2).toText(),
                                                                   Betrag(rs.value(3))};
        stand.summe = Betrag(con->queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}));
    });
    return stand;
}

std::string Aenderungen(const Stand& vorher, const Stand& nachher)
{
    std::string zeilen;
    int genannt = 0, weitere = 0;
    // Positions are walked in ID order. One that exists only before or only after is not named.
    for (const auto& [id, neu] : nachher.positionen) {
        const auto alt = vorher.positionen.find(id);
        if (alt == vorher.positionen.end() || !Verschieden(alt->second.betrag, neu.betrag)) continue;
        // After ten named positions the rest are only counted: 13 changed positions give ten lines
        // and "und 3 weitere Positionen".
        if (genannt == kHoechstens) {
            ++weitere;
            continue;
        }
        ++genannt;
        zeilen += "\n" + Funktionen::Uebersetze("Pos.") + " " + neu.nummer + " „" + neu.bezeichnung + "“: " +
                  Euro(alt->second.betrag) + " → " + Euro(neu.betrag);
    }
    // A changed sum alone is still reported, with no position lines.
    if (genannt == 0 && !Verschieden(vorher.summe, nachher.summe)) return {};
    if (weitere > 0)
        zeilen += "\n" + Funktionen::Uebersetze("und") + " " + std::to_string(weitere) + " " +
                  Funktionen::Uebersetze("weitere Positionen");
    return Funktionen::Uebersetze("Beim Öffnen wurden die Fenster neu aufgebaut und ihre Positionen nach den "
                                  "aktuellen Preisen berechnet. Diese Beträge weichen vom gespeicherten Angebot ab:") +
           zeilen + "\n" + Funktionen::Uebersetze("Summe der Positionen:") + " " + Euro(vorher.summe) + " → " +
           Euro(nachher.summe);
}

} // namespace Angebotsbetraege
