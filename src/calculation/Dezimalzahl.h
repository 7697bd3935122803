#pragma once
// A decimal number exactly as it is printed: its digits and the count of its decimals. The price
// calculation multiplies and adds the very figures it prints beside an amount in this form, so
// the amount is what a reader gets by hand from those figures, to the cent; the binary double,
// which holds 1,3 as 1,29999…, never decides a half cent.
#include <cstdint>
#include <optional>
#include <string>

class Dezimalzahl {
public:
    Dezimalzahl() = default;
    // The number a printed text stands for: an optional "-", digits, at most one decimal
    // separator ("," or "."); none for any other text or for more digits than it can hold.
    static std::optional<Dezimalzahl> AusText(const std::string& text);
    // A number text as the program reads it (stored, or a typed one in its normal form) with at
    // most `hoechstens` decimals, counted on the digits written, zeros at the end not counting:
    // "1,50" has one, "1,00000000000000001" seventeen though the double it reads as, `zahl`, is 1.
    // A text with an exponent, or one AusText does not read, is judged on `zahl` (AusZahl).
    static std::optional<Dezimalzahl> AusZahltext(const std::string& text, double zahl, int hoechstens);
    static Dezimalzahl Ganz(std::int64_t n);
    // The shortest decimal of at most hoechstens decimals that reads back as exactly x (1,3 for
    // the double nearest 1,3); none when x needs more decimals or is no finite number.
    static std::optional<Dezimalzahl> AusZahl(double x, int hoechstens);
    // n units of the stellen-th decimal: Teile(1307, 2) is 13,07, Teile(2505000, 6) is 2,505000.
    static Dezimalzahl Teile(std::int64_t n, int stellen);
    // Hundredths: Cent(1307) is 13,07.
    static Dezimalzahl Cent(std::int64_t cent) { return Teile(cent, 2); }

    // Exact product and sum; none where the result would not fit.
    std::optional<Dezimalzahl> mal(const Dezimalzahl& b) const;
    std::optional<Dezimalzahl> plus(const Dezimalzahl& b) const;
    // Rounded to so many decimals, halves away from zero, and written with exactly that many
    // (2,5 to three is 2,500); none where the result would not fit.
    std::optional<Dezimalzahl> Gerundet(int stellen) const;
    // The same number without the zeros at the end of its decimals, but with at least mindestens
    // decimals (1,5000 → 1,50; 3 → 3,00).
    Dezimalzahl Gekuerzt(int mindestens) const;
    // Rounded to whole cents, halves away from zero; none beyond what an amount can hold.
    std::optional<std::int64_t> InCent() const;
    // The digits with every decimal it has, the separator given ("2.505", "-0.50").
    std::string Text(char dezimalzeichen) const;
    int Stellen() const { return stellen_; }

private:
    __int128 ziffern_ = 0; // the digits as one whole number
    int stellen_ = 0;      // of which so many are decimals
};
