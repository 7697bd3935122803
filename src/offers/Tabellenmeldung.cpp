/*
 * Builds the offer module's table messages. Each fixed phrase goes through Funktionen::Uebersetze,
 * while table names, paths, values and grund are inserted as they are. TabelleFehlt and
 * SpaltenPassen show their text, and UngueltigerWert returns it. SpaltenPassen uses GleicheSpalten
 * and reports a mismatch before anything is copied.
 */
#include "offers/Tabellenmeldung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "platform/db/Connection.h"

namespace Tabellenmeldung {

void TabelleFehlt(const std::string& tabelle, const std::string& datenbankPfad)
{
    Meldung::Zeigen(Funktionen::Uebersetze("Die Tabelle '") + tabelle + Funktionen::Uebersetze("' ist in der Datenbank '") +
                    datenbankPfad + Funktionen::Uebersetze("' nicht enthalten oder im falschen Format."));
}

std::string UngueltigerWert(const std::string& tabelle, const std::string& zeile, const std::string& spalte,
                            const std::string& wert, const std::string& grund)
{
    return Funktionen::Uebersetze("Der Wert '") + wert + Funktionen::Uebersetze("' in der Tabelle '") + tabelle +
           Funktionen::Uebersetze("', Zeile '") + zeile + Funktionen::Uebersetze("', Spalte '") + spalte + "' " + grund + ".";
}

bool GleicheSpalten(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Lists of different lengths never match. Otherwise each pair of names is compared at the same
    // position with sameName.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!platform::db::sameName(a[i], b[i])) return false;
    return true;
}

bool SpaltenPassen(platform::db::Connection& quelle, const std::string& quellTabelle, platform::db::Connection& ziel,
                   const std::string& zielTabelle)
{
    if (GleicheSpalten(quelle.columnNames(quellTabelle), ziel.columnNames(zielTabelle))) return true;
    Meldung::Zeigen(Funktionen::Uebersetze("Die Spalten der Tabelle '") + quellTabelle +
                    Funktionen::Uebersetze("' passen nicht zu denen der Tabelle '") + zielTabelle +
                    Funktionen::Uebersetze("'. Es wurde nichts kopiert."));
    return false;
}

} // namespace Tabellenmeldung
