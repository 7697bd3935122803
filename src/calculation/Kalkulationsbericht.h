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
    // Pieces of one number above 0 form one paragraph that no page break parts: an amount's line
    // with its reckoning, a heading with the line after it, the sums.
    int Absatz = 0;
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
    double Laenge = 0;         // metres, the first part of the group
    std::int32_t Anzahl = 0;
};

// Something the sums leave out because its price is not known. The report says so in bold where
// the amount would stand and again under the sums, naming it and what to do.
struct Preisluecke {
    enum class Art {
        Position,     // a window position without a price (never priced, or no row)
        Segment,      // a segment whose model has no segment prices
        Profilsystem, // the conservatory's profile system is not in the list of profile systems
        Profildatei,  // the list names the system, but its file is missing or unreadable
        Profilpreis,  // a profile the conservatory uses has no price per running metre
        Profilfehlt,  // a profile the conservatory uses is not in its system's file
        Profilname,   // a kind of part the conservatory uses whose member names no profile
        Einstellung,  // a number of the calculation settings is missing, no number or out of bounds
        Menge,        // not to be reckoned: a quantity too large to hold (a broken model), an amount or
                      // a sum past what an amount can hold
    };
    Art art;
    std::string Name; // the position's label, the segment's model, the system's name, the profile's name,
                      // the kind, the settings key with what is wrong with it, the line's label
};

struct Kalkulationsbericht {
    std::vector<Berichtsstueck> Stuecke;
    // Every amount summed, as printed: to the cent, so that they add up to Netto.
    std::vector<Preisposten> Preise;
    std::vector<Stuecklisteneintrag> Stueckliste;
    std::vector<Preisluecke> Luecken;
    double Netto = 0;      // the sum of the printed amounts, surcharges included
    double MwStSatz = 0;   // percent as printed; not a number when the settings hold no valid rate
    double MwSt = 0;       // of the net at that rate, to the cent; not a number without a rate
    double Brutto = 0;     // Netto + MwSt; not a number without a rate

    void AddText(const std::string& text, bool fett = false) { Stuecke.push_back({text, fett}); }
    // The whole report as plain text.
    std::string Text() const;
    // The texts of the bold pieces, in order (headings, what has no price, the gross line).
    std::vector<std::string> FetteTexte() const;
    // What the sums leave out, one line for each kind of gap naming everything of that kind once
    // ("Positionen ohne Preis: Festverglasung, Position 9"); none when the sums are complete.
    std::vector<std::string> Fehlendes() const;
};
