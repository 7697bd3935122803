#include "offers/FeDiFunktionenZubehoermasse.h"

#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/Runden.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>
#include <map>
#include <strings.h>
#include <tuple>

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

// The message of a takeover that a bound changed, once for each bound.
void Klemmmeldung(int n, int angepasst)
{
    for (int i = 0; i < angepasst; ++i)
        Meldung::Zeigen(Funktionen::Uebersetze("Der übernommene Wert für M" + Nr(n) +
                                               " wurde an die Min/Max-Grenzen angepasst."));
}

// The base each measure that follows the window last followed, by order database, accessory
// table, row and measure: the frame or field size it was taken over from, typed against or moved
// with. A build moves a measure by the change of its base since then; a row a build meets
// before any of this (an offer just opened) keeps its stored measure and its base is noted.
struct Zubehoerbasen {
    std::map<std::tuple<std::string, std::string, std::int32_t, int>, double> basis;
};

std::tuple<std::string, std::string, std::int32_t, int> BasisSchluessel(std::int32_t zubehoerId, int n)
{
    return {T::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), zubehoerId, n};
}

std::optional<double> GemerkteBasis(std::int32_t zubehoerId, int n)
{
    const auto& b = Programmzustand::Einzeln<Zubehoerbasen>().basis;
    const auto it = b.find(BasisSchluessel(zubehoerId, n));
    return it == b.end() ? std::nullopt : std::optional<double>(it->second);
}

void BasisMerken(std::int32_t zubehoerId, int n, double basis)
{
    Programmzustand::Einzeln<Zubehoerbasen>().basis[BasisSchluessel(zubehoerId, n)] = basis;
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

// Measure n of the row taken over again from `basis` with `korrektur`, as an edit in the list
// takes it: to whole millimetres, within whole-number bounds.
double Nachgefuehrt(int n, const Zeile& zeile, double basis, double korrektur, int& angepasst)
{
    return *Klemmen(platform::rundeHalbZuGerade(basis + korrektur), GanzeGrenze(zeile.Wert("M" + Nr(n) + "Min")),
                    GanzeGrenze(zeile.Wert("M" + Nr(n) + "Max")), angepasst);
}

// A measure n set to `wert` over its takeover from `basis` (typed, or given by a package): the
// distance becomes the row's correction, stored and shown in list row `zeile` (none: not listed),
// and the measure follows its base from here.
void AbstandSpeichern(std::int32_t zubehoerId, int n, double wert, double basis, Gitter& liste, int zeile)
{
    const std::string spalte = "UebernahmeKorrM" + Nr(n);
    const Value abstand(Zahlen::Zehntelmillimeter(wert - basis));
    FeDiFunktionen::SetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), "ID", std::to_string(zubehoerId),
                              spalte, abstand);
    if (zeile > 0) liste.Schreiben(zeile, spalte, abstand);
    BasisMerken(zubehoerId, n, basis);
}

// Shows the row's three distances in its row of the accessory list, where it is listed.
void KorrekturenZeigen(std::int32_t zubehoerId, const Zeile& zeile)
{
    Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
    const int z = liste.ZeileMit("ID", zubehoerId);
    if (z <= 0) return;
    for (int n = 1; n <= 3; ++n) liste.Schreiben(z, "UebernahmeKorrM" + Nr(n), Korrekturanzeige(zubehoerId, n, zeile));
}

// The one takeover of a measure from its base, at insertion and when its window changes: the base
// plus the distance the measure stands from it, not rounded to whole millimetres (only the noise
// of the sum is taken off, to the tenth of a millimetre the offer stores sizes in).
double AusBasis(double basis, double abstand) { return Zahlen::Zehntelmillimeter(basis + abstand); }

// Measure n of the row taken over from `basis` at `abstand` by the one takeover, within its
// bounds (an empty bound never clamps); `angepasst` counts the bounds that changed it.
double VonBasis(int n, const Zeile& zeile, double basis, double abstand, int& angepasst)
{
    return *Klemmen(AusBasis(basis, abstand), Zahl(zeile.Wert("M" + Nr(n) + "Min")), Zahl(zeile.Wert("M" + Nr(n) + "Max")),
                    angepasst);
}

