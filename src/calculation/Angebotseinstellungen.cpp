/*
 * Keeps the offer settings as one value per table row. Werte starts every row at its default,
 * Lesen overwrites rows from the ini file, and Wert, Setzen and Schalter reach a row by its
 * reader's name, compared through platform::ini::sameName. Schreiben writes every row back under
 * its writer's spelling.
 */
#include "calculation/Angebotseinstellungen.h"

#include "core/Stringoperationen.h"
#include "platform/ini/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace Angebotseinstellungen {

namespace {
constexpr const char* F = Firmendaten;
constexpr const char* A = Angebotsdaten;
} // namespace

// A row's position is its index into Werte::werte_ and its place in the written file. The array
// holds AnzahlSchluessel (34) rows, so a new row needs that count raised too.
const std::array<Schluessel, AnzahlSchluessel> Tabelle = {{
    {F, "MyFirma", "MyFirma", ""},
    {F, "MyFirmaKurz", "MyFirmakurz", ""},
    {F, "MyName", "MyName", ""},
    {F, "MyVorname", "MyVorname", ""},
    {F, "MyStrasse", "MyStrasse", ""},
    {F, "MyOrt", "MyOrt", ""},
    {F, "MyTelefon", "MyTelefon", ""},
    {F, "MyFax", "MyFax", ""},
    {F, "MyMail", "MyMail", ""},
    {F, "MyInternet", "MyInternet", ""},
    {F, "MyLogo", "MyLogo", ""},
    {F, "MyLogoGewaehlt", "MyLogoGewaehlt", ""},
    {F, "MyMobil", "MyMobil", ""},
    {F, "MySitz", "MySitz", ""},
    {F, "MyHRN", "MyHRN", ""},
    {F, "MyBankname", "MyBankname", ""},
    {F, "MyKontonummer", "MyKontonummer", ""},
    {F, "MyBLZ", "MyBLZ", ""},
    {F, "MyUstid", "MyUstid", ""},
    {F, "MySteuernummer", "MySteuernummer", ""},
    {A, "BildVorneLinks", "BildVorneLinks", "0"},
    {A, "BildVorneRechts", "BildVorneRechts", "0"},
    {A, "BildLinks", "BildLinks", "0"},
    {A, "BildRechts", "BildRechts", "0"},
    {A, "BildOben", "BildOben", "0"},
    {A, "BildSzene", "BildSzene", "0"},
    {A, "BildVorne", "BildVorne", "0"},
    {A, "Kundenanrede", "Kundenanrede", "0"},
    {A, "Kalkulation", "Kalkulation", "0"},
    {A, "KalkEdit", "KalkEdit", "0"},
    {A, "Vortext", "Vortext", "0"},
    {A, "Nachtext", "Nachtext", "0"},
    {A, "Bildaufloesung", "BildAufloesung", "800"},
    {A, "BildSchatten", "Bildschatten", "0"},
}};

// A linear search where the first row whose reader's name matches wins.
const Schluessel* Finden(std::string_view gelesen)
{
    const std::string name(gelesen);
    for (const auto& s : Tabelle)
        if (platform::ini::sameName(s.gelesen, name)) return &s;
    return nullptr;
}

namespace {
// The pointer difference gives the row number. AnzahlSchluessel, one past the last row, stands for
// an unknown key, which Wert and Setzen rule out with their "< AnzahlSchluessel" test.
std::size_t index(std::string_view gelesen)
{
    const Schluessel* s = Finden(gelesen);
    return s ? static_cast<std::size_t>(s - Tabelle.data()) : AnzahlSchluessel;
}
} // namespace

Werte::Werte()
{
    for (std::size_t i = 0; i < AnzahlSchluessel; ++i) werte_[i] = Tabelle[i].standard;
}

Werte Werte::Lesen(const std::string& datei)
{
    Werte w;
    const platform::ini::Contents inhalt = platform::ini::readFile(datei);
    for (std::size_t i = 0; i < AnzahlSchluessel; ++i) {
        const auto v = inhalt.value(Tabelle[i].sektion, Tabelle[i].gelesen);
        // An empty or "?" entry keeps the default: "Kalkulation=?" reads as "0", so that switch is
        // off.
        if (v && !v->empty() && *v != "?") w.werte_[i] = *v;
    }
    return w;
}

const std::string& Werte::Wert(std::string_view gelesen) const
{
    static const std::string leer;
    const std::size_t i = index(gelesen);
    // Unknown names get a static empty string, so the returned reference stays valid.
    return i < AnzahlSchluessel ? werte_[i] : leer;
}

void Werte::Setzen(std::string_view gelesen, std::string wert)
{
    if (const std::size_t i = index(gelesen); i < AnzahlSchluessel) werte_[i] = std::move(wert);
}

bool Werte::Schalter(std::string_view gelesen) const { return Wert(gelesen) == "1"; }

// A non-empty MyLogo is required, so an empty MyLogo and an empty MyLogoGewaehlt do not count as
// chosen. For example, MyLogo "logo.bmp" with MyLogoGewaehlt "logo.bmp" is true, but with
// MyLogoGewaehlt "" it is false.
bool Werte::LogoGewaehlt() const { return !Wert("MyLogo").empty() && Wert("MyLogoGewaehlt") == Wert("MyLogo"); }

namespace {
// The stored number ("," or "." as decimal separator, spaces around allowed), or nullopt when
// the text is none. Independent of the locale, so a file reads alike everywhere.
std::optional<double> alsZahl(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    const auto anfang = text.find_first_not_of(" \t");
    if (anfang == std::string::npos) return std::nullopt;
    const auto ende = text.find_last_not_of(" \t") + 1;
    const char* a = text.data() + anfang;
    const char* e = text.data() + ende;
    // std::from_chars takes no leading '+', so it is skipped here.
    if (*a == '+') ++a;
    double z = 0;
    const auto [rest, fehler] = std::from_chars(a, e, z);
    // A "rest != e" test rejects trailing text such as "800px". The isfinite test rejects "inf"
    // and "nan", which from_chars accepts.
    if (fehler != std::errc() || rest != e || !std::isfinite(z)) return std::nullopt;
    return z;
}
} // namespace

int Werte::Aufloesung() const
{
    const auto z = alsZahl(Wert("BildAufloesung"));
    if (!z) return AufloesungStandard;
    // The value is rounded first, then bounded: " 99,6 " becomes 99.6, rounds to 100 and stays;
    // "5000" becomes 2048.
    return static_cast<int>(std::clamp(std::lround(*z), long(AufloesungMin), long(AufloesungMax)));
}

bool Werte::Schreiben(const std::string& datei) const
{
    std::vector<platform::ini::Entry> eintraege;
    eintraege.reserve(AnzahlSchluessel);
    for (std::size_t i = 0; i < AnzahlSchluessel; ++i)
        eintraege.push_back({Tabelle[i].sektion, Tabelle[i].geschrieben, werte_[i]});
    return platform::ini::writeValues(datei, eintraege);
}

std::optional<std::string> AufloesungEingabe(const std::string& text)
{
    const std::string normal = Stringoperationen::EingabePruefen(text, AufloesungMin, AufloesungMax);
    // EingabePruefen answers "x" for text it rejects.
    if (normal == "x") return std::nullopt;
    return normal;
}

bool AufloesungGueltig(const std::string& text) { return AufloesungEingabe(text).has_value(); }

} // namespace Angebotseinstellungen
