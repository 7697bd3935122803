#include "calculation/Preisgitter.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace Preisgitter {

namespace {

constexpr long long kGroesste = std::numeric_limits<std::int32_t>::max();

std::string tr(const std::string& text) { return Funktionen::Uebersetze(text); }

// Digits with at most one decimal separator ("," or "."), at least one digit: what a price cell
// can hold. Anything else ("1,2,3", "abc", "-5", "1e3") cannot be a price.
bool istPreistext(const std::string& t)
{
    int trenner = 0, ziffern = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9') ++ziffern;
        else if (c == ',' || c == '.') ++trenner;
        else return false;
    }
    return ziffern > 0 && trenner <= 1;
}

double alsZahl(const std::string& t)
{
    if (const auto g = Ganzzahl(t)) return double(*g);
    if (!istPreistext(t)) return 0;
    return Stringoperationen::TextZuZahl(t);
}

} // namespace

std::optional<long long> Ganzzahl(const std::string& text)
{
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string NeuesMass(const std::vector<std::string>& masse)
{
    if (masse.empty()) return "100";
    const double letztes = alsZahl(masse.back());
    const double schritt = masse.size() < 2 ? 100.0 : letztes - alsZahl(masse[masse.size() - 2]);
    const double neu = letztes + schritt;
    // Whole sizes stay whole; the step of sizes with decimals keeps them.
    if (neu == std::floor(neu) && std::fabs(neu) < 1e15) return std::to_string((long long)neu);
    return Stringoperationen::PunktZuKomma(std::to_string(neu));
}

std::string Preistext(double wert) { return Zahlen::FormatMuster(std::isfinite(wert) && wert > 0 ? wert : 0.0, 2); }

std::string LeererPreis() { return Preistext(0.0); }

std::optional<char> TasteFiltern(char taste, const std::string& text, int auswahlStart, int auswahlLaenge,
                                 bool kopfzelle)
{
    if (taste == '.') taste = ',';
    if (taste == '\b' || (taste >= '0' && taste <= '9')) return taste;
    if (taste != ',' || text.empty() || kopfzelle) return std::nullopt;
    // The key replaces the selection: refused when a comma stays outside it.
    const auto start = std::size_t(std::clamp(auswahlStart, 0, int(text.size())));
    const auto ende = std::min(text.size(), start + std::size_t(std::max(auswahlLaenge, 0)));
    const std::string bleibt = text.substr(0, start) + text.substr(ende);
    if (bleibt.find(',') != std::string::npos || bleibt.find('.') != std::string::npos) return std::nullopt;
    return ',';
}

Verlassen ZelleVerlassen(const std::string& eingabe, const std::string& alterText, bool kopfzelle)
{
    const std::string text = (eingabe.empty() || eingabe == ",") ? std::string("0") : eingabe;
    if (kopfzelle) {
        if (Ganzzahl(text)) return {text, false};
        return {alterText, true};
    }
    if (!istPreistext(text)) return {alterText, true};
    return {Preistext(Stringoperationen::TextZuZahl(text)), false};
}

std::optional<std::pair<int, int>> PfeilZiel(Pfeil pfeil, int zeile, int spalte, int zeilen, int spalten,
                                             int auswahlStart, int auswahlLaenge, int textLaenge)
{
    switch (pfeil) {
    case Pfeil::Runter:
        if (zeile < zeilen - 1) return std::pair{zeile + 1, spalte};
        break;
    case Pfeil::Hoch:
        if (zeile > 0 && !(zeile == 1 && spalte == 0)) return std::pair{zeile - 1, spalte};
        break;
    case Pfeil::Rechts:
        if (spalte < spalten - 1 && auswahlStart + auswahlLaenge == textLaenge) return std::pair{zeile, spalte + 1};
        break;
    case Pfeil::Links:
        if (spalte > 0 && !(zeile == 0 && spalte == 1) && auswahlStart == 0) return std::pair{zeile, spalte - 1};
        break;
    }
    return std::nullopt;
}

namespace {

// Why a price cell's text cannot be written, or "" when it can: a price is a number not below 0.
std::string preisfehler(const std::string& t)
{
    if (t.empty() || istPreistext(t)) return {};
    if (t.front() == '-' && istPreistext(t.substr(1))) return tr(" darf nicht negativ sein.");
    return tr(" ist keine Zahl.");
}

} // namespace

std::string Pruefen(const Gitter& gitter)
{
    if (gitter.size() < 2 || gitter[0].size() < 2) return tr("Die Preistabelle braucht mindestens eine Breite und eine Höhe.");
    if (gitter[0].size() - 1 > HoechsteBreiten)
        return tr("Die Preistabelle hat ") + std::to_string(gitter[0].size() - 1) + tr(" Breiten; sie kann höchstens ") +
               std::to_string(HoechsteBreiten) + tr(" halten. Bitte entfernen Sie Spalten.");
    for (const auto& zeile : gitter)
        if (zeile.size() != gitter[0].size()) return tr("Die Zeilen der Preistabelle sind ungleich lang.");
    std::set<long long> breiten, hoehen;
    for (std::size_t c = 1; c < gitter[0].size(); ++c) {
        const std::string& t = gitter[0][c];
        const auto b = Ganzzahl(t);
        if (!b || *b < 1 || *b > kGroesste)
            return tr("Die Breite '") + t + tr("' in Spalte ") + std::to_string(c) +
                   tr(" ist keine ganze Zahl von 1 bis 2147483647.");
        if (!breiten.insert(*b).second) return tr("Die Breite '") + t + tr("' kommt mehrfach vor.");
    }
    for (std::size_t r = 1; r < gitter.size(); ++r) {
        const std::string& t = gitter[r][0];
        const auto h = Ganzzahl(t);
        if (!h || *h > kGroesste)
            return tr("Die Höhe '") + t + tr("' in Zeile ") + std::to_string(r) +
                   tr(" ist keine ganze Zahl von 0 bis 2147483647.");
        // A lookup takes the first row of a height: a second one could never be priced.
        if (!hoehen.insert(*h).second) return tr("Die Höhe '") + t + tr("' kommt mehrfach vor.");
        for (std::size_t c = 1; c < gitter[r].size(); ++c)
            if (const std::string grund = preisfehler(gitter[r][c]); !grund.empty())
                return tr("Der Preis '") + gitter[r][c] + tr("' in Zeile ") + std::to_string(r) + tr(", Spalte ") +
                       std::to_string(c) + grund;
    }
    return {};
}

} // namespace Preisgitter
