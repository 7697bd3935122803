#pragma once
// A settings file of the profile folder read whole once, its sections found by name without
// case (the first of a name counts, as everywhere in the settings files). Values follow the
// settings rules: a missing or empty value reads as "?"; numbers are read with either decimal
// separator, and a value that is no number reads as 0.
#include "platform/ini/IniFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Profilsysteme {

class Einstellungsinhalt {
public:
    explicit Einstellungsinhalt(const std::string& datei);

    std::string Text(const std::string& sektion, const std::string& schluessel) const;
    double Zahl(const std::string& sektion, const std::string& schluessel) const;
    // The same, but none for a value that is there and no finite number (a missing one is 0).
    std::optional<double> ZahlOderKeine(const std::string& sektion, const std::string& schluessel) const;
    // A count of numbered sections: a whole number of 0 or more, never more than the file
    // has sections (a count that is no number, negative or absurd cannot make a reader loop).
    std::size_t Anzahl(const std::string& sektion, const std::string& schluessel) const;
    // True when that count is there and a whole number of 0 or more, so Anzahl reads it as
    // written; a missing, empty, fractional, negative or non-numeric count is no count.
    bool GanzeAnzahl(const std::string& sektion, const std::string& schluessel) const;

private:
    const platform::ini::Contents::Section* sektion(const std::string& name) const;

    std::vector<platform::ini::Contents::Section> sektionen_;
    std::unordered_map<std::string, std::size_t> index_; // folded name -> first section
};

} // namespace Profilsysteme
