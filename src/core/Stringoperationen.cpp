#include "core/Stringoperationen.h"

#include "core/Zahlen.h"
#include "platform/common/TalvError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace Stringoperationen {
namespace {

bool istTrenner(char c) { return c == '/' || c == '\\'; }

std::size_t letzterTrenner(const std::string& pfad, std::size_t bis)
{
    for (std::size_t i = bis; i-- > 0;)
        if (istTrenner(pfad[i])) return i;
    return std::string::npos;
}

std::string bereinigt(const std::string& pfad)
{
    if (pfad.empty()) return {};
    std::string aus;
    std::size_t i = 0;
    if (pfad.size() >= 2 && pfad[0] == '\\' && pfad[1] == '\\') {
        aus = "//"; // network path: its leading pair stays, the rest of the run goes
        while (i < pfad.size() && istTrenner(pfad[i])) ++i;
    }
    for (; i < pfad.size(); ++i) {
        if (!istTrenner(pfad[i])) aus += pfad[i];
        else if (aus.empty() || aus.back() != '/') aus += '/';
    }
    return aus;
}

} // namespace

std::string PunktZuKomma(const std::string& text)
{
    if (text.empty()) return "0";
    const bool komma = Zahlen::AktuelleDezimalArt() == Zahlen::DezimalArt::Komma;
    const char fremd = komma ? '.' : ',';
    const char eigen = komma ? ',' : '.';
    std::string aus = text;
    std::size_t pos = aus.find(fremd);
    if (pos == std::string::npos) return aus;
    aus[pos] = eigen;
    return aus.find(fremd) == std::string::npos ? aus : "0";
}

double TextZuZahl(const std::string& text)
{
    if (text.empty() || text == "?" || text == "." || text == "," || text == "-") return 0.0;
    return Zahlen::CDbl(PunktZuKomma(text));
}

bool TextZuBoolean(const std::string& text)
{
    static constexpr std::array<std::string_view, 9> falsch = {
        "", "?", "0", "FALSE", "false", "False", "FALSCH", "falsch", "Falsch"};
    for (std::string_view f : falsch)
        if (text == f) return false;
    return true;
}

std::string FormatZweiNachkomma(float& wert)
{
    if (!std::isfinite(wert) || wert < 0.0f) wert = 0.0f;
    return Zahlen::FormatMuster(wert, 2);
}

std::string FormatNachkomma(std::int32_t nachkommastellen, float wert)
{
    if (nachkommastellen < 0 || nachkommastellen > 4) return {};
    return Zahlen::FormatMuster(wert, nachkommastellen);
}

namespace {
// An empty box reads as 0, as it always has.
std::optional<std::string> eingabeNormal(const std::string& text)
{
    return text.empty() ? std::optional<std::string>("0") : Zahlen::EingabeNormalform(text);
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
    return v && minimum <= *v && *v <= maximum ? *normal : "x";
}

std::string DateinameAusPfad(const std::string& pfad)
{
    std::size_t pos = letzterTrenner(pfad, pfad.size());
    return pos == std::string::npos ? std::string() : pfad.substr(pos + 1);
}

std::string UebergeordnetesVerzeichnis(const std::string& pfad)
{
    if (pfad.empty()) return {};
    std::size_t pos = letzterTrenner(pfad, pfad.size() - 1);
    return pos == std::string::npos ? std::string() : pfad.substr(0, pos + 1);
}

std::string OhneDateiendung(const std::string& text)
{
    std::size_t pos = text.rfind('.');
    return pos == std::string::npos ? std::string() : text.substr(0, pos);
}

std::string PfadBereinigen(std::string& pfad)
{
    pfad = bereinigt(pfad);
    return pfad;
}

std::string PfadBereinigen(const std::string& pfad) { return bereinigt(pfad); }

std::string GrossBuchstaben(const std::string& text)
{
    std::string aus = text;
    for (char& c : aus)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return aus;
}

} // namespace Stringoperationen
