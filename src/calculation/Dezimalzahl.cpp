/*
 * Holds a value as the whole number ziffern_ over 10 to the stellen_. Values come from text
 * (AusText, AusZahltext), from a double through the shortest printf text that reads back exactly
 * (AusZahl), or from whole units (Ganz, Teile). mal and plus combine values exactly, Gerundet and
 * Gekuerzt change the count of decimals, and InCent and Text give the result out. Each step that
 * can grow the digits checks them against Grenze and gives none rather than a wrong value.
 */
#include "calculation/Dezimalzahl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Far below what 128 bits hold, so that aligning two numbers by a few decimals cannot overflow.
constexpr __int128 Grenze = __int128(1) << 120;
constexpr int MaxStellen = 18;

__int128 zehnHoch(int n)
{
    __int128 z = 1;
    while (n-- > 0) z *= 10;
    return z;
}

// Strictly inside ±Grenze; because every stored value is kept so, the sum of two can never
// overflow __int128.
bool passt(__int128 z) { return z < Grenze && z > -Grenze; }

} // namespace

// Reads left to right, appending each digit and, once past the separator, counting it as a
// decimal: "-12,05" gives 1205 with two decimals, then negated. A lone "-" or separator, a second
// separator, any other character ("+", a space), more than 18 decimals or digits past Grenze give
// none; "5," reads as 5 and ",5" as 0,5.
std::optional<Dezimalzahl> Dezimalzahl::AusText(const std::string& text)
{
    Dezimalzahl d;
    std::size_t i = 0;
    const bool minus = !text.empty() && text[0] == '-';
    if (minus) ++i;
    bool trenner = false, ziffer = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == '.') {
            if (trenner) return std::nullopt;
            trenner = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        d.ziffern_ = d.ziffern_ * 10 + (c - '0');
        if (!passt(d.ziffern_)) return std::nullopt;
        ziffer = true;
        if (trenner && ++d.stellen_ > MaxStellen) return std::nullopt;
    }
    if (!ziffer) return std::nullopt;
    if (minus) d.ziffern_ = -d.ziffern_;
    return d;
}

std::optional<Dezimalzahl> Dezimalzahl::AusZahltext(const std::string& text, double zahl, int hoechstens)
{
    if (text.find_first_of("eE") == std::string::npos) {
        if (const auto trenner = text.find_first_of(",."); trenner != std::string::npos) {
            const auto letzte = text.find_last_not_of('0');
            // The decimals are counted up to the last character that is not '0': in "2,500" that
            // is one. A text with too many is refused outright and zahl is never tried.
            if (letzte > trenner && letzte - trenner > std::size_t(std::max(hoechstens, 0))) return std::nullopt;
        }
        // Gekuerzt(0) drops the zeros written at the end, so "1,50" comes back as 1,5; zahl
        // decides only for a text with an exponent or one AusText refuses.
        if (const auto d = AusText(text)) return d->Gekuerzt(0);
    }
    return AusZahl(zahl, hoechstens);
}

Dezimalzahl Dezimalzahl::Ganz(std::int64_t n)
{
    Dezimalzahl d;
    d.ziffern_ = n;
    return d;
}

// Tries k = 0, 1, … decimals and returns the first text that reads back as exactly x, so it is the
// shortest: for the double nearest 1,3, "1" fails and "1.3" matches. A negative hoechstens tries
// nothing.
std::optional<Dezimalzahl> Dezimalzahl::AusZahl(double x, int hoechstens)
{
    if (!std::isfinite(x)) return std::nullopt;
    for (int k = 0; k <= std::min(hoechstens, MaxStellen); ++k) {
        // printf rounds the exact binary value correctly, so the text of a number typed with k
        // decimals comes back as typed.
        std::string text(std::size_t(std::snprintf(nullptr, 0, "%.*f", k, x)), '\0');
        std::snprintf(text.data(), text.size() + 1, "%.*f", k, x);
        if (std::strtod(text.c_str(), nullptr) == x) return AusText(text);
    }
    return std::nullopt;
}

Dezimalzahl Dezimalzahl::Teile(std::int64_t n, int stellen)
{
    Dezimalzahl d = Ganz(n);
    d.stellen_ = std::clamp(stellen, 0, 2 * MaxStellen);
    return d;
}

