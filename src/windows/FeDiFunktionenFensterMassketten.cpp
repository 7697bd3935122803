// The dimension chains of a window unit in the dialogs' front views.
#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/Kettentexte.h"
#include "geometry/MathModule.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "windows/Bildflaeche.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace FeDiFunktionen {
namespace {

using platform::db::Value;

constexpr const char* kQuelle = "FeDiFunktionen.Massketten";
// Pieces shorter than this are no segments of their own.
constexpr double kMinSegment = 0.001;
// A bar whose ends differ by less than this across an axis runs along it.
constexpr double kAchsenToleranz = 0.00001;

// ---- the division and contour rows ------------------------------------------------------------

// The rows of one column (window columns, rows of column 1, columns of one of its rows): the
// division's own sizes, or the whole extent for a level that is not divided.
Masskette ebene(const Feldaufteilungszeile& zeile, Teilungsachse achse, const std::string& ort, std::int32_t anzahl,
                double ausdehnung)
{
    if (anzahl < 2) return {ausdehnung};
    return zeile.Teilgroessen(achse, ort, anzahl, ausdehnung);
}

std::string klein(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One row of G_Konturen, its columns compared without regard to letter case.
class Konturzeile {
public:
    Konturzeile(const std::string& datenbankPfad, const std::string& schluessel) : schluessel_(schluessel)
    {
        try {
            auto rs = Verbindung(datenbankPfad)
                          ->query("SELECT DISTINCT * FROM G_Konturen WHERE Bezeichnung = ? COLLATE NOCASE "
                                  "ORDER BY rowid LIMIT 1",
                                  {Value(schluessel)});
            vorhanden_ = !rs.eof();
            if (vorhanden_)
                for (int i = 0; i < rs.fieldCount(); ++i) werte_[klein(rs.fieldName(i))] = rs.value(i);
        } catch (const TalvError& e) {
            throw TalvError(e.number,
                            "Die Kontur „" + schluessel + "“ kann aus der Datenbank „" + datenbankPfad +
                                "“ nicht gelesen werden: " + e.description,
                            kQuelle);
        }
    }

    bool vorhanden() const { return vorhanden_; }

    // The column's number; empty and Null read as 0.
    double zahl(const std::string& spalte) const
    {
        const auto it = werte_.find(klein(spalte));
        if (it == werte_.end())
            throw TalvError(TalvErrorNr::Datenbank, "Der Kontur „" + schluessel_ + "“ fehlt die Spalte „" + spalte + "“.",
                            kQuelle);
        const Value& wert = it->second;
        const auto b = Datenbankzahl::Lesen(wert);
        if (b.art == Datenbankzahl::Art::Leer) return 0;
        if (!b.ok())
            throw TalvError(TalvErrorNr::Typunvertraeglich,
                            "Der Wert „" + wert.toText() + "“ in der Spalte „" + spalte + "“ der Kontur „" +
                                schluessel_ + "“ " + Datenbankzahl::Grund(b.art) + ".",
                            kQuelle);
        return b.zahl;
    }

private:
    std::string schluessel_;
    bool vorhanden_ = false;
    std::unordered_map<std::string, Value> werte_;
};

// ---- drawing ----------------------------------------------------------------------------------

struct Umriss {
    double minX, maxX, minY, maxY;
    double a, b, c; // distances of the chains' ticks and lines from the outline
};

void linie(Bildflaeche& bild, double x1, double y1, double x2, double y2)
{
    bild.Line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

// The text of a length: its own whole millimetres as every dimension line states them
// (Zahlen::Masszahl), so 62,5 | 187,5 read 62 | 188, equal fields read equal, and a window of
// 940,5 mm reads 940 below it and on a chain of one part above it. The spaces around the number
// widen the background that interrupts the chain's line.
std::string massText(double laenge) { return " " + std::to_string(Zahlen::Masszahl(laenge)) + " "; }

std::vector<std::string> teilTexte(const Masskette& kette)
{
    std::vector<std::string> texte;
    for (double teil : kette) texte.push_back(massText(teil));
    return texte;
}

// A length's text centred on the anchor by the number alone; it covers from half the number's
// width left of the anchor to the end of the text with its spaces.
void massTextZeichnen(Bildflaeche& bild, const std::string& text, double x, double y)
{
    const std::string zahl = text.substr(1, text.size() - 2);
    bild.CurrentX = static_cast<float>(x) - bild.TextWidth(zahl) / 2;
    bild.CurrentY = static_cast<float>(y) + bild.Aufwaerts() * bild.TextHeight(zahl) / 2;
    bild.Print(text);
}

// How far the middle of what a text covers lies right of its anchor (see massTextZeichnen).
double textVersatz(const Bildflaeche& bild, const std::string& text)
{
    return (bild.TextWidth(text) - bild.TextWidth(text.substr(1, text.size() - 2))) / 2;
}

void gesamtbreite(Bildflaeche& bild, const Umriss& u)
{
    linie(bild, u.minX, u.minY - u.b, u.maxX, u.minY - u.b);
    for (double x : {u.minX, u.maxX}) linie(bild, x, u.minY - u.a, x, u.minY - u.c);
    massTextZeichnen(bild, massText(u.maxX - u.minX), (u.minX + u.maxX) / 2, u.minY - u.b);
}

void gesamthoehe(Bildflaeche& bild, const Umriss& u)
{
    const double x = u.minX - u.b;
    linie(bild, x, u.minY, x, u.maxY);
    for (double y : {u.minY, u.maxY}) linie(bild, u.minX - u.c, y, u.minX - u.a, y);
    massTextZeichnen(bild, massText(u.maxY - u.minY), x, (u.minY + u.maxY) / 2);
}

// Above the window, from its left edge rightwards.
void breitenkette(Bildflaeche& bild, const Umriss& u, const Masskette& kette)
{
    const double y = u.maxY + u.b;
    linie(bild, u.minX, y, u.maxX, y);
    double ende = u.minX;
    linie(bild, ende, u.maxY + u.a, ende, u.maxY + u.c);
    const std::vector<std::string> texte = teilTexte(kette);
    std::vector<Kettentexte::Textplatz> plaetze;
    for (std::size_t i = 0; i < kette.size(); ++i) {
        const double s = kette[i];
        plaetze.push_back({ende - u.minX + s / 2 + textVersatz(bild, texte[i]), bild.TextWidth(texte[i]), s});
        ende += s;
        linie(bild, ende, u.maxY + u.a, ende, u.maxY + u.c);
    }
    const double links = bild.ScaleLeft(), rechts = links + bild.ScaleWidth();
    const auto lagen = Kettentexte::Lagen(plaetze, std::min(links, rechts) - u.minX, std::max(links, rechts) - u.minX);
    for (std::size_t i = 0; i < kette.size(); ++i)
        if (lagen[i]) massTextZeichnen(bild, texte[i], u.minX + *lagen[i] - textVersatz(bild, texte[i]), y);
}

// Right of the window, from its top edge downwards.
void hoehenkette(Bildflaeche& bild, const Umriss& u, const Masskette& kette)
{
    const double x = u.maxX + u.b;
    linie(bild, x, u.minY, x, u.maxY);
    double ende = u.maxY;
    linie(bild, u.maxX + u.a, ende, u.maxX + u.c, ende);
    const std::vector<std::string> texte = teilTexte(kette);
    std::vector<Kettentexte::Textplatz> plaetze;
    for (std::size_t i = 0; i < kette.size(); ++i) {
        const double s = kette[i];
        plaetze.push_back({u.maxY - ende + s / 2, bild.TextHeight(texte[i]), s});
        ende -= s;
        linie(bild, u.maxX + u.a, ende, u.maxX + u.c, ende);
    }
    // Distances downwards from the window's top edge.
    const double oben = bild.ScaleTop(), unten = oben + bild.ScaleHeight();
    const auto lagen = Kettentexte::Lagen(plaetze, u.maxY - std::max(oben, unten), u.maxY - std::min(oben, unten));
    for (std::size_t i = 0; i < kette.size(); ++i)
        if (lagen[i]) massTextZeichnen(bild, texte[i], x, u.maxY - *lagen[i]);
}

void textHintergrund(Bildflaeche* bild, bool deckend)
{
    if (!bild) return;
    bild->FontTransparent = !deckend;
    if (deckend) bild->FontSize = 14;
}

} // namespace

void MassketteEinfuegen(Masskette& kette, double p)
{
    // A position before the chain's start splits nothing.
    if (!(p >= 0)) return;
    double anfang = 0;
    for (std::size_t k = 0; k < kette.size(); ++k) {
        const double ende = anfang + kette[k];
        if (p < ende) {
            // Within a millimetre of a boundary the position is that boundary: the chain keeps
            // adding up to the window's size.
            if (p - anfang < kMinSegment || ende - p < kMinSegment) return;
            kette[k] = ende - p;
            kette.insert(kette.begin() + static_cast<std::ptrdiff_t>(k), p - anfang);
            return;
        }
        anfang = ende;
    }
}

void FeldteilungInMassketten(const Feldaufteilungszeile& zeile, double breite, double hoehe, Masskette& MassketteX,
                             Masskette& MassketteY)
{
    const std::int32_t spalten = zeile.Anzahl(Teilungsachse::Breite, "");
    const std::int32_t zeilen = zeile.Anzahl(Teilungsachse::Hoehe, "1");
    MassketteY = ebene(zeile, Teilungsachse::Hoehe, "1", zeilen, hoehe);
    // A window of one column is divided by its rows; the first row divided across shows its
    // columns, as the division draws them.
    if (spalten < 2) {
        for (std::int32_t j = 1; j <= zeilen && zeilen >= 2; ++j) {
            std::string reihe = "1";
            reihe += std::to_string(j);
            const std::int32_t n = zeile.Anzahl(Teilungsachse::Breite, reihe);
            if (n < 2) continue;
            MassketteX = ebene(zeile, Teilungsachse::Breite, reihe, n, breite);
            return;
        }
    }
    MassketteX = ebene(zeile, Teilungsachse::Breite, "", spalten, breite);
}

void FeldteilungInMassketten(const std::string& datenbankPfad, const std::string& schluessel, double breite,
                             double hoehe, Masskette& MassketteX, Masskette& MassketteY)
{
    FeldteilungInMassketten(Feldaufteilungszeile::Lesen(datenbankPfad, schluessel), breite, hoehe, MassketteX,
                            MassketteY);
}

std::vector<Konturpunkt> KonturpunkteLesen(const std::string& datenbankPfad, const std::string& schluessel)
{
    const Konturzeile zeile(datenbankPfad, schluessel);
    std::vector<Konturpunkt> punkte;
    if (!zeile.vorhanden()) return punkte;
    const double anzahl = zeile.zahl("anzpunkte");
    for (std::int32_t i = 1; i <= anzahl; ++i) {
        const std::string n = std::to_string(i);
        const double k = zeile.zahl("k" + n);
        punkte.push_back({static_cast<std::int32_t>(k), zeile.zahl("x" + n), zeile.zahl("y" + n)});
    }
    return punkte;
}

void KonturpunkteInMassketten(const std::vector<Konturpunkt>& punkte, double breite, double hoehe,
                              Masskette& MassketteX, Masskette& MassketteY)
{
    for (const Konturpunkt& p : punkte) {
        if (p.k & 1) MassketteEinfuegen(MassketteX, p.x * breite / 100.0);
        if (p.k & 2) MassketteEinfuegen(MassketteY, hoehe - p.y * hoehe / 100.0);
    }
}

void KonturpunkteInMassketten(const std::string& datenbankPfad, const std::string& schluessel, double breite,
                              double hoehe, Masskette& MassketteX, Masskette& MassketteY)
{
    KonturpunkteInMassketten(KonturpunkteLesen(datenbankPfad, schluessel), breite, hoehe, MassketteX, MassketteY);
}

void SprossenInMassketten(const CFenster& fenster, Masskette& MassketteX, Masskette& MassketteY)
{
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(*fenster.Poly, minX, maxX, minY, maxY);
    // Heights are inserted from the lower edge up.
    MathModule::CollectionUmkehren(MassketteY);
    for (const auto& feld : fenster.Felder) {
        double bx0, bx1, by0, by1;
        if (!SprossenBox(*feld, bx0, bx1, by0, by1)) continue;
        for (const auto& s : feld->Sprossen) {
            if (std::fabs(s->x1 - s->x2) < kAchsenToleranz)
                MassketteEinfuegen(MassketteX, SprossenKoordinate(bx0, bx1 - bx0, s->x1, s->X1istAbs != 0) - minX);
            if (std::fabs(s->y1 - s->y2) < kAchsenToleranz)
                MassketteEinfuegen(MassketteY, SprossenKoordinate(by0, by1 - by0, s->y1, s->Y1istAbs != 0) - minY);
        }
    }
    MathModule::CollectionUmkehren(MassketteY);
}

void MasskettenZeichnen(const CFenster& fenster, const Masskette& teilungX, const Masskette& teilungY,
                        Bildflaeche* feldaufteilung, Bildflaeche* sprossenbild)
{
    if (!feldaufteilung && !sprossenbild) return;
    Umriss u{};
    MathModule::GetMinMaxXY(*fenster.Poly, u.minX, u.maxX, u.minY, u.maxY);
    // The chains keep their distance in proportion to the window, as the views scale with it.
    const double m = std::max(static_cast<float>(u.maxX - u.minX), static_cast<float>(u.maxY - u.minY));
    u.a = 0.13 * m;
    u.b = 0.15 * m;
    u.c = 0.17 * m;

    textHintergrund(feldaufteilung, true);
    textHintergrund(sprossenbild, true);
    if (feldaufteilung) {
        gesamtbreite(*feldaufteilung, u);
        breitenkette(*feldaufteilung, u, teilungX);
        gesamthoehe(*feldaufteilung, u);
        hoehenkette(*feldaufteilung, u, teilungY);
    }
    if (sprossenbild) {
        Masskette x{fenster.Lochbreite}, y{fenster.Lochhoehe};
        SprossenInMassketten(fenster, x, y);
        breitenkette(*sprossenbild, u, x);
        hoehenkette(*sprossenbild, u, y);
    }
    textHintergrund(feldaufteilung, false);
    textHintergrund(sprossenbild, false);
}

void MasskettenZeichnen(std::int32_t positionId, const Feldaufteilungszeile& teilung)
{
    const CFenster& fenster = AktuellesFenster();
    Masskette x, y;
    FeldteilungInMassketten(teilung, fenster.Lochbreite, fenster.Lochhoehe, x, y);
    KonturpunkteInMassketten(TALVDeklarationen::PfadAuftragsdaten, Angebotstabellen::Positionsname(positionId), fenster.Lochbreite,
                             fenster.Lochhoehe, x, y);
    MasskettenZeichnen(fenster, x, y, Vorschaubilder().Feldaufteilung, Vorschaubilder().Sprossenbild);
}

void MasskettenZeichnen(std::int32_t positionId)
{
    MasskettenZeichnen(positionId,
                       Feldaufteilungszeile::Lesen(TALVDeklarationen::PfadAuftragsdaten, Angebotstabellen::Positionsname(positionId)));
}

} // namespace FeDiFunktionen
