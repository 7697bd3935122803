// The field division of a window unit and the point order of polygons.
#include "windows/FeDiFunktionenFenster.h"

#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Inilesen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "windows/CFenster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <tuple>

namespace FeDiFunktionen {
namespace {

using platform::db::Value;

constexpr const char* kTabelle = "G_Feldaufteilungen";
constexpr const char* kQuelle = "FeDiFunktionen.FeldTeilen";

std::string klein(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string achsenWort(Teilungsachse achse) { return achse == Teilungsachse::Breite ? "Breite" : "Hoehe"; }

std::string anzahlSpalte(Teilungsachse achse, const std::string& ort) { return "AnzTeilung" + achsenWort(achse) + ort; }

std::string groessenSpalte(Teilungsachse achse, const std::string& ort, std::int32_t teil, const char* art)
{
    return "Teilung" + achsenWort(achse) + "Feld" + ort + std::to_string(teil) + art;
}

// "Das Element" for the root's empty address, else "Das Feld „ort“".
std::string feldText(const std::string& ort) { return ort.empty() ? "Das Element" : "Das Feld „" + ort + "“"; }
// "des Elements" or "des Feldes „ort“", after the number of one of its parts.
std::string feldGenitiv(const std::string& ort)
{
    return ort.empty() ? std::string("des Elements") : "des Feldes „" + ort + "“";
}

// Sizes compared with a limit: the noise of sums and differences of coordinates counts for nothing.
constexpr double kToleranz = 1e-9;

// A size in the unit of the dialog that sets it, whole millimetres as every length is shown.
std::string mm(double meter) { return std::to_string(Zahlen::Millimeter(meter)) + " mm"; }

[[noreturn]] void ablehnen(const std::string& text, std::int64_t nummer = TalvErrorNr::Allgemein)
{
    throw TalvError(nummer, text, kQuelle);
}

} // namespace

// ---- the division row ---------------------------------------------------------------------------

Feldaufteilungszeile Feldaufteilungszeile::Lesen(const std::string& datenbankPfad, const std::string& name)
{
    Feldaufteilungszeile zeile;
    zeile.name_ = name;
    try {
        auto con = Verbindung(datenbankPfad);
        // Every window built reads its row by name: from an index, not through every position's
        // row of every offer.
        con->indexWithoutCase(kTabelle, "Bezeichnung");
        // Read-only (DISTINCT): the row is only read, and a read-only recordset skips matching
        // the many columns of the table for writing back.
        auto rs = con->query(std::string("SELECT DISTINCT * FROM ") + kTabelle +
                                 " WHERE Bezeichnung = ? COLLATE NOCASE ORDER BY rowid LIMIT 1",
                             {Value(name)});
        const bool vorhanden = !rs.eof();
        for (int i = 0; i < rs.fieldCount(); ++i) {
            Value& wert = zeile.werte_[klein(rs.fieldName(i))];
            if (vorhanden) wert = rs.value(i);
        }
    } catch (const TalvError& e) {
        ablehnen("Die Feldaufteilung „" + name + "“ kann aus der Datenbank „" + datenbankPfad +
                     "“ nicht gelesen werden: " + e.description,
                 e.number);
    }
    return zeile;
}

Feldaufteilungszeile Feldaufteilungszeile::AusWerten(std::string name,
                                                     const std::vector<std::pair<std::string, Value>>& werte)
{
    Feldaufteilungszeile zeile;
    zeile.name_ = std::move(name);
    for (const auto& [spalte, wert] : werte) zeile.werte_[klein(spalte)] = wert;
    return zeile;
}

std::optional<Value> Feldaufteilungszeile::Wert(const std::string& spalte) const
{
    const auto it = werte_.find(klein(spalte));
    if (it == werte_.end()) return std::nullopt;
    return it->second;
}

bool OhneWert(const Value& wert)
{
    return wert.isEmpty() || wert.isNull() || (wert.isText() && wert.text().find_first_not_of(' ') == std::string::npos);
}

std::int32_t Feldaufteilungszeile::Anzahl(Teilungsachse achse, const std::string& ort) const
{
    const std::string spalte = anzahlSpalte(achse, ort);
    const auto wert = Wert(spalte);
    if (!wert) return 1;
    if (OhneWert(*wert)) return 0;
    const auto b = Datenbankzahl::Lesen(*wert);
    const double zahl = b.zahl;
    if (!b.ok() || zahl < 0 || zahl != std::floor(zahl))
        ablehnen("Die Teilungsanzahl „" + wert->toText() + "“ in der Spalte „" + spalte + "“ der Feldaufteilung „" +
                     name_ + "“ ist keine gültige Anzahl.",
                 TalvErrorNr::Typunvertraeglich);
    if (zahl > MaxTeile)
        ablehnen(feldText(ort) + " soll in " + wert->toText() + " Teile geteilt werden; ein Feld kann höchstens in " +
                 std::to_string(MaxTeile) + " Teile geteilt werden.");
    return static_cast<std::int32_t>(zahl);
}

double Feldaufteilungszeile::zahl(const std::string& spalte) const
{
    const auto wert = Wert(spalte);
    if (!wert)
        ablehnen("Der Feldaufteilung „" + name_ + "“ fehlt die Spalte „" + spalte + "“.", TalvErrorNr::Datenbank);
    const auto b = Datenbankzahl::Lesen(*wert);
    if (b.art == Datenbankzahl::Art::Leer) return 0;
    if (!b.ok())
        ablehnen("Der Wert „" + wert->toText() + "“ in der Spalte „" + spalte + "“ der Feldaufteilung „" + name_ + "“ " +
                     Datenbankzahl::Grund(b.art) + ".",
                 TalvErrorNr::Typunvertraeglich);
    return b.zahl;
}

std::vector<double> Feldaufteilungszeile::gegebeneGroessen(Teilungsachse achse, const std::string& ort,
                                                           std::int32_t n, double ausdehnung) const
{
    std::vector<double> groessen;
    for (std::int32_t i = 1; i <= n; ++i) {
        const double prozent = zahl(groessenSpalte(achse, ort, i, "Proz"));
        groessen.push_back(prozent != 0 ? prozent * ausdehnung / 100.0 : zahl(groessenSpalte(achse, ort, i, "Abs")));
    }
    return groessen;
}

namespace {
// What the sized parts leave of the extent, shared by the parts without a size (0 in the list).
double restAnteil(const std::vector<double>& gegeben, double ausdehnung)
{
    double rest = ausdehnung;
    std::int32_t ohneGroesse = 0;
    for (double s : gegeben) {
        rest -= s;
        if (s == 0) ++ohneGroesse;
    }
    return rest / std::max<std::int32_t>(ohneGroesse, 1);
}
} // namespace

std::vector<double> Feldaufteilungszeile::Teilgroessen(Teilungsachse achse, const std::string& ort, std::int32_t n,
                                                       double ausdehnung) const
{
    std::vector<double> groessen = gegebeneGroessen(achse, ort, n, ausdehnung);
    double summe = 0;
    for (double s : groessen) summe += s;
    const std::string feld = feldGenitiv(ort);
    const std::string ganzes = ort.empty() ? std::string("das Element") : "das Feld";
    // A size that shows as much as its limit is named by the limit alone.
    if (summe > ausdehnung + kToleranz)
        ablehnen("Die Teile " + feld + " sind zusammen " +
                 (Zahlen::Millimeter(summe) > Zahlen::Millimeter(ausdehnung) ? mm(summe) + " groß, " + ganzes + " nur " +
                                                                                   mm(ausdehnung)
                                                                             : "größer als " + ganzes + " (" +
                                                                                   mm(ausdehnung) + ")") +
                 ". Bitte die Teile kleiner angeben.");
    const double rest = restAnteil(groessen, ausdehnung);
    for (std::size_t i = 0; i < groessen.size(); ++i) {
        double& s = groessen[i];
        if (s == 0) s = rest;
        if (s < MinTeilgroesse - kToleranz)
            ablehnen("Teil " + std::to_string(i + 1) + " " + feld + " wäre " +
                     (Zahlen::Millimeter(s) < Zahlen::Millimeter(MinTeilgroesse) ? "nur " + mm(s) + " groß"
                                                                                 : "kleiner als " + mm(MinTeilgroesse)) +
                     "; ein Teil muss mindestens " + mm(MinTeilgroesse) +
                     " groß sein. Bitte die anderen Teile kleiner angeben.");
    }
    return groessen;
}

Teilungsachse TeilungsachseVon(const std::string& ort)
{
    return ort.size() % 2 == 0 ? Teilungsachse::Breite : Teilungsachse::Hoehe;
}

Feldaufteilungszeile Feldaufteilungszeile::MitTeilgroesse(Teilungsachse achse, const std::string& ort,
                                                          std::int32_t teil, double prozent, double absolut) const
{
    Feldaufteilungszeile zeile = *this;
    zeile.werte_[klein(groessenSpalte(achse, ort, teil, "Proz"))] = Value(prozent);
    zeile.werte_[klein(groessenSpalte(achse, ort, teil, "Abs"))] = Value(absolut);
    return zeile;
}

// ---- point order ------------------------------------------------------------------------------

namespace {

// One scan: the list is turned at every point that meets the test, from position 1 to the
// count at the scan's start; true when any point met it.
template <typename Test>
bool scannen(ColPunkt& polygon, Test test)
{
    bool getroffen = false;
    const int anzahl = polygon.Count();
    for (int a = 1; a <= anzahl; ++a) {
        if (!test(*polygon.Item(a))) continue;
        MathModule::PunkteVerschieben(polygon, 1 - a);
        getroffen = true;
    }
    return getroffen;
}

} // namespace

void PolygonNormieren(ColPunkt& polygon, const std::string& modus)
{
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(polygon, minX, maxX, minY, maxY);
    const auto beiMinX = [&](const CPunkt& p) { return p.X == minX; };
    const auto beiMinY = [&](const CPunkt& p) { return p.Y == minY; };
    if (modus == "Hoehe") {
        scannen(polygon, beiMinY);
    } else if (modus == "Breite") {
        scannen(polygon, beiMinX);
    } else if (modus == "Norm") {
        if (!scannen(polygon, [&](const CPunkt& p) { return beiMinX(p) && beiMinY(p); }) &&
            !scannen(polygon, beiMinX))
            scannen(polygon, beiMinY);
    }
}

// ---- the division -----------------------------------------------------------------------------

namespace {

// Where a part lies along the dividing axis: between its near line (the lower coordinate) and its
// far line, with the marks its cut edges get.
struct Streifen {
    Teilungsachse achse;
    double nah = 0;  // left (width) or bottom (height)
    double fern = 0; // right or top
    bool teilJenseitsFern = false;
    bool teilJenseitsNah = false;
    int eigeneMarke = 0;  // 1 mullion for width parts, 2 transom for height parts
    int andereMarke = 0;