// The distance measure n of the row, standing at `mass` on base `basis`, keeps from its base: its
// correction where it stands as a takeover with that correction puts it (as the takeover from a
// base or an edit of the correction in the list puts it), also where a bound stopped it short of
// it; otherwise the distance it stands from the base (a length set over its takeover whose
// correction does not say so, as offers stored it before a typed length set the correction).
double GehaltenerAbstand(int n, const Zeile& zeile, double mass, double basis)
{
    const auto korrektur = Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n)));
    int angepasst = 0;
    if (korrektur && (mass == VonBasis(n, zeile, basis, *korrektur, angepasst) ||
                      mass == Nachgefuehrt(n, zeile, basis, *korrektur, angepasst)))
        return *korrektur;
    return Zahlen::Zehntelmillimeter(mass - basis);
}

// The distance measure n of the row keeps from the base it last followed (GehaltenerAbstand); none
// while it follows none (not yet seen with its window, or no takeover from the window) or a value
// it needs is no number.
std::optional<double> Abstand(std::int32_t zubehoerId, int n, const Zeile& zeile)
{
    const auto basis = GemerkteBasis(zubehoerId, n);
    if (!basis) return std::nullopt;
    std::optional<double> abstand;
    TryStep::run([&] {
        if (const auto mass = Zahl(zeile.Wert("M" + Nr(n)))) abstand = GehaltenerAbstand(n, zeile, *mass, *basis);
    });
    return abstand;
}

// The distance measure n of the row keeps from its base (GehaltenerAbstand), made the row's
// correction where that does not state it (a length set over its takeover before a typed length
// set the correction): from here on the correction states it, also once a bound stops the measure,
// so that it comes back with its window. Stored, and set in `zeile`.
void AbstandAlsKorrektur(std::int32_t zubehoerId, int n, Zeile& zeile, double mass, double basis)
{
    const double abstand = GehaltenerAbstand(n, zeile, mass, basis);
    const std::string spalte = "UebernahmeKorrM" + Nr(n);
    if (const auto korrektur = Zahl(zeile.Wert(spalte)); korrektur && *korrektur == abstand) return;
    FeDiFunktionen::SetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), "ID", std::to_string(zubehoerId), spalte,
                              Value(abstand));
    zeile.Setzen(spalte, Value(abstand));
}

// True where measure n of the row, standing at `mass` on base `basis`, stands as the list's edit of
// its correction puts it (to whole millimetres) and not where the takeover from a base puts it: a
// correction typed on a size with a fraction.
bool WieEineGetippteKorrektur(int n, const Zeile& zeile, double mass, double basis)
{
    const auto korrektur = Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n)));
    int angepasst = 0;
    return korrektur && mass != VonBasis(n, zeile, basis, *korrektur, angepasst) &&
           mass == Nachgefuehrt(n, zeile, basis, *korrektur, angepasst);
}

// Measure n of the row after its base moved from `alt` to `neu`: taken over from the new base at
// the distance it keeps (GehaltenerAbstand), so that a measure a bound stopped comes back with its
// window and a length set over its takeover keeps its distance. A measure standing as a typed
// correction put it is taken over as that edit takes it, to whole millimetres: the correction
// stays what was typed, and the measure comes back to what the edit gave it with the size it was
// typed on. Within its bounds, silently: a rebuild is no input.
double Verschoben(int n, const Zeile& zeile, double mass, double alt, double neu)
{
    int angepasst = 0;
    if (WieEineGetippteKorrektur(n, zeile, mass, alt))
        return Nachgefuehrt(n, zeile, neu, *Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n))), angepasst);
    return VonBasis(n, zeile, neu, GehaltenerAbstand(n, zeile, mass, alt), angepasst);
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
        if (!FeldImFenster(fenster, feld)) return std::nullopt;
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

bool OhneFeld(const std::string& feld) { return feld.find_first_not_of(' ') == std::string::npos; }

std::string Aufzaehlung(const std::vector<std::string>& felder)
{
    std::string text;
    for (const auto& feld : felder) text += (text.empty() ? "" : ", ") + feld;
    return text.empty() ? Funktionen::Uebersetze("keine") : text;
}

