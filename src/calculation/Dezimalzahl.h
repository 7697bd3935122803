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
    static Dezimalzahl Ganz(std::int64_t n);
    // Hundredths: Cent(1307) is 13,07.
    static Dezimalzahl Cent(std::int64_t cent);

    // Exact product and sum; none where the result would not fit.
    std::optional<Dezimalzahl> mal(const Dezimalzahl& b) const;
    std::optional<Dezimalzahl> plus(const Dezimalzahl& b) const;
    // Rounded to whole cents, halves away from zero; none beyond what an amount can hold.
    std::optional<std::int64_t> InCent() const;

private:
    __int128 ziffern_ = 0; // the digits as one whole number
    int stellen_ = 0;      // of which so many are decimals
};
