#pragma once
// Assembles the bytes of a binary fixture from its text. It knows no file layout: the fixture
// names every byte itself, so a reader under test and its fixture cannot share a misreading.
//
// One item a word, "#" to the end of the line a comment:
//   4D          a byte as two hex digits
//   00*12       a byte repeated 12 times
//   f64 2.5     a little-endian double; f32 a single; i32 and i16 whole numbers
//   str "WA"    a 32-bit length and the characters between the quotes ("\xFC" for one byte)
//   groesse 644 the bytes so far must number 644 (the hand-counted size the file states)
//   abschnitt   starts a part; "abschnittsgroesse 118" checks the bytes since its start
// A malformed word or a wrong size raises std::runtime_error naming the line.
//
// Header-only, so the benchmarks use it as the tests do.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace hexvorlage_detail {

template <typename T>
void anhaengen(std::string& bytes, T v)
{
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T)); // little-endian targets, as the files
    bytes.append(b, sizeof(T));
}

// The characters of a quoted text from position pos of line (after the opening quote).
inline std::string zitat(const std::string& zeile, std::size_t& pos)
{
    std::string s;
    while (pos < zeile.size() && zeile[pos] != '"') {
        if (zeile[pos] == '\\' && pos + 3 < zeile.size() && zeile[pos + 1] == 'x') {
            s += static_cast<char>(std::stoi(zeile.substr(pos + 2, 2), nullptr, 16));
            pos += 4;
        } else {
            s += zeile[pos++];
        }
    }
    if (pos >= zeile.size()) throw std::runtime_error("unterminated text");
    ++pos;
    return s;
}

inline void zeileLesen(const std::string& zeile, std::string& bytes, std::size_t& abschnitt)
{
    std::size_t pos = 0;
    const auto wort = [&]() {
        while (pos < zeile.size() && (zeile[pos] == ' ' || zeile[pos] == '\t' || zeile[pos] == '\r')) ++pos;
        if (pos >= zeile.size() || zeile[pos] == '#') return std::string();
        const auto ende = zeile.find_first_of(" \t\r#", pos);
        std::string w = zeile.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        pos = ende == std::string::npos ? zeile.size() : ende;
        return w;
    };
    for (std::string w = wort(); !w.empty(); w = wort()) {
        if (w == "str") {
            while (pos < zeile.size() && zeile[pos] == ' ') ++pos;
            if (pos >= zeile.size() || zeile[pos] != '"') throw std::runtime_error("str without quotes");
            ++pos;
            const std::string s = zitat(zeile, pos);
            anhaengen(bytes, static_cast<std::int32_t>(s.size()));
            bytes += s;
        } else if (w == "abschnitt") {
            abschnitt = bytes.size();
        } else if (w == "f64" || w == "f32" || w == "i32" || w == "i16" || w == "groesse" ||
                   w == "abschnittsgroesse") {
            const std::string zahl = wort();
            if (zahl.empty()) throw std::runtime_error(w + " without a value");
            std::size_t gelesen = 0;
            // Read with a point whatever the locale (std::stod follows LC_NUMERIC).
            const auto gleitzahl = [&]<class T>(T wert) {
                const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
                gelesen = fehler == std::errc() ? static_cast<std::size_t>(ende - zahl.data()) : 0;
                return wert;
            };
            if (w == "f64") anhaengen(bytes, gleitzahl(0.0));
            else if (w == "f32") anhaengen(bytes, gleitzahl(0.0f));
            else if (w == "i32") anhaengen(bytes, static_cast<std::int32_t>(std::stol(zahl, &gelesen)));
            else if (w == "i16") anhaengen(bytes, static_cast<std::int16_t>(std::stoi(zahl, &gelesen)));
            else if (const auto ist = w == "groesse" ? bytes.size() : bytes.size() - abschnitt;
                     std::stoul(zahl, &gelesen) != ist)
                throw std::runtime_error(w + " " + std::to_string(ist) + ", stated " + zahl);
            if (gelesen != zahl.size()) throw std::runtime_error("bad number " + zahl);
        } else {
            const auto stern = w.find('*');
            const std::string hex = w.substr(0, stern);
            if (hex.size() != 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                throw std::runtime_error("bad byte " + w);
            const int anzahl = stern == std::string::npos ? 1 : std::stoi(w.substr(stern + 1));
            bytes.append(static_cast<std::size_t>(anzahl), static_cast<char>(std::stoi(hex, nullptr, 16)));
        }
    }
}

} // namespace hexvorlage_detail

// The bytes a fixture text describes.
inline std::string HexBytes(const std::string& text)
{
    std::istringstream in(text);
    std::string zeile, bytes;
    std::size_t abschnitt = 0;
    for (int nr = 1; std::getline(in, zeile); ++nr) {
        try {
            hexvorlage_detail::zeileLesen(zeile, bytes, abschnitt);
        } catch (const std::exception& e) {
            throw std::runtime_error("fixture line " + std::to_string(nr) + ": " + e.what());
        }
    }
    return bytes;
}

// The text of a fixture file ("" when missing).
inline std::string HexText(const std::filesystem::path& datei)
{
    std::ifstream in(datei);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bytes a fixture file describes.
inline std::string HexDatei(const std::filesystem::path& datei) { return HexBytes(HexText(datei)); }

} // namespace testsupport