// A row whose part sits on a field the window as built does not have charges nothing: the user
// is told once, its row in the list says so, and its price is reckoned again where it stands on
// the other side (a priced row without its field, or an unpriced one whose field is back). A part
// built along the frame is none of this: its field decides nothing.
void FeldlosPruefen(const Zeile& zeile, std::int32_t positionsId)
{
    if (!SitztAufFeld(zeile)) return;
    const std::string feld = zeile.Wert("Feld").toText();
    const auto id = std::int32_t(Zahl(zeile.Wert("ID")).value_or(0));
    const bool fehlt = OhneSeinFeld(positionsId, zeile);
    if (fehlt)
        FeDiFunktionen::PreishinweisEinmal("F" + std::to_string(id) + " " + feld,
                                           FeldFehltText(zeile.Wert("UnterPositionsnummer").toText(), feld,
                                                         FelderDerPosition(positionsId).value_or(std::vector<std::string>{})));
    Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
    if (const int z = liste.ZeileMit("ID", id); z > 0 && liste.Text(z, "Feld") != Feldanzeige(positionsId, zeile))
        liste.Schreiben(z, "Feld", Value(Feldanzeige(positionsId, zeile)));
    const double gp = Zahl(zeile.Wert("GP")).value_or(0);
    if (fehlt ? gp != 0 : gp == 0) FeDiFunktionen::ZubehoerpreisBerechnen(id);
}

// Measure n of a row as the takeover at insertion leaves it on base `basis`: the correction added
// (an empty one leaves the measure empty), not rounded, then kept within the bounds (an empty bound
// never clamps); `angepasst` counts the bounds that changed it.
std::optional<double> WieBeimEinfuegen(int n, const Zeile& zeile, std::optional<double> basis, int& angepasst)
{
    const auto korrektur = Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n)));
    return Klemmen(basis && korrektur ? std::optional<double>(AusBasis(*basis, *korrektur)) : std::nullopt,
                   Zahl(zeile.Wert("M" + Nr(n) + "Min")), Zahl(zeile.Wert("M" + Nr(n) + "Max")), angepasst);
}

bool GleicheZahl(const Value& a, const Value& b)
{
    return (a.isNumber() && b.isNumber() && a.toDouble() == b.toDouble()) || (a.isNull() && b.isNull());
}

// The row of the current offer's accessory table with that ID, every column; none when it has none.
std::optional<Zeile> ZubehoerzeileLesen(std::int32_t zubehoerId)
{
    const auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    auto rs = con->query("SELECT * FROM " + platform::db::quoteName(Angebotstabellen::Zubehoer()) + " WHERE ID = ?",
                         {Value(zubehoerId)});
    if (rs.eof()) return std::nullopt;
    return Zeile::Lesen(rs);
}

} // namespace

Value Korrekturanzeige(std::int32_t zubehoerId, int n, const Zeile& zeile)
{
    const auto abstand = Abstand(zubehoerId, n, zeile);
    return abstand ? Value(*abstand) : zeile.Wert("UebernahmeKorrM" + Nr(n));
}

bool FeldImFenster(const CFenster& fenster, const std::string& feld)
{
    const auto f = fenster.FeldByOrt(feld);
    return f && !f->HatChilds;
}

bool SitztAufFeld(const Value& visualisierungsschluessel, const std::array<Value, 3>& uebernehmenVon)
{
    switch (FeDiFunktionen::ZubehoerlageVon(visualisierungsschluessel)) {
    case FeDiFunktionen::Zubehoerlage::AufFeld: return true;
    case FeDiFunktionen::Zubehoerlage::AmRahmen: return false; // built as its measures stand
    case FeDiFunktionen::Zubehoerlage::Nirgends: break;
    }
    for (const Value& schluessel : uebernehmenVon)
        if (const Quelle q = SchluesselLesen(schluessel).quelle; q == Quelle::Feldbreite || q == Quelle::Feldhoehe) return true;
    return false;
}

bool SitztAufFeld(const Zeile& zeile)
{
    return SitztAufFeld(zeile.Wert("Visualisierungsschluessel"),
                        {zeile.Wert("M1UebernehmenVon"), zeile.Wert("M2UebernehmenVon"), zeile.Wert("M3UebernehmenVon")});
}

std::optional<std::vector<std::string>> FelderDerPosition(std::int32_t positionsId)
{
    if (!T::Wintergarten || positionsId == 0) return std::nullopt;
    for (const auto& segment : T::Wintergarten->Segmente)
        for (const auto& fassade : segment->Fassaden)
            for (const auto& element : fassade->Fassadenelemente)
                if (element->ID_Position == positionsId) return element->FelderDesFensters;
    return std::nullopt;
}

bool FeldFehlt(std::int32_t positionsId, const std::string& feld)
{
    if (OhneFeld(feld)) return false;
    const auto felder = FelderDerPosition(positionsId);
    return felder && std::find(felder->begin(), felder->end(), feld) == felder->end();
}