    double entlang(const CPunkt& p) const { return achse == Teilungsachse::Breite ? p.X : p.Y; }
    double quer(const CPunkt& p) const { return achse == Teilungsachse::Breite ? p.Y : p.X; }
};

enum class Lage { Davor, Innen, Jenseits };

// The crossing of segment QP with the cut line at `linie`, appended with its mark.
void kreuzungAnhaengen(ColPunkt& teil, const Streifen& s, const CPunkt& q, const CPunkt& p, double linie, int marke)
{
    const double qa = s.entlang(q), pa = s.entlang(p), qb = s.quer(q), pb = s.quer(p);
    const double b = (pb == qb || pa == qa) ? pb : (pb - qb) / (pa - qa) * (linie - qa) + qb;
    auto punkt = s.achse == Teilungsachse::Breite ? teil.Add(linie, b, 0) : teil.Add(b, linie, 0);
    punkt->U = marke;
}

// The part's outline: the walk over the parent's outline, closed back to its first point, with
// the states 0 (not yet in the part), 1 (in it), 2 (beyond the far line), 3 (in it again) and
// 4 (done). The parent starts on its lowest bound of the axis, so the walk starts outside.
ColPunkt teilAusschneiden(const ColPunkt& eltern, const Streifen& s)
{
    ColPunkt teil;
    const int n = eltern.Count();
    int zustand = 0;
    const auto eintritt = [&](const CPunkt& q, const CPunkt& p, double linie) {
        kreuzungAnhaengen(teil, s, q, p, linie, q.U == s.andereMarke ? s.andereMarke : 0);
    };
    const auto austritt = [&](const CPunkt& q, const CPunkt& p, double linie, bool teilDahinter) {
        kreuzungAnhaengen(teil, s, q, p, linie,
                          teilDahinter || p.U == s.eigeneMarke ? s.eigeneMarke : 0);
    };
    const auto kopieren = [&](const CPunkt& p) { teil.Add(p.X, p.Y, 0); };
    for (int k = 1; k <= n + 1 && zustand != 4; ++k) {
        const CPunkt& p = *eltern.Item(k > n ? 1 : k);
        const CPunkt& q = *eltern.Item(k == 1 ? n : k - 1);
        const double c = s.entlang(p);
        const Lage lage = c >= s.fern ? Lage::Jenseits : (c <= s.nah ? Lage::Davor : Lage::Innen);
        switch (zustand) {
        case 0:
        case 1:
            if (lage == Lage::Innen) {
                if (zustand == 0) eintritt(q, p, s.nah);
                kopieren(p);
                zustand = 1;
            } else if (lage == Lage::Jenseits) {
                if (zustand == 0) eintritt(q, p, s.nah);
                austritt(q, p, s.fern, s.teilJenseitsFern);
                zustand = 2;
            }
            break;
        case 2:
        case 3:
            if (lage == Lage::Innen) {
                if (zustand == 2) eintritt(q, p, s.fern);
                kopieren(p);
                zustand = 3;
            } else if (lage == Lage::Davor) {
                if (zustand == 2) eintritt(q, p, s.fern);
                austritt(q, p, s.nah, s.teilJenseitsNah);
                zustand = 4;
            }
            break;
        default:
            break;
        }
    }
    return teil;
}

std::shared_ptr<CFeld> feldSuchen(const CFenster& fenster, const std::string& ort)
{
    for (std::int32_t i = fenster.Felder.Count(); i >= 1; --i) {
        auto feld = fenster.Felder.Item(i);
        if (feld->Ort == ort) return feld;
    }
    return nullptr;
}

Teilungsachse andere(Teilungsachse achse)
{
    return achse == Teilungsachse::Breite ? Teilungsachse::Hoehe : Teilungsachse::Breite;
}

void teilen(CFenster& fenster, Teilungsachse achse, const std::string& ort, const Feldaufteilungszeile& zeile);

// Part i of n: width parts run from minX rightwards, height parts from maxY downwards; the last
// part lies against the far side of the field.
Streifen streifen(Teilungsachse achse, std::int32_t i, std::int32_t n, double groesse, double& vorherigeKante,
                  double minA, double maxA)
{
    const bool breite = achse == Teilungsachse::Breite;
    const double richtung = breite ? 1.0 : -1.0;
    double a = i == 1 ? (breite ? minA : maxA) : vorherigeKante;
    double b = a + richtung * groesse;
    if (i == n) {
        b = breite ? maxA : minA;
        a = b - richtung * groesse;
    }
    vorherigeKante = b;
    Streifen s{achse};
    s.nah = std::min(a, b);
    s.fern = std::max(a, b);
    s.teilJenseitsFern = breite ? i < n : i > 1;
    s.teilJenseitsNah = breite ? i > 1 : i < n;
    s.eigeneMarke = breite ? 1 : 2;
    s.andereMarke = breite ? 2 : 1;
    return s;
}

// True when the part's clear opening (inside the frame and the mullions and transoms at its edges)
// lies inside the part, the right way round, and is more than MinTeilgroesse across both ways:
// the builder merges points closer than that, so a narrower opening would collapse, and one
// turned inside out would draw its sash outside the frame.
bool oeffnungInnen(const CFeld& teil, const CFenster& fenster)
{
    const ColPunkt oeffnung = Lichtoeffnung(teil, fenster);
    if (oeffnung.Count() < 3) return false;
    double minX, maxX, minY, maxY, oMinX, oMaxX, oMinY, oMaxY;
    MathModule::GetMinMaxXY(*teil.Poly, minX, maxX, minY, maxY);
    MathModule::GetMinMaxXY(oeffnung, oMinX, oMaxX, oMinY, oMaxY);
    const double flaeche = MathModule::PolygonFlaecheXY(*teil.Poly), innen = MathModule::PolygonFlaecheXY(oeffnung);
    // The offset contour is computed in single precision: a hundredth of a millimetre is its noise.
    constexpr double t = 1e-5;
    return oMinX >= minX - t && oMaxX <= maxX + t && oMinY >= minY - t && oMaxY <= maxY + t &&
           oMaxX - oMinX >= MinTeilgroesse + t && oMaxY - oMinY >= MinTeilgroesse + t && (innen > 0) == (flaeche > 0);
}

void teilenInTeile(CFenster& fenster, Teilungsachse achse, CFeld& eltern, std::int32_t n,
                   const Feldaufteilungszeile& zeile)
{
    const std::string ort = eltern.Ort;
    ColPunkt& umriss = *eltern.Poly;
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(umriss, minX, maxX, minY, maxY);
    const bool breite = achse == Teilungsachse::Breite;
    const double minA = breite ? minX : minY, maxA = breite ? maxX : maxY;
    const bool endlich = std::all_of(umriss.begin(), umriss.end(),
                                     [](const auto& p) { return std::isfinite(p->X) && std::isfinite(p->Y); });
    if (umriss.Count() < 3 || !endlich || maxA <= minA)
        ablehnen(feldText(ort) + " hat keinen gültigen Umriss und kann nicht geteilt werden.");
    const std::vector<double> groessen = zeile.Teilgroessen(achse, ort, n, maxA - minA);

    // Every divided field gets its inner outline (the outline inset on its frame edges), not
    // only those divided across their height: add-on objects are placed on it.
    eltern.InnenPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(umriss, eltern.FluegelRahmenBreite, false));
    PolygonNormieren(umriss, breite ? "Breite" : "Hoehe");
    eltern.HatChilds = true;

