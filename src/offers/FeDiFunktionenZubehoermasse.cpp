#include "offers/FeDiFunktionenZubehoermasse.h"

#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/common/Runden.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "windows/CFenster.h"

#include <strings.h>

namespace Zubehoermasse {
namespace {

namespace T = TALVDeklarationen;
using platform::db::Value;

std::string Nr(int n) { return std::to_string(n); }

Value AlsWert(const std::optional<double>& zahl) { return zahl ? Value(*zahl) : Value::null(); }

Value PositionsWert(std::int32_t positionsId, const std::string& spalte)
{
    return FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Positionen(), "ID",
                                     std::to_string(positionsId), spalte);
}

// Part A for measure n; false when its key names no column.
bool MassUebernehmen(Zeile& zeile, int n, std::int32_t positionsId, const CFenster& fenster)
{
    const Uebernahme u = SchluesselLesen(zeile.Wert("M" + Nr(n) + "UebernehmenVon"));
    if (u.quelle == Quelle::Keine) return true;
    if (u.quelle == Quelle::Feldbreite || u.quelle == Quelle::Feldhoehe) {
        if (const auto mass = Feldmass(fenster, u.quelle, zeile.Wert("Feld").toText())) zeile.Setzen("M" + Nr(n), *mass);
        return true;
    }
    if (!SchluesselGueltig(n, u)) return false;
    zeile.Setzen("M" + Nr(n), PositionsWert(positionsId, u.spalte));
    return true;
}

// The whole-number bound of the grid edit; an empty bound stays none.
std::optional<double> GanzeGrenze(const Value& grenze)
{
    const auto zahl = Zahl(grenze);
    return zahl ? std::optional<double>(platform::rundeHalbZuGerade(*zahl)) : std::nullopt;
}

// The base size of the grid edit for the row; none when there is nothing to take over, so that
// the measure stays.
std::optional<double> BasisNachBearbeitung(int n, const Zeile& zeile)
{
    const Uebernahme u = SchluesselLesen(zeile.Wert("M" + Nr(n) + "UebernehmenVon"));
    switch (u.quelle) {
    case Quelle::Keine:
        return std::nullopt;
    case Quelle::Feldbreite:
    case Quelle::Feldhoehe:
        return Feldmass(AktuellesFenster(), u.quelle, zeile.Wert("Feld").toText());
    case Quelle::Rahmenbreite:
    case Quelle::Rahmenhoehe:
        if (!SchluesselGueltig(n, u)) return std::nullopt;
        // A frame size the position row does not hold leaves the measure as it is.
        return Zahl(PositionsWert(std::int32_t(Zahlen::Val(zeile.Wert("IDfenster").toText())), u.spalte));
    case Quelle::Spalte:
        // Only the frame sizes follow an edit; any other column gives the bare correction.
        if (!SchluesselGueltig(n, u)) return std::nullopt;
        return 0.0;
    }
    return std::nullopt;
}

// The clamp without its message; `angepasst` counts the bounds that changed the value.
std::optional<double> Klemmen(std::optional<double> wert, std::optional<double> min, std::optional<double> max,
                              int& angepasst)
{
    angepasst = 0;
    if (wert && min && *wert < *min) wert = min, ++angepasst;
    if (wert && max && *wert > *max) wert = max, ++angepasst;
    return wert;
}

// Measure n of the row taken over again from `basis`, as an edit of its correction takes it.
double Nachgefuehrt(int n, const Zeile& zeile, double basis, int& angepasst)
{
    const double korrektur = Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n))).value_or(0.0);
    return *Klemmen(platform::rundeHalbZuGerade(basis + korrektur), GanzeGrenze(zeile.Wert("M" + Nr(n) + "Min")),
                    GanzeGrenze(zeile.Wert("M" + Nr(n) + "Max")), angepasst);
}

