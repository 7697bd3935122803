#pragma once
// A customer with pencil and paper, from the printed report alone: each amount line is
// reckoned again from the figures printed under it (quantity × rate, plus the fixed part, times
// the factor, a percentage of a base), in exact decimal arithmetic on whole numbers; the net is
// the sum of the amounts, the VAT the printed rate of the net, the gross their sum. Numbers are
// read with the decimal point (the tests set it).
#include "KalkulationsTestumgebung.h"

#include "calculation/Kalkulationsgrundlage.h"
#include "calculation/Segmentcodes.h"

#include <cstdint>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace kalktest {

// An exact decimal: ganz / 10^stellen.
struct Bruch {
    __int128 ganz = 0;
    int stellen = 0;
};

inline Bruch auf(Bruch b, int stellen)
{
    for (; b.stellen < stellen; ++b.stellen) b.ganz *= 10;
    return b;
}
inline Bruch operator*(Bruch a, Bruch b) { return {a.ganz * b.ganz, a.stellen + b.stellen}; }
inline Bruch operator+(Bruch a, Bruch b)
{
    const int s = std::max(a.stellen, b.stellen);
    return {auf(a, s).ganz + auf(b, s).ganz, s};
}
// Whole cents, halves away from zero.
inline std::int64_t cents(Bruch b)
{
    b = auf(b, 2);
    __int128 teiler = 1;
    for (int i = 2; i < b.stellen; ++i) teiler *= 10;
    const __int128 betrag = b.ganz < 0 ? -b.ganz : b.ganz;
    const __int128 c = (betrag + teiler / 2) / teiler;
    return std::int64_t(b.ganz < 0 ? -c : c);
}
inline Bruch zahlAus(const std::string& t)
{
    Bruch b;
    bool komma = false, minus = false;
    for (char c : t) {
        if (c == '-') minus = true;
        else if (c == '.') komma = true;
        else b.ganz = b.ganz * 10 + (c - '0'), b.stellen += komma;
    }
    if (minus) b.ganz = -b.ganz;
    return b;
}

// Evaluates a reckoning: numbers (a "%" after one divides it by 100), "×", "+" and brackets;
// units and other words are read past.
class Rechnung {
public:
    explicit Rechnung(const std::string& zeile)
    {
        static const std::regex token(R"(-?\d+(?:\.\d+)?|\xC3\x97|\+|\(|\)|%)");
        for (auto it = std::sregex_iterator(zeile.begin(), zeile.end(), token); it != std::sregex_iterator(); ++it)
            tokens_.push_back(it->str());
    }
    std::optional<Bruch> wert()
    {
        const auto w = summe();
        return w && i_ == tokens_.size() ? w : std::nullopt;
    }

private:
    std::vector<std::string> tokens_;
    std::size_t i_ = 0;
    bool ist(const char* t) { return i_ < tokens_.size() && tokens_[i_] == t; }
    std::optional<Bruch> summe()
    {
        auto a = produkt();
        while (a && ist("+")) {
            ++i_;
            const auto b = produkt();
            a = b ? std::optional<Bruch>(*a + *b) : std::nullopt;
        }
        return a;
    }
    std::optional<Bruch> produkt()
    {
        auto a = faktor();
        while (a && ist("\xC3\x97")) {
            ++i_;
            const auto b = faktor();
            a = b ? std::optional<Bruch>(*a * *b) : std::nullopt;
        }
        return a;
    }
    std::optional<Bruch> faktor()
    {
        if (i_ >= tokens_.size()) return std::nullopt;
        if (ist("(")) {
            ++i_;
            const auto a = summe();
            if (!ist(")")) return std::nullopt;
            ++i_;
            return a;
        }
        const std::string& t = tokens_[i_++];
        if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.back())))) return std::nullopt;
        Bruch b = zahlAus(t);
        if (ist("%")) ++i_, b.stellen += 2;
        return b;
    }
};

// Random figures for offers within the settings dialog's bounds, from one seed.
class Zufallsangebot {
public:
    explicit Zufallsangebot(unsigned saat) : g_(saat) {}
    int ganz(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(g_); }
    bool ja() { return ganz(0, 1) == 1; }
    // A decimal text between 0 and max with up to `stellen` decimals.
    std::string zahl(int max, int stellen)
    {
        const int s = ganz(0, stellen);
        long long teiler = 1;
        for (int i = 0; i < s; ++i) teiler *= 10;
        const long long z = std::uniform_int_distribution<long long>(0, (long long)max * teiler)(g_);
        std::string t = std::to_string(z / teiler);
        if (s) {
            const std::string rest = std::to_string(z % teiler);
            t += "." + std::string(std::size_t(s) - rest.size(), '0') + rest;
        }
        return t;
    }
    // Whole millimetres, odd ones as likely as even ones.
    int mm(int von, int bis) { return ganz(von, bis); }
    // A size as a user types it, to a tenth of a millimetre, and the whole millimetres the panel
    // shows for it (halves up): a half, where the shown millimetre is decided, as often as all
    // other tenths together.
    struct Getippt {
        double mm;
        int gezeigt;
    };
    Getippt getippt(int von, int bis)
    {
        const int ganze = mm(von, bis);
        const int zehntel = ja() ? 5 : ganz(0, 9);
        return {ganze + zehntel / 10.0, ganze + (zehntel >= 5 ? 1 : 0)};
    }
    double laenge() { return getippt(100, 9000).mm / 1000; } // metres, to a tenth of a millimetre
    // An area of a pane from its two sides in whole millimetres, as the model holds it (single).
    float flaeche() { return float(double(mm(100, 3000)) * double(mm(100, 3000)) / 1e6); }