    double kante = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::string teilOrt = ort + std::to_string(i);
        auto feld = fenster.Felder.Add(teilOrt, "");
        const std::string stabOrt = teilOrt + "_" + ort + std::to_string(i + 1);
        if (i < n) {
            if (breite) fenster.Pfosten.Add(stabOrt, "");
            else fenster.Riegel.Add(stabOrt, "");
        }
        const Streifen s = streifen(achse, i, n, groessen[static_cast<std::size_t>(i - 1)], kante, minA, maxA);
        feld->Poly = std::make_shared<ColPunkt>(teilAusschneiden(umriss, s));
        MathModule::DoppeltePunkteEntfernen(*feld->Poly);
        teilen(fenster, andere(achse), teilOrt, zeile);
        if (!feld->HatChilds && !oeffnungInnen(*feld, fenster))
            ablehnen("Teil " + std::to_string(i) + " " + feldGenitiv(ort) + " wäre mit " +
                     mm(groessen[static_cast<std::size_t>(i - 1)]) +
                     " zu klein: Rahmen, Pfosten und Riegel an seinen Rändern ließen keine Öffnung von mehr als " +
                     mm(MinTeilgroesse) + ". Bitte die Teile anders angeben.");
    }
    PolygonNormieren(umriss, "Norm");
}

void teilen(CFenster& fenster, Teilungsachse achse, const std::string& ort, const Feldaufteilungszeile& zeile)
{
    const std::int32_t n = zeile.Anzahl(achse, ort);
    const auto feld = feldSuchen(fenster, ort);
    if (n < 2) {
        // Only the root falls back from width to height, under the address "1".
        if (achse == Teilungsachse::Breite && feld && feld->Ort.empty()) {
            feld->Ort = "1";
            teilen(fenster, Teilungsachse::Hoehe, "1", zeile);
        }
        return;
    }
    if (!feld || !feld->Poly)
        ablehnen(feldText(ort) + " ist im Fensterelement nicht vorhanden und kann nicht geteilt werden.");
    teilenInTeile(fenster, achse, *feld, n, zeile);
}

// What a division may change, kept so that a refused division leaves the window as it was: the
// lengths of the three lists and the divided field's address, flags, inner outline and points.
class Sicherung {
public:
    Sicherung(CFenster& fenster, const std::string& ort)
        : fenster_(fenster), felder_(fenster.Felder.Count()), pfosten_(fenster.Pfosten.Count()),
          riegel_(fenster.Riegel.Count()), feld_(feldSuchen(fenster, ort))
    {
        if (!feld_) return;
        ort_ = feld_->Ort;
        hatChilds_ = feld_->HatChilds;
        innenPoly_ = feld_->InnenPoly;
        if (feld_->Poly)
            for (const auto& p : *feld_->Poly) punkte_.push_back(*p);
    }

