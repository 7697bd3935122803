/*
 * Sorts catalogue columns into kinds of number and reads and checks their values. A table built
 * once maps each lowercased column name to its kind. ArtDerSpalte looks a name up, Lesen picks the
 * Datenbankzahl reader for the kind, and ZeilePruefen runs both over the fields of a record's
 * current row.
 */
#include "offers/Katalogwerte.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace Katalogwerte {
namespace {

std::string klein(std::string t)
{
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values, which it does not accept.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return t;
}

const std::unordered_map<std::string, Art>& tabelle()
{
    // Built once, on the first call, with lowercased keys, so a lookup of the lowercased name
    // ignores letter case.
    static const std::unordered_map<std::string, Art> spalten = [] {
        std::unordered_map<std::string, Art> t;
        for (const char* s : {"PreisFix", "LfdmPreisM1", "QmPreisM1M2", "MinPreis", "Rasterpreis",
                              "AutoEP", "PreisDerEinzelposition", "PreisDerEinzelUnterposition", "Einkaufspreis"})
            t.emplace(klein(s), Art::Preis);
        for (const char* s : {"M1", "M2", "M3", "M1Min", "M2Min", "M3Min", "M1Max", "M2Max", "M3Max", "Einbaumass1",
                              "Einbaumass2", "Einbaumass3", "Aussenmassrahmenbreite", "Aussenmassrahmenhoehe", "InitBreite", "InitHoehe"})
            t.emplace(klein(s), Art::Mass);
        for (const char* s : {"Anzahl", "StdAnzahl"}) t.emplace(klein(s), Art::Anzahl);
        t.emplace(klein("EinkaufsRabattProzent"), Art::Rabatt);
        // A manual price below 0 stands for none.
        for (const char* s : {"EPmanuell", "manuEP", "AufschlagProzent", "KonturAufschlagProz", "KonturAufschlagAbs", "AufschlagProzAufRasterpreis",
                              "AufschlagProzAufPreistabelle", "UebernahmeKorrM1", "UebernahmeKorrM2", "UebernahmeKorrM3"})
            t.emplace(klein(s), Art::Zuschlag);
        for (const char* s : {"ZubehoerID", "IDWarengruppe", "IstProLfdmM", "KonturID", "FeldaufteilungID", "FluegelaufteilungID",
                              "Visualisierungsschluessel"})
            t.emplace(klein(s), Art::Kennung);
        return t;
    }();
    return spalten;
}

} // namespace

std::optional<Art> ArtDerSpalte(const std::string& spalte)
{
    const auto it = tabelle().find(klein(spalte));
    // "m1min", "M1MIN" and "M1Min" all find Mass; a name outside the table gives none.
    return it == tabelle().end() ? std::nullopt : std::optional<Art>(it->second);
}

Datenbankzahl::Befund Lesen(Art art, const platform::db::Value& wert)
{
    switch (art) {
    case Art::Preis:
    // Preis and Mass read with true and Zuschlag with false; that flag is all that tells their
    // readings apart.
    case Art::Mass: return Datenbankzahl::KatalogwertLesen(wert, true);
    case Art::Anzahl: return Datenbankzahl::AnzahlLesen(wert);
    case Art::Rabatt: {
        const auto b = Datenbankzahl::KatalogwertLesen(wert, true);
        // A discount of 150 becomes ZuGross with number 0, exactly 100 passes, and a failed read
        // is returned unchanged.
        return b.ok() && b.zahl > 100 ? Datenbankzahl::Befund{Datenbankzahl::Art::ZuGross, 0} : b;
    }
    case Art::Zuschlag: return Datenbankzahl::KatalogwertLesen(wert, false);
    case Art::Kennung: return Datenbankzahl::GanzLesen(wert);
    }
    // Reached only for a value outside the enumerators.
    return Datenbankzahl::Lesen(wert);
}

std::optional<Mangel> ZeilePruefen(const platform::db::Recordset& zeile)
{
    for (int i = 0; i < zeile.fieldCount(); ++i) {
        const auto art = ArtDerSpalte(zeile.fieldName(i));
        if (!art) continue;
        const auto wert = zeile.value(i);
        const auto b = Lesen(*art, wert);
        // Fields are checked in record order, so the first failing one is reported. An empty field
        // (Leer) is accepted, and the column keeps the record's spelling.
        if (!b.ok() && b.art != Datenbankzahl::Art::Leer) return Mangel{zeile.fieldName(i), wert.toText(), Datenbankzahl::Grund(b.art)};
    }
    return std::nullopt;
}

} // namespace Katalogwerte