// The base of measure n of the row in the window as built: a field's size or a frame size of the
// position's row; none for any other key, a field the window lacks or a column the row lacks.
std::optional<double> BasisImFenster(int n, const Zeile& zeile, std::int32_t positionsId, const CFenster& fenster)
{
    const Uebernahme u = SchluesselLesen(zeile.Wert("M" + Nr(n) + "UebernehmenVon"));
    switch (u.quelle) {
    case Quelle::Feldbreite:
    case Quelle::Feldhoehe: {
        const std::string feld = zeile.Wert("Feld").toText();
        if (!fenster.Feldexistiert(feld)) return std::nullopt;
        return Feldmass(fenster, u.quelle, feld);
    }
    case Quelle::Rahmenbreite:
    case Quelle::Rahmenhoehe:
        if (!FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->column(Angebotstabellen::Positionen(), u.spalte))
            return std::nullopt;
        return Zahl(PositionsWert(positionsId, u.spalte));
    case Quelle::Keine:
    case Quelle::Spalte:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool Zeile::OhneGrossKlein::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

Value Zeile::Wert(const std::string& spalte) const
{
    const auto it = werte_.find(spalte);
    return it == werte_.end() ? Value() : it->second;
}

void Zeile::Setzen(const std::string& spalte, const Value& wert) { werte_[spalte] = wert; }

Zeile Zeile::Lesen(const platform::db::Recordset& rs)
{
    Zeile z;
    for (int i = 0; i < rs.fieldCount(); ++i) z.Setzen(rs.fieldName(i), rs.value(i));
    return z;
}

Uebernahme SchluesselLesen(const Value& schluessel)
{
    const std::string text = schluessel.toText();
    if (text.empty() || text == " ") return {};
    const std::string gross = Stringoperationen::GrossBuchstaben(text);
    if (gross == "FELDBREITE") return {Quelle::Feldbreite, ""};
    if (gross == "FELDHOEHE") return {Quelle::Feldhoehe, ""};
    if (gross == "AUSSENMASSRAHMENBREITE") return {Quelle::Rahmenbreite, text};
    if (gross == "AUSSENMASSRAHMENHOEHE") return {Quelle::Rahmenhoehe, text};
    return {Quelle::Spalte, text};
}

std::optional<double> Zahl(const Value& wert)
{
    const auto b = Datenbankzahl::Lesen(wert);
    if (b.art == Datenbankzahl::Art::Leer) return std::nullopt;
    if (!b.ok())
        throw TalvError(TalvErrorNr::Typunvertraeglich,
                        Funktionen::Uebersetze("Der Wert") + " „" + wert.toText() + "“ " + Datenbankzahl::Grund(b.art) + ".",
                        "Zubehoermasse");
    return b.zahl;
}

std::optional<double> Feldmass(const CFenster& fenster, Quelle quelle, const std::string& feld)
{
    if (feld.empty() || feld == " ") return std::nullopt;
    const double meter = quelle == Quelle::Feldbreite ? fenster.GetFeldBreiteByOrt(feld) : fenster.GetFeldHoeheByOrt(feld);
    return Zahlen::GanzeMillimeter(meter);
}

std::optional<double> Begrenzen(int n, std::optional<double> wert, std::optional<double> min,
                                std::optional<double> max)
{
    const auto melden = [n] {
        Meldung::Zeigen(Funktionen::Uebersetze("Der übernommene Wert für M" + Nr(n) +
                                               " wurde an die Min/Max-Grenzen angepasst."));
    };
    int angepasst = 0;
    wert = Klemmen(wert, min, max, angepasst);
    for (int i = 0; i < angepasst; ++i) melden();
    return wert;
}

bool SchluesselGueltig(int n, const Uebernahme& uebernahme)
{
    if (uebernahme.quelle == Quelle::Keine || uebernahme.quelle == Quelle::Feldbreite ||
        uebernahme.quelle == Quelle::Feldhoehe)
        return true;
    const auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    if (con->column(Angebotstabellen::Positionen(), uebernahme.spalte)) return true;
    Meldung::Zeigen(Funktionen::Uebersetze("Das Maß M") + Nr(n) + Funktionen::Uebersetze(" soll aus '") +
                    uebernahme.spalte + Funktionen::Uebersetze("' übernommen werden, doch die Positionstabelle '") +
                    Angebotstabellen::Positionen() +
                    Funktionen::Uebersetze("' hat keine solche Spalte. Es wurde nichts geändert."));
    return false;
}

bool UebernehmenBeimEinfuegen(Zeile& zeile, std::int32_t positionsId, const CFenster& fenster)
{
    Zeile neu = zeile;
    for (int n = 1; n <= 3; ++n)
        if (!MassUebernehmen(neu, n, positionsId, fenster)) return false;
    zeile = std::move(neu);
    return true;
}

void KorrigierenUndBegrenzen(Zeile& zeile)
{
    for (int n = 1; n <= 3; ++n) {
        const auto mass = Zahl(zeile.Wert("M" + Nr(n)));
        const auto korrektur = Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n)));
        zeile.Setzen("M" + Nr(n), AlsWert(mass && korrektur ? std::optional<double>(*mass + *korrektur) : std::nullopt));
    }
    for (int n = 1; n <= 3; ++n)
        zeile.Setzen("M" + Nr(n), AlsWert(Begrenzen(n, Zahl(zeile.Wert("M" + Nr(n))), Zahl(zeile.Wert("M" + Nr(n) + "Min")),
                                                    Zahl(zeile.Wert("M" + Nr(n) + "Max")))));
}

