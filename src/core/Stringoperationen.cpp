/*
 * Text helpers for numbers, paths, line wrapping and name lists. Numbers are read through Zahlen
 * after their decimal sign has been changed to the locale's. Paths are split at '/' or '\', and
 * bereinigt joins runs of separators into a single '/'. Umbrechen splits text at line breaks and
 * has absatzUmbrechen wrap each paragraph by characters, not bytes.
 */
#include "core/Stringoperationen.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "platform/common/Dateiname.h"
#include "platform/common/TalvError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

namespace Stringoperationen {
namespace {

bool istTrenner(char c) { return c == '/' || c == '\\'; }

std::size_t letzterTrenner(const std::string& pfad, std::size_t bis)
{
    // Searches backward from bis-1 down to 0, so bis itself is excluded;
    // UebergeordnetesVerzeichnis uses this to skip a trailing separator.
    for (std::size_t i = bis; i-- > 0;)
        if (istTrenner(pfad[i])) return i;
    return std::string::npos;
}

std::string bereinigt(const std::string& pfad)
{
    if (pfad.empty()) return {};
    std::string aus;
    std::size_t i = 0;
    // A path starting with two backslashes, such as \\srv\a\\b, becomes //srv/a/b. One starting
    // with two slashes keeps only one: //srv gives /srv.
    if (pfad.size() >= 2 && pfad[0] == '\\' && pfad[1] == '\\') {
        aus = "//"; // network path: its leading pair stays, the rest of the run goes
        while (i < pfad.size() && istTrenner(pfad[i])) ++i;
    }
    // A separator is added only when the output is empty or does not already end in '/', which
    // merges runs of separators.
    for (; i < pfad.size(); ++i) {
        if (!istTrenner(pfad[i])) aus += pfad[i];
        else if (aus.empty() || aus.back() != '/') aus += '/';
    }
    return aus;
}

} // namespace

std::string PunktZuKomma(const std::string& text)
{
    // An empty text reads as "0".
    if (text.empty()) return "0";
    const bool komma = Zahlen::AktuelleDezimalArt() == Zahlen::DezimalArt::Komma;
    const char fremd = komma ? '.' : ',';
    const char eigen = komma ? ',' : '.';
    std::string aus = text;
    std::size_t pos = aus.find(fremd);
    if (pos == std::string::npos) return aus;
    // Only the first foreign separator is changed, and a second one turns the whole text into "0".
    // With a comma locale, "1.5" gives "1,5" and "1.000.5" gives "0".
    aus[pos] = eigen;
    return aus.find(fremd) == std::string::npos ? aus : "0";
}

double TextZuZahl(const std::string& text)
{
    // These texts read as 0 before CDbl ever sees them.
    if (text.empty() || text == "?" || text == "." || text == "," || text == "-") return 0.0;
    return Zahlen::CDbl(PunktZuKomma(text));
}

bool TextZuBoolean(const std::string& text)
{
    // Only these nine exact spellings are false, compared with case: "FALSE " with a trailing
    // blank, or "no", counts as true.
    static constexpr std::array<std::string_view, 9> falsch = {
        "", "?", "0", "FALSE", "false", "False", "FALSCH", "falsch", "Falsch"};
    for (std::string_view f : falsch)
        if (text == f) return false;
    return true;
}

std::string FormatZweiNachkomma(float& wert)
{
    // wert is a reference, so a negative, infinite or NaN value is also set to 0 in the caller's
    // variable before it is formatted.
    if (!std::isfinite(wert) || wert < 0.0f) wert = 0.0f;
    return Zahlen::FormatMuster(wert, 2);
}

std::string FormatNachkomma(std::int32_t nachkommastellen, float wert)
{
    // Outside 0 to 4 places the result is the empty text.
    if (nachkommastellen < 0 || nachkommastellen > 4) return {};
    return Zahlen::FormatMuster(wert, nachkommastellen);
}

namespace {
// An empty box reads as 0, as it always has; a box of blanks looks empty and reads as one.
std::optional<std::string> eingabeNormal(const std::string& text)
{
    const bool leer = text.find_first_not_of(" \t\r\n") == std::string::npos;
    return leer ? std::optional<std::string>("0") : Zahlen::EingabeNormalform(text);
}
} // namespace

double EingabeZuZahl(const std::string& text)
{
    const auto normal = eingabeNormal(text);
    if (!normal)
        throw TalvError(TalvErrorNr::Typunvertraeglich, "Typen unverträglich: '" + text + "' ist keine Zahl",
                        "Stringoperationen");
    return Zahlen::CDbl(*normal);
}

std::string EingabePruefen(const std::string& text, double minimum, double maximum)
{
    // A text that is no number, or an ambiguous one, fails the check like one out of range.
    const auto normal = eingabeNormal(text);
    const auto v = normal ? Zahlen::AlsZahl(*normal) : std::nullopt;
    // The normalised text is returned, not the one the caller typed, and "x" marks every failure.
    return v && minimum <= *v && *v <= maximum ? *normal : "x";
}

std::string DateinameAusPfad(const std::string& pfad)
{
    // With no separator there is no file name part: "datei.txt" gives the empty text, and
    // "a/b.txt" gives "b.txt".
    std::size_t pos = letzterTrenner(pfad, pfad.size());
    return pos == std::string::npos ? std::string() : pfad.substr(pos + 1);
}

std::string UebergeordnetesVerzeichnis(const std::string& pfad)
{
    if (pfad.empty()) return {};
    // Starting at size-1 skips a separator in the last place, so both "a/b/" and "a/b" give "a/".
    std::size_t pos = letzterTrenner(pfad, pfad.size() - 1);
    return pos == std::string::npos ? std::string() : pfad.substr(0, pos + 1);
}

std::string OhneDateiendung(const std::string& text)
{
    // Without a dot the result is empty, not the text itself. The last dot counts even inside a
    // folder name: "a.b/c" gives "a".
    std::size_t pos = text.rfind('.');
    return pos == std::string::npos ? std::string() : text.substr(0, pos);
}

std::string MitEndung(const std::string& datei, const std::string& endung) { return platform::mitEndung(datei, endung); }

std::string PfadBereinigen(std::string& pfad)
{
    // This overload also rewrites the caller's string.
    pfad = bereinigt(pfad);
    return pfad;
}

std::string PfadBereinigen(const std::string& pfad) { return bereinigt(pfad); }

std::string GrossBuchstaben(const std::string& text)
{
    std::string aus = text;
    // Only ASCII a to z are raised; umlauts and other bytes stay as they are.
    for (char& c : aus)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return aus;
}

namespace {

bool folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t zeichenzahl(std::string_view s)
{
    // Each byte that starts a UTF-8 character counts once, so the result is a count of characters.
    return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return !folgebyte(c); }));
}

