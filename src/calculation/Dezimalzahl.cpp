#include "calculation/Dezimalzahl.h"

#include <algorithm>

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

bool passt(__int128 z) { return z < Grenze && z > -Grenze; }

} // namespace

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

Dezimalzahl Dezimalzahl::Ganz(std::int64_t n)
{
    Dezimalzahl d;
    d.ziffern_ = n;
    return d;
}

Dezimalzahl Dezimalzahl::Cent(std::int64_t cent)
{
    Dezimalzahl d = Ganz(cent);
    d.stellen_ = 2;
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

std::optional<std::int64_t> Dezimalzahl::InCent() const
{
    __int128 cent = ziffern_;
    if (stellen_ < 2) {
        cent *= zehnHoch(2 - stellen_);
    } else if (stellen_ > 2) {
        const __int128 teiler = zehnHoch(stellen_ - 2);
        const __int128 betrag = cent < 0 ? -cent : cent;
        __int128 gerundet = betrag / teiler;
        if ((betrag % teiler) * 2 >= teiler) ++gerundet;
        cent = cent < 0 ? -gerundet : gerundet;
    }
    // An amount stays within what a double holds to the cent.
    constexpr __int128 maxCent = __int128(1) << 53;
    if (cent > maxCent || cent < -maxCent) return std::nullopt;
    return std::int64_t(cent);
}
