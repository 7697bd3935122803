#pragma once
// What one calculation run produces, without any window: the report as pieces of text (each
// bold or not, appended one after the other into a fixed-pitch text box), every price with the
// settings keys or table cells it came from, the cumulated parts list, and the sums.
#include <cstdint>
#include <string>
#include <vector>

struct Berichtsstueck {
    std::string Text; // may end in "\r\n"
    bool Fett = false;
};

// One price added to the net sum, with where its numbers came from ("Segmentpreise/Faktor",
// "AN12Positionen ID 7 GPinklZubehoer").
struct Preisposten {
    int Block = 0;       // 1 to 12
    std::string Posten;  // what was priced ("1. Grundmodell", a position's label, a profile)
    double Preis = 0;
    std::vector<std::string> Quellen;
};

// One entry of the cumulated parts list: a kind and length with its count.
struct Stuecklisteneintrag {
    std::string Art;
    float Laenge = 0;          // metres, the first part of the group
    std::int32_t Anzahl = 0;
};

struct Kalkulationsbericht {
    std::vector<Berichtsstueck> Stuecke;
    std::vector<Preisposten> Preise;
    std::vector<Stuecklisteneintrag> Stueckliste;
    // The labels of the window positions without a price (never priced, or no row): the report
    // says so on their lines and under the sums, which leave them out.
    std::vector<std::string> OhnePreis;
    double Netto = 0;      // net sum after the surcharges, to the cent
    float MwStSatz = 0;    // percent
    double MwSt = 0;       // to the cent, never below 0
    double Brutto = 0;     // Netto + MwSt

    void AddText(const std::string& text, bool fett = false) { Stuecke.push_back({text, fett}); }
    // The whole report as plain text.
    std::string Text() const;
    // The texts of the bold pieces, in order (headings and the gross line).
    std::vector<std::string> FetteTexte() const;
};