    void zuruecksetzen()
    {
        fenster_.Felder.KuerzenAuf(felder_);
        fenster_.Pfosten.KuerzenAuf(pfosten_);
        fenster_.Riegel.KuerzenAuf(riegel_);
        if (!feld_) return;
        feld_->Ort = ort_;
        feld_->HatChilds = hatChilds_;
        feld_->InnenPoly = innenPoly_;
        if (!feld_->Poly) return;
        std::size_t i = 0;
        for (const auto& p : *feld_->Poly) {
            const CPunkt& alt = punkte_[i++];
            p->X = alt.X;
            p->Y = alt.Y;
            p->Z = alt.Z;
            p->U = alt.U;
            p->V = alt.V;
        }
    }

private:
    CFenster& fenster_;
    std::int32_t felder_, pfosten_, riegel_;
    std::shared_ptr<CFeld> feld_;
    std::string ort_;
    bool hatChilds_ = false;
    std::shared_ptr<ColPunkt> innenPoly_;
    std::vector<CPunkt> punkte_;
};

} // namespace

void FeldTeilen(CFenster& fenster, Teilungsachse achse, const std::string& ort, const Feldaufteilungszeile& zeile)
{
    Sicherung sicherung(fenster, ort);
    try {
        teilen(fenster, achse, ort, zeile);
    } catch (...) {
        sicherung.zuruecksetzen();
        throw;
    }
}