// The grid edit for measure n of the list's current row: the row is read and written before the
// list shows anything, so a database that refuses the change leaves the list as it was.
static void MassNachBearbeitung(Gitter& liste, int n)
{
    const auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    auto rs = con->query("SELECT * FROM " + platform::db::quoteName(Angebotstabellen::Zubehoer()) + " WHERE ID = ?",
                         {Value(IDInZeile(liste, liste.Row()))});
    if (rs.eof()) return;
    const Zeile zeile = Zeile::Lesen(rs);
    rs.close();
    const auto basis = BasisNachBearbeitung(n, zeile);
    if (!basis) return;
    int angepasst = 0;
    const double wert = Nachgefuehrt(n, zeile, *basis, angepasst);
    for (int i = 0; i < angepasst; ++i)
        Meldung::Zeigen(Funktionen::Uebersetze("Der übernommene Wert für M" + Nr(n) +
                                               " wurde an die Min/Max-Grenzen angepasst."));
    MasseSpeichern(IDInZeile(liste, liste.Row()), {{n, Value(wert)}});
    liste.SetCol(liste.Spalte("M" + Nr(n)));
    liste.Schreiben(liste.Row(), "M" + Nr(n), Value(wert));
}

// The measure whose correction the list's current column is: 1 to 3, 0 for any other column.
static int KorrekturDerSpalte(const Gitter& liste)
{
    const auto& tabelle = liste.Spaltentabelle();
    if (liste.Col() >= int(tabelle.size())) return 0;
    for (int n = 1; n <= 3; ++n)
        if (tabelle[std::size_t(liste.Col())].name == "UebernahmeKorrM" + Nr(n)) return n;
    return 0;
}

void NachBearbeitungUebernehmen(Gitter& liste)
{
    const int n = KorrekturDerSpalte(liste);
    if (liste.Rows() < 2 || liste.Row() < 1 || n == 0) return;
    try {
        MassNachBearbeitung(liste, n);
    } catch (const TalvError& e) {
        Meldung::Zeigen(Funktionen::Uebersetze("Das Maß M") + Nr(n) +
                        Funktionen::Uebersetze(" wurde nicht übernommen: ") + e.description);
    }
}

