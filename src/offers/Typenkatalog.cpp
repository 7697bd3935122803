/*
 * Fills the type catalogue in steps, each step clearing what depends on it. Manufacturers come
 * from Hersteller.ini. Choosing a manufacturer sets the global PfadStammdatenbank and fills the
 * profile series from G_Profilsysteme. Choosing a series stores its type and material-class table
 * names in globals, then fills Typen from the type table. T::TypenIDs maps each type's 1-based
 * place in Typen to its ID.
 */
#include "offers/Typenkatalog.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Inilesen.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/PathResolver.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"

#include <charconv>
#include <filesystem>

namespace {

namespace T = TALVDeklarationen;
using platform::db::quoteName;

std::string herstellerIni() { return T::DatenPfad + "Hersteller.ini"; }

int anzahlHersteller()
{
    const std::string text = Inilesen::IniLesen(herstellerIni(), "Allgemein", "AnzHersteller");
    int n = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Only text that is wholly an integer counts, so "3" gives 3 but "3 " or an empty value gives
    // 0.
    return ec == std::errc() && p == text.data() + text.size() ? n : 0;
}

bool bildVorhanden(const std::string& pfad)
{
    std::error_code ec;
    // The error_code overload reports a path that cannot be checked as missing instead of
    // throwing.
    return std::filesystem::is_regular_file(platform::resolvePath(pfad), ec);
}

void herstellerFehlt()
{
    Meldung::Zeigen(Funktionen::Uebersetze("In der Datei '") + herstellerIni() +
                    Funktionen::Uebersetze("' ist kein Hersteller mit einer Datenbank eingetragen."));
}

} // namespace

void Typenkatalog::HerstellerFuellen()
{
    // The list is filled only once; later calls do nothing.
    if (!Hersteller.empty()) return;
    const int n = anzahlHersteller();
    // Sections count from 1, as in "Hersteller1". Empty names are kept too, so indexes stay
    // aligned, but HerstellerWaehlen ignores them.
    for (int i = 1; i <= n; ++i) Hersteller.push_back(Inilesen::IniLesen(herstellerIni(), "Hersteller" + std::to_string(i), "Name"));
    if (Hersteller.empty()) {
        herstellerFehlt();
        return;
    }
    HerstellerWaehlen(0);
}

void Typenkatalog::HerstellerWaehlen(int index)
{
    if (index < 0 || index >= int(Hersteller.size()) || Hersteller[std::size_t(index)].empty()) return;
    const std::string datenbank = Inilesen::IniLesen(herstellerIni(), "Hersteller" + std::to_string(index + 1), "Datenbank");
    // A database value of "?" is treated as no database.
    if (datenbank == "?") {
        herstellerFehlt();
        return;
    }
    T::PfadStammdatenbank = T::DatenPfad + datenbank;
    ProfilreihenFuellen(T::PfadStammdatenbank);
    // Types of the previous series are cleared, but T::TypenIDs keeps its entries.
    Typen.clear();
}

void Typenkatalog::ProfilreihenFuellen(const std::string& dbname)
{
    Profilreihen.clear();
    try {
        // The connection uses the global path, while dbname only appears in the message.
        auto con = FeDiFunktionen::Verbindung(T::PfadStammdatenbank);
        if (!con->hasTable("G_Profilsysteme")) throw TalvError(TalvErrorNr::Datenbank, "", "ProfilreihenFuellen");
        auto rs = con->query("SELECT Systembezeichnung FROM G_Profilsysteme WHERE Status <> 1 ORDER BY Systembezeichnung");
        for (; !rs.eof(); rs.moveNext()) Profilreihen.push_back(rs.value(0).toText());
    } catch (const std::exception&) {
        // Any failure, including one partway through the rows, leaves the list empty.
        Profilreihen.clear();
        Tabellenmeldung::TabelleFehlt("G_Profilsysteme", dbname);
    }
}

void Typenkatalog::ProfilreiheWaehlen(const std::string& name)
{
    if (name.empty()) return;
    // A failed read gives an empty table name. TypenFuellen then reports that table as missing.
    const auto lesen = [&](const char* spalte) {
        try {
            return FeDiFunktionen::GetDBWert(T::PfadStammdatenbank, "G_Profilsysteme", "Systembezeichnung", name, spalte).toText();
        } catch (const std::exception&) {
            return std::string();
        }
    };
    T::AktuelleTypentabelle = lesen("Fenstertypentabelle");
    T::AktuelleMaterialklassentabelle = lesen("MaterialKlassenTabelle");
    TypenFuellen();
}

void Typenkatalog::TypenFuellen()
{
    Typen.clear();
    platform::db::Recordset rs;
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadStammdatenbank);
        const auto tabelle = con->tableName(T::AktuelleTypentabelle);
        if (!tabelle) throw TalvError(TalvErrorNr::Datenbank, "", "TypenFuellen");
        rs = con->query("SELECT ID, BezeichnungZ1, Bitmap FROM " + quoteName(*tabelle) +
                        " WHERE Status <> 1 ORDER BY BezeichnungZ1");
    } catch (const std::exception&) {
        Tabellenmeldung::TabelleFehlt(T::AktuelleTypentabelle, T::PfadStammdatenbank);
        return;
    }
    // Rows are read outside the try, so an error here is not turned into a message.
    for (; !rs.eof(); rs.moveNext()) {
        Typ typ;
        typ.ID = static_cast<std::int32_t>(rs.value(0).toInt());
        typ.BezeichnungZ1 = rs.value(1).toText();
        const std::string bitmap = rs.value(2).toText();
        typ.Bild = T::PicPfad + bitmap;
        // An empty or missing picture raises one message per type and falls back to nopic.bmp.
        if (bitmap.empty() || !bildVorhanden(typ.Bild)) {
            Meldung::Zeigen(Funktionen::Uebersetze("Das Bild '") + bitmap + Funktionen::Uebersetze("' konnte im Pfad '") +
                            T::PicPfad + Funktionen::Uebersetze("' nicht gefunden werden."));
            typ.Bild = T::PicPfad + "nopic.bmp";
        }
        Typen.push_back(std::move(typ));
        const std::size_t platz = Typen.size();
        // Entry 0 is never written here. The vector grows with zeros so that the third type lands
        // in TypenIDs[3], and entries beyond the current count are left as they were.
        if (T::TypenIDs.size() <= platz) T::TypenIDs.resize(platz + 1, 0);
        T::TypenIDs[platz] = Typen.back().ID;
    }
}