std::string FeldFehltText(const std::string& unterposition, const std::string& feld, const std::vector<std::string>& felder)
{
    const std::string wo = OhneFeld(feld) ? Funktionen::Uebersetze("' nennt kein Feld des Fensters")
                                          : Funktionen::Uebersetze("' sitzt auf Feld ") + feld +
                                                Funktionen::Uebersetze(", das das Fenster nicht hat");
    return Funktionen::Uebersetze("Die Zubehörposition '") + unterposition + wo + Funktionen::Uebersetze(" (seine Felder: ") +
           Aufzaehlung(felder) + Funktionen::Uebersetze("). Sie wird nicht berechnet, bis ihr ein Feld des Fensters gegeben wird.");
}

bool OhneSeinFeld(std::int32_t positionsId, const Value& visualisierungsschluessel, const std::array<Value, 3>& uebernehmenVon,
                  const Value& feld)
{
    if (!SitztAufFeld(visualisierungsschluessel, uebernehmenVon)) return false;
    const auto felder = FelderDerPosition(positionsId);
    return felder && !FeDiFunktionen::FeldGewaehlt(visualisierungsschluessel, feld, *felder);
}

bool OhneSeinFeld(std::int32_t positionsId, const Zeile& zeile)
{
    return OhneSeinFeld(positionsId, zeile.Wert("Visualisierungsschluessel"),
                        {zeile.Wert("M1UebernehmenVon"), zeile.Wert("M2UebernehmenVon"), zeile.Wert("M3UebernehmenVon")},
                        zeile.Wert("Feld"));
}

std::string Feldanzeige(std::int32_t positionsId, const Zeile& zeile)
{
    const std::string feld = zeile.Wert("Feld").toText();
    if (!OhneSeinFeld(positionsId, zeile)) return feld;
    return OhneFeld(feld) ? Funktionen::Uebersetze("(kein Feld, 0 €)") : feld + " " + Funktionen::Uebersetze("(fehlt, 0 €)");
}

void FeldPruefen(std::int32_t positionsId, const std::string& feld)
{
    if (!FeldFehlt(positionsId, feld)) return;
    throw TalvError(TalvErrorNr::Allgemein,
                    Funktionen::Uebersetze("Das Fenster hat kein Feld ") + feld +
                        Funktionen::Uebersetze(". Bitte eines seiner Felder eingeben: ") +
                        Aufzaehlung(*FelderDerPosition(positionsId)) + ".",
                    "Zubehoermasse");
}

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
    int angepasst = 0;
    wert = Klemmen(wert, min, max, angepasst);
    Klemmmeldung(n, angepasst);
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

Klemmungen KorrigierenUndBegrenzenStill(Zeile& zeile)
{
    for (int n = 1; n <= 3; ++n) {
        const auto mass = Zahl(zeile.Wert("M" + Nr(n)));
        const auto korrektur = Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n)));
        zeile.Setzen("M" + Nr(n), AlsWert(mass && korrektur ? std::optional<double>(AusBasis(*mass, *korrektur)) : std::nullopt));
    }
    Klemmungen klemmungen{};
    for (int n = 1; n <= 3; ++n)
        zeile.Setzen("M" + Nr(n), AlsWert(Klemmen(Zahl(zeile.Wert("M" + Nr(n))), Zahl(zeile.Wert("M" + Nr(n) + "Min")),
                                                  Zahl(zeile.Wert("M" + Nr(n) + "Max")), klemmungen[std::size_t(n - 1)])));
    return klemmungen;
}

void KlemmungenMelden(const Klemmungen& klemmungen)
{
    for (int n = 1; n <= 3; ++n) Klemmmeldung(n, klemmungen[std::size_t(n - 1)]);
}

void KorrigierenUndBegrenzen(Zeile& zeile) { KlemmungenMelden(KorrigierenUndBegrenzenStill(zeile)); }

// Measure n of a row given a new field of size `basis` (the row before: `vorher`, now: `zeile`):
// taken over from it by the one takeover at the distance it kept from its old field (where the
// run knows that field, else at its correction), its tenths kept: the new field is no edit of it.
double AufNeuemFeld(std::int32_t zubehoerId, int n, const Zeile& vorher, const Zeile& zeile, double basis, int& angepasst)
{
    const auto alt = GemerkteBasis(zubehoerId, n);
    const auto mass = Zahl(vorher.Wert("M" + Nr(n)));
    const double abstand = alt && mass ? GehaltenerAbstand(n, vorher, *mass, *alt)
                                       : Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n))).value_or(0.0);
    return VonBasis(n, zeile, basis, abstand, angepasst);
}