ColPunkt Lichtoeffnung(const CFeld& feld, const CFenster& fenster)
{
    ColPunkt p = MathModule::PolygonVersetzen(*feld.Poly, fenster.Aussenprofil.Breite, true);
    MathModule::DoppeltePunkteEntfernen(p);
    MathModule::KonturVersetzen2D(p, fenster.Pfostenbreite / 2, fenster.Riegelbreite / 2);
    for (const auto& punkt : p) punkt->U = 0;
    return p;
}

namespace {

// Whether the builder divides field `eltern` with the row: in a copy that holds only the field
// (its outline with its edge marks) and the window's frame, mullion and transom widths.
bool teilbar(const CFenster& fenster, const CFeld& eltern, Teilungsachse achse, const Feldaufteilungszeile& zeile)
{
    CFenster probe;
    probe.Aussenprofil = fenster.Aussenprofil;
    probe.Pfostenbreite = fenster.Pfostenbreite;
    probe.Riegelbreite = fenster.Riegelbreite;
    const auto feld = probe.Felder.Add(eltern.Ort, "");
    feld->Poly = std::make_shared<ColPunkt>();
    for (const auto& p : *eltern.Poly) {
        const auto kopie = feld->Poly->Add(p->X, p->Y, p->Z);
        kopie->U = p->U;
        kopie->V = p->V;
    }
    feld->FluegelRahmenBreite = eltern.FluegelRahmenBreite;
    try {
        FeldTeilen(probe, achse, eltern.Ort, zeile);
        return true;
    } catch (const TalvError&) {
        return false;
    }
}

// The whole numbers from 1 to oben that `nimmt` takes. Those are one run: a part too small fails
// itself or its own divisions, one too large leaves too little to the others. A whole number next
// to `mitte`, a size the built window has, lies in the run whenever any does; from it each end is
// bisected. (1, 0) when none is taken.
std::pair<double, double> ganzerBereich(double mitte, double oben, const std::function<bool(double)>& nimmt)
{
    double innen = 0;
    for (const double k : {std::floor(mitte), std::ceil(mitte)})
        if (k >= 1 && k <= oben && nimmt(k)) {
            innen = k;
            break;
        }
    if (innen == 0) return {1, 0};
    double a = 1, b = innen; // the lower end lies in [a, b], b taken
    while (a < b) {
        const double m = std::floor((a + b) / 2);
        if (nimmt(m)) b = m;
        else a = m + 1;
    }
    const double unten = b;
    a = innen, b = std::floor(oben); // the upper end lies in [a, b], a taken
    while (a < b) {
        const double m = std::ceil((a + b) / 2);
        if (nimmt(m)) a = m;
        else b = m - 1;
    }
    return {unten, a};
}

} // namespace

