/*
 * Reads, checks and formats the cells of a price grid whose first row holds widths, first column
 * holds heights and the rest holds prices. ArtVon gives a cell's kind, and Lesen is the one
 * reading rule that Grund, ZelleVerlassen, NeuesMass and Untersuchen all build on. Untersuchen
 * walks the whole grid and returns the first finding with its cell. PfeilZiel and TabZiel move the
 * cursor between cells and never land on the corner.
 */
#include "calculation/Preisgitter.h"

#include "calculation/Dezimalzahl.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "model/Eingabefeld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace Preisgitter {

namespace {

// The largest int32 value, used as the upper bound of widths and heights.
constexpr double kGroesste = std::numeric_limits<std::int32_t>::max();

std::string tr(const std::string& text) { return Funktionen::Uebersetze(text); }

// The range of a cell, as a box of that range would take it.
Eingabefeld feld(Art art)
{
    switch (art) {
    // A width must be at least 1, while a height may be 0.
    case Art::Breite: return {"Breite", 1, kGroesste, " mm"};
    case Art::Hoehe: return {"Höhe", 0, kGroesste, " mm"};
    case Art::Preis: break;
    }
    return {"Preis", 0, Hoechstpreis, ""};
}

bool istKopf(Art art) { return art != Art::Preis; }

// "von 0 bis 10000000" for the range of a cell.
std::string bereich(Art art)
{
    const Eingabefeld f = feld(art);
    return tr("von ") + Zahlen::ZahlAlsText(f.unten) + tr(" bis ") + Zahlen::ZahlAlsText(f.oben);
}

// Whether a price typed as `text`, read as `wert`, has no more decimals than a price keeps,
// counted on its digits in the normal form every typed number takes.
bool stellenPassen(const std::string& text, double wert)
{
    const Eingabefeld f = feld(Art::Preis);
    const std::string normal = Stringoperationen::EingabePruefen(text, f.unten, f.oben);
    // When EingabePruefen returns "x", the decimals are counted on the raw text instead.
    return Dezimalzahl::AusZahltext(normal == "x" ? text : normal, wert, Preisstellen).has_value();
}

} // namespace

// The corner (0,0) counts as a width, but no check or cursor move ever reaches it.
Art ArtVon(int zeile, int spalte) { return zeile == 0 ? Art::Breite : spalte == 0 ? Art::Hoehe : Art::Preis; }