// The bytes of the first n characters of s.
std::size_t bytesVon(std::string_view s, std::size_t n)
{
    std::size_t i = 0;
    for (std::size_t gezaehlt = 0; i < s.size(); ++i)
        if (!folgebyte(s[i]) && gezaehlt++ == n) break;
    return i;
}

void absatzUmbrechen(std::string_view absatz, std::size_t breite, std::vector<std::string>& zeilen)
{
    std::string zeile;
    std::size_t laenge = 0;
    auto abschliessen = [&] {
        zeilen.push_back(std::move(zeile));
        zeile.clear();
        laenge = 0;
    };
    bool leer = true;
    for (std::size_t anfang = 0; anfang < absatz.size();) {
        // Words are split at single spaces. A run of spaces gives empty words, which are skipped,
        // so lines hold one space between words.
        const std::size_t ende = std::min(absatz.find(' ', anfang), absatz.size());
        std::string_view wort = absatz.substr(anfang, ende - anfang);
        anfang = ende + 1;
        if (wort.empty()) continue;
        leer = false;
        // A word that does not fit after the line's text closes the line first; the +1 is the
        // joining space.
        if (laenge > 0 && laenge + 1 + zeichenzahl(wort) > breite) abschliessen();
        // A word longer than a whole line fills lines of its own.
        while (laenge == 0 && zeichenzahl(wort) > breite) {
            // With breite 3, the word "abcdefg" gives the lines "abc" and "def", and "g" starts
            // the next line.
            const std::size_t teil = bytesVon(wort, breite);
            zeile.assign(wort.substr(0, teil));
            abschliessen();
            wort.remove_prefix(teil);
        }
        if (wort.empty()) continue;
        if (laenge > 0) zeile += ' ', ++laenge;
        zeile.append(wort);
        laenge += zeichenzahl(wort);
    }
    // A paragraph with no words, empty or only spaces, still gives one empty line; a filled last
    // line is closed here.
    if (laenge > 0 || leer) abschliessen();
}

} // namespace

std::vector<std::string> Umbrechen(const std::string& text, std::size_t breite)
{
    // A width of 0 is treated as 1, so each character gets its own line and the loops end.
    breite = std::max<std::size_t>(breite, 1);
    std::vector<std::string> zeilen;
    const std::string_view ganz(text);
    // "a\n" gives the single line "a", and "a\n\nb" gives "a", "" and "b".
    for (std::size_t anfang = 0;;) {
        const std::size_t ende = ganz.find('\n', anfang);
        std::string_view absatz = ganz.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang);
        // A trailing "\r" is dropped from each paragraph, so CRLF text wraps like LF text.
        if (!absatz.empty() && absatz.back() == '\r') absatz.remove_suffix(1);
        absatzUmbrechen(absatz, breite, zeilen);
        // When ende is npos, ende+1 wraps to 0, but the break below ends the loop before that
        // value is used.
        anfang = ende + 1;
        // A break at the very end ends the last line; no empty one follows it.
        if (ende == std::string_view::npos || anfang == ganz.size()) break;
    }
    return zeilen;
}

std::string Namensliste(const std::vector<std::string>& namen)
{
    // At most five names are quoted. Seven names give the first five followed by the translations
    // of "und", 2 and "weitere"; an empty list gives the empty text.
    constexpr std::size_t genannt = 5;
    std::string liste;
    for (std::size_t i = 0; i < std::min(genannt, namen.size()); ++i)
        liste += std::string(i ? ", " : "") + "\"" + namen[i] + "\"";
    if (namen.size() > genannt)
        liste += " " + Funktionen::Uebersetze("und") + " " + std::to_string(namen.size() - genannt) + " " +
                 Funktionen::Uebersetze("weitere");
    return liste;
}

} // namespace Stringoperationen