namespace {

// Part `teil` of field `eltern` tried at sizes: whether the builder divides the field with it, and
// whether every other part keeps at least the smallest whole size its own box names (unten, mm,
// by part; empty: not asked). A range a box names so is one every part's box keeps: part 1 of three
// rests in 940 mm at 919 would leave the others 10,5 mm, below the 11 the boxes name.
struct Teilprobe {
    const CFenster& fenster;
    const CFeld& feld;
    Teilungsachse achse;
    const Feldaufteilungszeile& zeile;
    std::string eltern;
    std::int32_t n = 0;
    double ausdehnung = 0;

    bool nimmt(std::int32_t teil, double prozent, double mm, const std::vector<double>& unten) const
    {
        const Feldaufteilungszeile neu = zeile.MitTeilgroesse(achse, eltern, teil, prozent, mm / 1000);
        if (!teilbar(fenster, feld, achse, neu)) return false;
        if (unten.empty()) return true;
        const std::vector<double> groessen = neu.Teilgroessen(achse, eltern, n, ausdehnung);
        // What lies below half a hundredth of a millimetre is the noise of the extent.
        for (std::int32_t j = 1; j <= n; ++j)
            if (j != teil && groessen[std::size_t(j - 1)] * 1000 < unten[std::size_t(j - 1)] - 0.005) return false;
        return true;
    }