std::optional<double> Lesen(Art art, const std::string& text)
{
    // A header is a size that must be written; an empty price is one of 0.
    if (istKopf(art) && std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto wert = feld(art).Lesen(text);
    // Headers must be whole, so "150,5" is refused even though it lies within the range.
    if (!wert || (istKopf(art) && *wert != std::floor(*wert))) return std::nullopt;
    if (!istKopf(art) && !stellenPassen(text, *wert)) return std::nullopt;
    return wert;
}

std::string Grund(Art art, const std::string& text)
{
    // An empty result means the text is accepted.
    if (Lesen(art, text)) return {};
    // A price in range that Lesen refuses has too many decimals.
    if (!istKopf(art) && feld(art).Lesen(text))
        return tr("hat mehr als ") + std::to_string(Preisstellen) + tr(" Nachkommastellen");
    return (istKopf(art) ? tr("ist keine ganze Zahl ") : tr("ist keine Zahl ")) + bereich(art);
}

std::string Text(Art art, double wert)
{
    if (!istKopf(art)) return Zahlen::FormatMuster(wert, Preisstellen);
    // Whole headers are written without a decimal part, so 1200.0 becomes "1200"; the 1e15 limit
    // keeps the cast to long long in range.
    if (std::isfinite(wert) && wert == std::floor(wert) && std::fabs(wert) < 1e15)
        return std::to_string(static_cast<long long>(wert));
    return Zahlen::ZahlAlsText(wert);
}

std::string LeererPreis() { return Text(Art::Preis, 0.0); }

std::string Gespeichert(Art art, std::optional<double> zahl, const std::string& text)
{
    // A price with more decimals than the grid keeps shows them all, refused, rather than rounded
    // and written back so unseen.
    if (zahl && std::isfinite(*zahl) && !istKopf(art) && !Dezimalzahl::AusZahl(*zahl, Preisstellen))
        return Zahlen::ZahlAlsText(*zahl);
    if (zahl && std::isfinite(*zahl)) return Text(art, *zahl);
    // A missing price is shown as a formatted 0, while a missing header stays empty.
    if (text.empty() && art == Art::Preis) return LeererPreis();
    return text;
}

std::string NeuesMass(const std::vector<std::string>& masse)
{
    // Each new size carries on the last step: "200" and "350" give "500", a single "200" gives
    // "300", and a size that cannot be read counts as 0.
    if (masse.empty()) return "100";
    const auto mass = [](const std::string& t) { return Lesen(Art::Hoehe, t).value_or(0.0); };
    const double letztes = mass(masse.back());
    const double schritt = masse.size() < 2 ? 100.0 : letztes - mass(masse[masse.size() - 2]);
    return Text(Art::Hoehe, letztes + schritt);
}

Verlassen ZelleVerlassen(const std::string& eingabe, Art art)
{
    // An accepted text is rewritten in normal form, while a refused one is kept as typed and
    // flagged.
    if (const auto wert = Lesen(art, eingabe)) return {Text(art, *wert), false};
    return {eingabe, true};
}

std::optional<std::pair<int, int>> PfeilZiel(Pfeil pfeil, int zeile, int spalte, int zeilen, int spalten,
                                             int auswahlStart, int auswahlLaenge, int textLaenge)
{
    switch (pfeil) {
    case Pfeil::Runter:
        if (zeile < zeilen - 1) return std::pair{zeile + 1, spalte};
        break;
    case Pfeil::Hoch:
        // Moving up from (1,0) would reach the corner, so the move is refused.
        if (zeile > 0 && !(zeile == 1 && spalte == 0)) return std::pair{zeile - 1, spalte};
        break;
    case Pfeil::Rechts:
        // The cursor moves right only when the caret or selection reaches the end of the text, so
        // arrows still move within the text; moving left likewise needs the selection to start at
        // 0.
        if (spalte < spalten - 1 && auswahlStart + auswahlLaenge == textLaenge) return std::pair{zeile, spalte + 1};
        break;
    case Pfeil::Links:
        if (spalte > 0 && !(zeile == 0 && spalte == 1) && auswahlStart == 0) return std::pair{zeile, spalte - 1};
        break;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> TabZiel(bool vorwaerts, int zeile, int spalte, int zeilen, int spalten)
{
    // The cells numbered in reading order; number 0 is the corner.
    const int i = zeile * spalten + spalte + (vorwaerts ? 1 : -1);
    // For example, with 4 columns, Tab forward from (0,3) gives i = 4, which is (1,0); Shift+Tab
    // from (0,1) gives i = 0, the corner, so there is no move.
    if (i < 1 || i >= zeilen * spalten) return std::nullopt;
    return std::pair{i / spalten, i % spalten};
}

namespace {

Befund kopfFehler(Art art, const Gitter& g, std::size_t r, std::size_t c, std::set<double>& gesehen)
{
    const bool breite = art == Art::Breite;
    const std::string& t = g[r][c];
    const std::string name = breite ? tr("Die Breite '") : tr("Die Höhe '");
    const auto wert = Lesen(art, t);
    if (!wert)
        return {name + t + (breite ? tr("' in Spalte ") + std::to_string(c) : tr("' in Zeile ") + std::to_string(r)) +
                    tr(" ist keine ganze Zahl ") + bereich(art) + ".",
                int(r), int(c)};
    // A lookup takes the first row of a height: a second one could never be priced.
    if (!gesehen.insert(*wert).second) return {name + t + tr("' kommt mehrfach vor."), int(r), int(c)};
    return {};
}

} // namespace

Befund Untersuchen(const Gitter& gitter)
{
    // A grid needs at least one width column and one height row beyond the header row and header
    // column.
    if (gitter.size() < 2 || gitter[0].size() < 2)
        return {tr("Die Preistabelle braucht mindestens eine Breite und eine Höhe.")};
    if (gitter[0].size() - 1 > HoechsteBreiten)
        return {tr("Die Preistabelle hat ") + std::to_string(gitter[0].size() - 1) + tr(" Breiten; sie kann höchstens ") +
                std::to_string(HoechsteBreiten) + tr(" halten. Bitte entfernen Sie Spalten.")};
    // Every row must be as long as the header row, so that gitter[r][c] stays in range below.
    for (const auto& zeile : gitter)
        if (zeile.size() != gitter[0].size()) return {tr("Die Zeilen der Preistabelle sind ungleich lang.")};
    std::set<double> breiten, hoehen;
    // Widths are checked before any row, and each row checks its height before its prices, so the
    // first finding in reading order is returned.
    for (std::size_t c = 1; c < gitter[0].size(); ++c)
        if (Befund b = kopfFehler(Art::Breite, gitter, 0, c, breiten); !b.Meldung.empty()) return b;
    for (std::size_t r = 1; r < gitter.size(); ++r) {
        if (Befund b = kopfFehler(Art::Hoehe, gitter, r, 0, hoehen); !b.Meldung.empty()) return b;
        for (std::size_t c = 1; c < gitter[r].size(); ++c)
            if (!Lesen(Art::Preis, gitter[r][c]))
                return {tr("Der Preis '") + gitter[r][c] + tr("' in Zeile ") + std::to_string(r) + " (" + tr("Höhe") +
                            " " + gitter[r][0] + "), " + tr("Spalte ") + std::to_string(c) + " (" + tr("Breite") + " " +
                            gitter[0][c] + ") " + Grund(Art::Preis, gitter[r][c]) + ".",
                        int(r), int(c)};
    }
    return {};
}

// An empty string means the grid passes every check.
std::string Pruefen(const Gitter& gitter) { return Untersuchen(gitter).Meldung; }

} // namespace Preisgitter