std::optional<Dezimalzahl> Dezimalzahl::mal(const Dezimalzahl& b) const
{
    Dezimalzahl d;
    if (__builtin_mul_overflow(ziffern_, b.ziffern_, &d.ziffern_) || !passt(d.ziffern_)) return std::nullopt;
    d.stellen_ = stellen_ + b.stellen_;
    if (d.stellen_ > 2 * MaxStellen) return std::nullopt;
    return d;
}

std::optional<Dezimalzahl> Dezimalzahl::plus(const Dezimalzahl& b) const
{
    Dezimalzahl a = *this, c = b;
    // The operand with fewer decimals is scaled up: 1,5 + 2,25 turns 15 into 150, then 150 + 225 =
    // 375, read as 3,75.
    Dezimalzahl& kurz = a.stellen_ < c.stellen_ ? a : c;
    const int fehlt = std::max(a.stellen_, c.stellen_) - kurz.stellen_;
    if (__builtin_mul_overflow(kurz.ziffern_, zehnHoch(fehlt), &kurz.ziffern_) || !passt(kurz.ziffern_)) return std::nullopt;
    kurz.stellen_ += fehlt;
    Dezimalzahl d;
    d.ziffern_ = a.ziffern_ + c.ziffern_;
    d.stellen_ = a.stellen_;
    if (!passt(d.ziffern_)) return std::nullopt;
    return d;
}

std::optional<Dezimalzahl> Dezimalzahl::Gerundet(int stellen) const
{
    if (stellen < 0 || stellen > 2 * MaxStellen) return std::nullopt;
    Dezimalzahl d = *this;
    if (stellen_ < stellen) {
        if (__builtin_mul_overflow(ziffern_, zehnHoch(stellen - stellen_), &d.ziffern_) || !passt(d.ziffern_))
            return std::nullopt;
    } else if (stellen_ > stellen) {
        const __int128 teiler = zehnHoch(stellen_ - stellen);
        const __int128 betrag = ziffern_ < 0 ? -ziffern_ : ziffern_;
        __int128 gerundet = betrag / teiler;
        // Rounds the magnitude: 2,345 to two decimals is 234 with remainder 5, and 5·2 ≥ 10 makes
        // it 2,35; −2,345 gives −2,35.
        if ((betrag % teiler) * 2 >= teiler) ++gerundet;
        d.ziffern_ = ziffern_ < 0 ? -gerundet : gerundet;
    }
    d.stellen_ = stellen;
    return d;
}

Dezimalzahl Dezimalzahl::Gekuerzt(int mindestens) const
{
    Dezimalzahl d = *this;
    while (d.stellen_ > mindestens && d.ziffern_ % 10 == 0) d.ziffern_ /= 10, --d.stellen_;
    // Padding a few decimals back cannot overflow: the number had them, or is far below the bound.
    if (d.stellen_ < mindestens) d = d.Gerundet(mindestens).value_or(d);
    return d;
}

std::optional<std::int64_t> Dezimalzahl::InCent() const
{
    const auto cent = Gerundet(2);
    // An amount stays within what a double holds to the cent.
    constexpr __int128 maxCent = __int128(1) << 53;
    // Beyond 2^53 cents a double would no longer hold each cent exactly.
    if (!cent || cent->ziffern_ > maxCent || cent->ziffern_ < -maxCent) return std::nullopt;
    return std::int64_t(cent->ziffern_);
}

std::string Dezimalzahl::Text(char dezimalzeichen) const
{
    // −50 with two decimals gives "50", padded to "050" so one digit stands before the separator,
    // then "0.50", then "-0.50".
    __int128 betrag = ziffern_ < 0 ? -ziffern_ : ziffern_;
    std::string ziffern;
    do {
        ziffern.insert(ziffern.begin(), char('0' + int(betrag % 10)));
        betrag /= 10;
    } while (betrag > 0);
    if (ziffern.size() <= std::size_t(stellen_)) ziffern.insert(0, std::size_t(stellen_) + 1 - ziffern.size(), '0');
    if (stellen_ > 0) ziffern.insert(ziffern.size() - std::size_t(stellen_), 1, dezimalzeichen);
    return (ziffern_ < 0 ? "-" : "") + ziffern;
}