// The grid edit for measure n of the list's current row: after an edit of its correction, base
// plus correction to whole millimetres; after a new field (the row before it: `vorher`),
// AufNeuemFeld. The row is read and written before the list shows anything, so a database that
// refuses the change leaves the list as it was.
static void MassNachBearbeitung(Gitter& liste, int n, const Zeile* vorher = nullptr)
{
    const std::int32_t id = IDInZeile(liste, liste.Row());
    const auto gelesen = ZubehoerzeileLesen(id);
    if (!gelesen) return;
    const Zeile& zeile = *gelesen;
    const auto basis = BasisNachBearbeitung(n, zeile);
    if (!basis) return;
    int angepasst = 0;
    const double wert =
        vorher ? AufNeuemFeld(id, n, *vorher, zeile, *basis, angepasst)
               : Nachgefuehrt(n, zeile, *basis, Zahl(zeile.Wert("UebernahmeKorrM" + Nr(n))).value_or(0.0), angepasst);
    Klemmmeldung(n, angepasst);
    MasseSpeichern(id, {{n, Value(wert)}});
    // The measure now stands on this base; only a measure that follows the window notes it.
    if (const Quelle q = SchluesselLesen(zeile.Wert("M" + Nr(n) + "UebernehmenVon")).quelle; q != Quelle::Spalte)
        BasisMerken(id, n, *basis);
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

// The takeover after an edit, for measure n of the list's current row; a value that is no
// number is reported and changes nothing.
static void MassUebernehmenGemeldet(Gitter& liste, int n, const Zeile* vorher = nullptr)
{
    try {
        MassNachBearbeitung(liste, n, vorher);
    } catch (const TalvError& e) {
        Meldung::Zeigen(Funktionen::Uebersetze("Das Maß M") + Nr(n) +
                        Funktionen::Uebersetze(" wurde nicht übernommen: ") + e.description);
    }
}

void NachBearbeitungUebernehmen(Gitter& liste)
{
    const int n = KorrekturDerSpalte(liste);
    if (liste.Rows() < 2 || liste.Row() < 1 || n == 0) return;
    MassUebernehmenGemeldet(liste, n);
}

void NachFeldwechselUebernehmen(Gitter& liste, const Zeile& vorher)
{
    if (liste.Rows() < 2 || liste.Row() < 1) return;
    for (int n = 1; n <= 3; ++n) {
        const Quelle q = SchluesselLesen(vorher.Wert("M" + Nr(n) + "UebernehmenVon")).quelle;
        if (q != Quelle::Feldbreite && q != Quelle::Feldhoehe) continue;
        liste.SetCol(liste.Spalte("UebernahmeKorrM" + Nr(n)));
        MassUebernehmenGemeldet(liste, n, &vorher);
    }
}

bool MasseSpeichern(std::int32_t zubehoerId, const std::vector<std::pair<int, Value>>& masse)
{
    const auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const std::string tabelle = platform::db::quoteName(Angebotstabellen::Zubehoer());
    auto rs = con->query("SELECT M1, M2, M3 FROM " + tabelle + " WHERE ID = ?", {Value(zubehoerId)});
    if (rs.eof()) return false;
    std::vector<std::pair<int, Value>> neu;
    for (const auto& [n, wert] : masse) {
        const Value zahl = AlsWert(Zahl(wert));
        const Value alt = rs.value(n - 1);
        if (!GleicheZahl(alt, zahl)) neu.emplace_back(n, zahl);
    }
    rs.close();
    if (neu.empty()) return false;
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
    return true;
}

void PaketmasseSpeichern(std::int32_t zubehoerId, const std::vector<std::pair<int, std::optional<Value>>>& paket,
                         const CFenster& fenster, const Klemmungen& beimEinfuegen)
{
    const auto zeile = ZubehoerzeileLesen(zubehoerId);
    if (!zeile) return;
    std::vector<std::pair<int, Value>> masse;
    // What each bound changed in the measures as the row stands after the package.
    Klemmungen klemmungen = beimEinfuegen;
    const auto positionsId = std::int32_t(Zahlen::Val(zeile->Wert("IDfenster").toText()));
    Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
    for (const auto& [n, wert] : paket) {
        int& angepasst = klemmungen[std::size_t(n - 1)];
        if (wert) {
            // The package's length stands over the takeover: its distance is the row's correction.
            const auto zahl = Zahl(*wert);
            if (const auto basis = BasisImFenster(n, *zeile, positionsId, fenster); basis && zahl)
                AbstandSpeichern(zubehoerId, n, *zahl, *basis, liste, liste.ZeileMit("ID", zubehoerId));
            masse.emplace_back(n, *wert);
            angepasst = 0;
            continue;
        }
        const Quelle quelle = SchluesselLesen(zeile->Wert("M" + Nr(n) + "UebernehmenVon")).quelle;
        const std::string feld = zeile->Wert("Feld").toText();
        if ((quelle != Quelle::Feldbreite && quelle != Quelle::Feldhoehe) || !FeldImFenster(fenster, feld)) continue;
        const Value mass = AlsWert(WieBeimEinfuegen(n, *zeile, Feldmass(fenster, quelle, feld), angepasst));
        if (!GleicheZahl(mass, zeile->Wert("M" + Nr(n)))) masse.emplace_back(n, mass);
    }
    KlemmungenMelden(klemmungen);
    MasseSpeichern(zubehoerId, masse);
}

void GetipptesMassSpeichern(Gitter& liste, int zeile, int n, double wert)
{
    const std::int32_t id = IDInZeile(liste, zeile);
    const auto gelesen = ZubehoerzeileLesen(id);
    if (!gelesen) return;
    const Zeile& z = *gelesen;
    const auto positionsId = std::int32_t(Zahlen::Val(z.Wert("IDfenster").toText()));
    if (const auto basis = BasisImFenster(n, z, positionsId, AktuellesFenster()))
        AbstandSpeichern(id, n, wert, *basis, liste, zeile);
    MasseSpeichern(id, {{n, Value(wert)}});
}

bool MitFensterNachfuehren(std::int32_t positionsId, const CFenster& fenster, platform::db::Recordset& zubehoerZeilen)
{
    std::vector<Zeile> zeilen;
    if (zubehoerZeilen.recordCount() > 0) zubehoerZeilen.moveFirst();
    for (; !zubehoerZeilen.eof(); zubehoerZeilen.moveNext()) zeilen.push_back(Zeile::Lesen(zubehoerZeilen));
    bool gespeichert = false;
    for (const Zeile& zeile : zeilen) {
        // A row with a value that is no number keeps its measures; its pricing reports it.
        TryStep::run([&] {
            const auto id = std::int32_t(Zahl(zeile.Wert("ID")).value_or(0));
            std::vector<std::pair<int, Value>> masse;
            std::vector<std::pair<int, double>> basen;
            Zeile jetzt = zeile;
            for (int n = 1; n <= 3; ++n) {
                const auto basis = BasisImFenster(n, zeile, positionsId, fenster);
                if (!basis) continue;
                basen.emplace_back(n, *basis);
                const auto alt = GemerkteBasis(id, n);
                if (!alt || *alt == *basis) continue;
                int angepasst = 0;
                const auto mass = Zahl(zeile.Wert("M" + Nr(n)));
                if (mass) AbstandAlsKorrektur(id, n, jetzt, *mass, *alt);
                masse.emplace_back(n, mass ? Value(Verschoben(n, jetzt, *mass, *alt, *basis))
                                           : AlsWert(WieBeimEinfuegen(n, jetzt, basis, angepasst)));
            }
            if (!masse.empty()) gespeichert |= MasseSpeichern(id, masse);
            for (const auto& [n, basis] : basen) BasisMerken(id, n, basis);
            for (const auto& [n, wert] : masse) jetzt.Setzen("M" + Nr(n), wert);
            KorrekturenZeigen(id, jetzt);
        });
        TryStep::run([&] { FeldlosPruefen(zeile, positionsId); });
    }
    return gespeichert;
}

std::int32_t IDInZeile(const Gitter& liste, int zeile) { return std::int32_t(liste.Zahl(zeile, "ID").value_or(0)); }

} // namespace Zubehoermasse

namespace FeDiFunktionen {

void ZubehoerMasseUebernehmen() { Zubehoermasse::NachBearbeitungUebernehmen(Positionsbearbeitung::Aktuell().GridZubehoer); }

} // namespace FeDiFunktionen