    // A settings file: every block and row switched on or off; factors (below 1 a discount),
    // prices, rates, hours and percentages with up to as many decimals as the settings dialog
    // takes; surcharges; a VAT rate.
    std::string Einstellungen()
    {
        static const std::string bezuege[] = {"m² Grundfl.", "m² Frontfl.", "m² Dachfl."};
        const int s = Kalkulationsgrundlage::Nachkommastellen;
        std::string e = "[Segmentpreise]\nverwenden=1\nFaktor=" + zahl(10, s) + "\n";
        for (const auto& m : Segmentcodes::Tabelle())
            e += Segmentcodes::FixSchluessel(m) + "=" + zahl(90000, s) + "\n" + Segmentcodes::VariSchluessel(m) + "=" +
                 zahl(2000, s) + "\n";
        for (const char* block : {"Unterbauten", "Profil", "Holzvolumen", "Glas_Dach", "Glas_Unten", "Lueftungsklappen",
                                  "PreisProStunde", "Sonstiges_fix", "Sonstiges_variabel", "Aufschlaege"})
            e += std::string("[") + block + "]\nverwenden=" + (ganz(0, 4) ? "1" : "0") + "\nFaktor=" + zahl(10, s) +
                 "\nEinheitspreis=" + zahl(10000, s) + "\nEinheitspreisDach=" + zahl(10000, s) +
                 "\nEinheitspreisUnterbau=" + zahl(10000, s) + "\n";
        for (int i = 1; i <= 10; ++i) {
            const std::string n = std::to_string(i);
            e += "[Sonstiges_fix]\nverwenden" + n + "=" + (ja() ? "1" : "0") + "\nBezeichnung" + n + "=Fix " + n + "\nPreis" + n +
                 "=" + zahl(90000, s) + "\n";
            e += "[Sonstiges_variabel]\nverwenden" + n + "=" + (ja() ? "1" : "0") + "\nBezeichnung" + n + "=Var " + n +
                 "\nBezug" + n + "=" + bezuege[ganz(0, 2)] + "\nEinheitspreis" + n + "=" + zahl(500, s) + "\n";
            e += "[Aufschlaege]\nverwenden" + n + "=" + (ganz(0, 3) ? "0" : "1") + "\nBezeichnung" + n + "=Auf " + n +
                 "\nProzent" + n + "=" + zahl(30, s) + "\n";
        }
        return e + "[StundenProDachKnoten]\nAnzahl=" + zahl(10, s) + "\n[StundenProUnterbauKnoten]\nAnzahl=" + zahl(10, s) +
               "\n[MwSt]\nProzent=" + zahl(100, s) + "\n";
    }

private:
    std::mt19937 g_;
};

// The amount at the end of a line ("… 13.07 €"), in cents.
inline std::optional<std::int64_t> betragAmEnde(const std::string& zeile)
{
    static const std::regex betrag(R"((-?\d+\.\d\d) \xE2\x82\xAC$)");
    std::smatch m;
    if (!std::regex_search(zeile, m, betrag)) return std::nullopt;
    return cents(zahlAus(m[1]));
}

struct Nachrechnung {
    std::vector<std::string> Fehler; // every figure that does not follow from the printed ones
    int Betraege = 0;                // amount lines reckoned
};

inline Nachrechnung nachrechnen(const std::string& text)
{
    Nachrechnung n;
    const auto z = alleZeilen(text);
    std::int64_t summe = 0;
    std::optional<std::int64_t> netto, mwst, brutto;
    std::optional<Bruch> satz;
    bool summen = false;
    for (std::size_t i = 0; i < z.size(); ++i) {
        const std::string& l = z[i];
        if (l.find("__________") != std::string::npos) summen = true;
        const auto b = betragAmEnde(l);
        if (summen) {
            static const std::regex rate(R"(zzgl\. (\d+(?:\.\d+)?)% MwSt:)");
            std::smatch m;
            if (std::regex_search(l, m, rate)) satz = zahlAus(m[1]), mwst = b;
            else if (l.find("Summe (netto)") != std::string::npos) netto = b;
            else if (l.find("Summe (brutto)") != std::string::npos) brutto = b;
            continue;
        }
        if (!b || istRechnung(l)) continue;
        ++n.Betraege;
        summe += *b;
        // A name too long for its column goes on beneath its line, above the reckoning.
        std::size_t j = i + 1;
        while (j < z.size() && z[j].rfind("  ", 0) == 0 && z[j].size() > 2 && z[j][2] != ' ' && !betragAmEnde(z[j])) ++j;
        const auto r = j < z.size() && istRechnung(z[j]) ? Rechnung(z[j]).wert() : std::nullopt;
        if (!r) n.Fehler.push_back("keine Rechnung unter: " + l);
        else if (cents(*r) != *b) n.Fehler.push_back(l + " / " + z[j] + " ergibt " + std::to_string(cents(*r)));
    }
    if (!netto || *netto != summe) n.Fehler.push_back("Netto ist nicht die Summe " + std::to_string(summe));
    if (!satz || !mwst || !netto || cents(*satz * Bruch{*netto, 2} * Bruch{1, 2}) != *mwst)
        n.Fehler.push_back("MwSt ist nicht der Satz des Nettos");
    if (!brutto || !netto || !mwst || *brutto != *netto + *mwst) n.Fehler.push_back("Brutto ist nicht Netto + MwSt");
    return n;
}

} // namespace kalktest