    // The extent (metres) part j has in the built window.
    double jetzt(std::int32_t j) const
    {
        const auto t = feldSuchen(fenster, eltern + std::to_string(j));
        if (!t || !t->Poly) return 0;
        double minX, maxX, minY, maxY;
        MathModule::GetMinMaxXY(*t->Poly, minX, maxX, minY, maxY);
        return achse == Teilungsachse::Breite ? maxX - minX : maxY - minY;
    }

    // The smallest whole size each part's box names, in mm (the builder alone decides it).
    std::vector<double> kleinste() const
    {
        std::vector<double> unten;
        for (std::int32_t j = 1; j <= n; ++j)
            unten.push_back(ganzerBereich(jetzt(j) * 1000, ausdehnung * 1000, [&](double mm) {
                                return nimmt(j, 0, mm, {});
                            }).first);
        return unten;
    }
};

} // namespace

Teilbereich TeilBereich(const CFenster& fenster, const Feldaufteilungszeile& zeile, const std::string& ort)
{
    if (ort.empty() || !std::isdigit(static_cast<unsigned char>(ort.back()))) return {};
    const std::string eltern = ort.substr(0, ort.size() - 1);
    const auto feld = feldSuchen(fenster, eltern);
    const auto teilFeld = feldSuchen(fenster, ort);
    if (!feld || !feld->Poly || feld->Poly->Count() == 0 || !teilFeld || !teilFeld->Poly) return {};
    const Teilungsachse achse = TeilungsachseVon(eltern);
    const std::int32_t n = zeile.Anzahl(achse, eltern);
    const std::int32_t teil = ort.back() - '0';
    if (teil < 1 || teil > n) return {};
    const bool breite = achse == Teilungsachse::Breite;
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(*feld->Poly, minX, maxX, minY, maxY);
    const double ausdehnung = breite ? maxX - minX : maxY - minY;
    Teilbereich b;
    b.ausdehnung = ausdehnung;
    if (!(ausdehnung > 0)) return b;
    const Teilprobe probe{fenster, *feld, achse, zeile, eltern, n, ausdehnung};
    const std::vector<double> unten = probe.kleinste();
    const double jetzt = probe.jetzt(teil);
    std::tie(b.mmUnten, b.mmOben) = ganzerBereich(jetzt * 1000, ausdehnung * 1000, [&](double mm) {
        return probe.nimmt(teil, 0, mm, unten);
    });
    std::tie(b.prozentUnten, b.prozentOben) = ganzerBereich(jetzt / ausdehnung * 100, 99, [&](double prozent) {
        return probe.nimmt(teil, prozent, 0, unten);
    });
    return b;
}

void FeldInBreiteTeilen(CFenster& fenster, const std::string& ort, const std::string& datenbankPfad,
                        const std::string& name)
{
    FeldTeilen(fenster, Teilungsachse::Breite, ort, Feldaufteilungszeile::Lesen(datenbankPfad, name));
}

} // namespace FeDiFunktionen