void MasseSpeichern(std::int32_t zubehoerId, const std::vector<std::pair<int, Value>>& masse)
{
    const auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const std::string tabelle = platform::db::quoteName(Angebotstabellen::Zubehoer());
    auto rs = con->query("SELECT M1, M2, M3 FROM " + tabelle + " WHERE ID = ?", {Value(zubehoerId)});
    if (rs.eof()) return;
    std::vector<std::pair<int, Value>> neu;
    for (const auto& [n, wert] : masse) {
        const Value zahl = AlsWert(Zahl(wert));
        const Value alt = rs.value(n - 1);
        if (!(alt.isNumber() && zahl.isNumber() && alt.toDouble() == zahl.toDouble()) && !(alt.isNull() && zahl.isNull()))
            neu.emplace_back(n, zahl);
    }
    rs.close();
    if (neu.empty()) return;
    std::string spalten;
    std::vector<Value> werte;
    for (const auto& [n, wert] : neu) {
        spalten += (werte.empty() ? "M" : ", M") + Nr(n) + " = ?";
        werte.push_back(wert);
    }
    werte.emplace_back(zubehoerId);
    con->execute("UPDATE " + tabelle + " SET " + spalten + " WHERE ID = ?", werte);
    Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
    if (const int zeile = liste.ZeileMit("ID", zubehoerId); zeile > 0)
        for (const auto& [n, wert] : neu) liste.Schreiben(zeile, "M" + Nr(n), wert);
    FeDiFunktionen::ZubehoerpreisBerechnen(zubehoerId);
}

void GetipptesMassSpeichern(Gitter& liste, int zeile, int n, double wert)
{
    const std::int32_t id = IDInZeile(liste, zeile);
    const auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    auto rs = con->query("SELECT * FROM " + platform::db::quoteName(Angebotstabellen::Zubehoer()) + " WHERE ID = ?",
                         {Value(id)});
    if (rs.eof()) return;
    const Zeile z = Zeile::Lesen(rs);
    rs.close();
    const auto positionsId = std::int32_t(Zahlen::Val(z.Wert("IDfenster").toText()));
    if (const auto basis = BasisImFenster(n, z, positionsId, AktuellesFenster())) {
        const std::string spalte = "UebernahmeKorrM" + Nr(n);
        FeDiFunktionen::SetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), "ID", std::to_string(id), spalte,
                                  Value(wert - *basis));
        liste.Schreiben(zeile, spalte, Value(wert - *basis));
    }
    MasseSpeichern(id, {{n, Value(wert)}});
}

void MitFensterNachfuehren(std::int32_t positionsId, const CFenster& fenster)
{
    const auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    if (!con->hasTable(Angebotstabellen::Zubehoer())) return;
    std::vector<Zeile> zeilen;
    for (auto rs = con->query("SELECT * FROM " + platform::db::quoteName(Angebotstabellen::Zubehoer()) + " WHERE IDfenster = ?",
                              {Value(std::to_string(positionsId))});
         !rs.eof(); rs.moveNext())
        zeilen.push_back(Zeile::Lesen(rs));
    for (const Zeile& zeile : zeilen) {
        // A row with a value that is no number keeps its measures; its pricing reports it.
        TryStep::run([&] {
            std::vector<std::pair<int, Value>> masse;
            for (int n = 1; n <= 3; ++n) {
                int angepasst = 0;
                if (const auto basis = BasisImFenster(n, zeile, positionsId, fenster))
                    masse.emplace_back(n, Value(Nachgefuehrt(n, zeile, *basis, angepasst)));
            }
            if (!masse.empty()) MasseSpeichern(std::int32_t(Zahl(zeile.Wert("ID")).value_or(0)), masse);
        });
    }
}

std::int32_t IDInZeile(const Gitter& liste, int zeile) { return std::int32_t(liste.Zahl(zeile, "ID").value_or(0)); }

} // namespace Zubehoermasse

namespace FeDiFunktionen {

void ZubehoerMasseUebernehmen() { Zubehoermasse::NachBearbeitungUebernehmen(Positionsbearbeitung::Aktuell().GridZubehoer); }

} // namespace FeDiFunktionen
