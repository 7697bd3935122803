/*
 * Reads a settings file once into its sections, plus a map from each case-folded section name to
 * the index of its first section; every lookup goes through that map. Text is the base reader, and
 * a missing section, a missing key or an empty value all give "?". ZahlOderKeine parses Text's
 * result under TryStep and keeps only finite numbers, and Zahl turns none into 0. Anzahl and
 * GanzeAnzahl build counts on those two readers.
 */
#include "profiles/Einstellungsinhalt.h"

#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "platform/common/TryStep.h"

#include <cmath>
#include <exception>

namespace Profilsysteme {

Einstellungsinhalt::Einstellungsinhalt(const std::string& datei)
    : sektionen_(platform::ini::readFile(datei).sections())
{
    index_.reserve(sektionen_.size());
    // try_emplace leaves a key that is already there untouched, so of several sections whose names
    // fold alike only the first is ever found.
    for (std::size_t i = 0; i < sektionen_.size(); ++i)
        index_.try_emplace(platform::ini::foldedName(sektionen_[i].name), i);
}

const platform::ini::Contents::Section* Einstellungsinhalt::sektion(const std::string& name) const
{
    const auto it = index_.find(platform::ini::foldedName(name));
    return it == index_.end() ? nullptr : &sektionen_[it->second];
}

std::string Einstellungsinhalt::Text(const std::string& sektion, const std::string& schluessel) const
{
    const auto* s = this->sektion(sektion);
    if (!s) return "?";
    const std::string gesucht = platform::ini::foldedName(schluessel);
    // Keys are compared folded, like section names, and the first matching key decides even when
    // its value is empty.
    for (const auto& [key, value] : s->entries)
        if (platform::ini::foldedName(key) == gesucht) return value.empty() ? "?" : value;
    return "?";
}

double Einstellungsinhalt::Zahl(const std::string& sektion, const std::string& schluessel) const
{
    return ZahlOderKeine(sektion, schluessel).value_or(0); // a value that is no number counts as missing
}

std::optional<double> Einstellungsinhalt::ZahlOderKeine(const std::string& sektion, const std::string& schluessel) const
{
    double v = 0;
    // A parse that throws becomes none instead of escaping, and an infinite or NaN result is
    // refused as well.
    if (TryStep::run([&] { v = Stringoperationen::TextZuZahl(Text(sektion, schluessel)); }) && std::isfinite(v)) return v;
    return std::nullopt;
}

std::size_t Einstellungsinhalt::Anzahl(const std::string& sektion, const std::string& schluessel) const
{
    // A fraction rounds as every whole number the program reads (halves to even).
    const double n = Zahl(sektion, schluessel);
    if (!(n > 0)) return 0;
    // A file cannot hold more numbered sections than it has sections at all: with 5 sections, a
    // count of 1e12 gives 5, while 2.5 gives 2 through CLng.
    if (n >= double(sektionen_.size())) return sektionen_.size();
    return std::size_t(Zahlen::CLng(n));
}

bool Einstellungsinhalt::GanzeAnzahl(const std::string& sektion, const std::string& schluessel) const
{
    if (Text(sektion, schluessel) == "?") return false; // missing or empty, which Zahl reads as 0
    const auto n = ZahlOderKeine(sektion, schluessel);
    // For example 3 counts, while 2.5 and -1 do not.
    return n && *n >= 0 && *n == std::floor(*n);
}

} // namespace Profilsysteme
