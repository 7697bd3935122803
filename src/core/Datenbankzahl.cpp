/*
 * Turns a database value into a Befund: Lesen decides whether the value is a finite number, is
 * blank or is not a number; GanzLesen, KatalogwertLesen and AnzahlLesen add rounding or range
 * checks on top of its result and pass on any failure unchanged. Zahl and Ganzzahl reduce the
 * Befund to an optional, and Grund turns a failure kind into a translated phrase.
 */
#include "core/Datenbankzahl.h"

#include "core/FunktionenUebersetzung.h"

#include <cmath>

namespace Datenbankzahl {
namespace {

// Only spaces and tabs count as blank; the empty string counts too, since it has no character that
// is not a blank.
bool nurLeerzeichen(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

} // namespace

Befund Lesen(const platform::db::Value& wert)
{
    using K = platform::db::Value::Kind;
    double d = 0;
    switch (wert.kind()) {
    case K::Empty:
    case K::Null: return {Art::Leer, 0};
    case K::Integer:
    case K::Double: d = wert.toDouble(); break;
    case K::Text:
        // The blank check comes before parsing, so "  " is Leer rather than KeineZahl.
        if (nurLeerzeichen(wert.text())) return {Art::Leer, 0};
        if (!platform::db::parseNumber(wert.text(), d)) return {Art::KeineZahl, 0};
        break;
    case K::Blob: return {Art::KeineZahl, 0};
    }
    // Integers, doubles and parsed texts all reach this check; ±inf and NaN become NichtEndlich.
    if (!std::isfinite(d)) return {Art::NichtEndlich, 0};
    return {Art::Zahl, d};
}

Befund GanzLesen(const platform::db::Value& wert)
{
    Befund b = Lesen(wert);
    if (!b.ok()) return b;
    // Accepts -2147483648 to 2147483647. Example: 2.5 rounds to 2 and 3.5 to 4, while 2147483647.6
    // rounds to 2147483648 and is ZuGross.
    const double r = std::nearbyint(b.zahl); // the default rounding: halves to even
    if (r < -Grenze - 1 || r > Grenze) return {Art::ZuGross, 0};
    return {Art::Zahl, r};
}

Befund KatalogwertLesen(const platform::db::Value& wert, bool nichtNegativ)
{
    Befund b = Lesen(wert);
    if (!b.ok()) return b;
    // No rounding here, and the range is symmetric: -2147483648 is ZuGross, unlike in GanzLesen.
    if (std::fabs(b.zahl) > Grenze) return {Art::ZuGross, 0};
    if (nichtNegativ && b.zahl < 0) return {Art::Negativ, 0};
    return b;
}

Befund AnzahlLesen(const platform::db::Value& wert)
{
    const Befund b = KatalogwertLesen(wert, true);
    // Negative values have already failed in KatalogwertLesen; 99999.5 is ZuGross.
    if (b.ok() && b.zahl > HoechsteAnzahl) return {Art::ZuGross, 0};
    return b;
}

std::optional<double> Zahl(const platform::db::Value& wert)
{
    const Befund b = Lesen(wert);
    return b.ok() ? std::optional<double>(b.zahl) : std::nullopt;
}

std::optional<std::int32_t> Ganzzahl(const platform::db::Value& wert)
{
    const Befund b = GanzLesen(wert);
    // The cast stays in range because GanzLesen accepts only whole values from -2^31 to 2^31-1.
    return b.ok() ? std::optional<std::int32_t>(static_cast<std::int32_t>(b.zahl)) : std::nullopt;
}

std::string Grund(Art art)
{
    switch (art) {
    case Art::Zahl: return {};
    case Art::Leer: return Funktionen::Uebersetze("ist leer");
    case Art::KeineZahl: return Funktionen::Uebersetze("ist keine Zahl");
    case Art::NichtEndlich: return Funktionen::Uebersetze("ist keine endliche Zahl");
    case Art::ZuGross: return Funktionen::Uebersetze("ist zu groß");
    case Art::Negativ: return Funktionen::Uebersetze("darf nicht negativ sein");
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

} // namespace Datenbankzahl
