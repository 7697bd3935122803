#pragma once
// The installation's offer settings in Standards/Anwenderdaten.ini: the own company's data
// ([MyData]) and what an offer print contains ([Angebotsdaten]). One table names every key: the
// spelling and order in which the settings dialog writes it, the name under which the print
// and the print command read it (three differ only in letter case, and names match without
// case), and the value a missing, empty or "?" entry reads as. Everything else reads the keys
// through this table.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Angebotseinstellungen {

inline constexpr const char* Firmendaten = "MyData";
inline constexpr const char* Angebotsdaten = "Angebotsdaten";

struct Schluessel {
    const char* sektion;
    const char* geschrieben; // the writer's spelling; the file holds the keys in table order
    const char* gelesen;     // the readers' name
    const char* standard;
};

inline constexpr std::size_t AnzahlSchluessel = 34;
extern const std::array<Schluessel, AnzahlSchluessel> Tabelle;

// The resolution of the rendered views (width in pixels) and its allowed range.
inline constexpr int AufloesungStandard = 800;
inline constexpr int AufloesungMin = 100;
inline constexpr int AufloesungMax = 2048;

// The table row of a key by its reader's name (without case); nullptr for an unknown key.
const Schluessel* Finden(std::string_view gelesen);

// The values of one file, in table order.
class Werte {
public:
    // All values at their defaults (what a missing file reads as).
    Werte();
    // Reads the file once; a missing, empty or "?" value reads as the key's default.
    static Werte Lesen(const std::string& datei);

    // The value of the key named by its reader's name; an unknown name is a programming fault
    // and gives "".
    const std::string& Wert(std::string_view gelesen) const;
    void Setzen(std::string_view gelesen, std::string wert);
    // A switch is on only when its value is exactly "1".
    bool Schalter(std::string_view gelesen) const;
    // The resolution as the print uses it: a value that is no number reads as the default, a
    // number is rounded and kept within the allowed range.
    int Aufloesung() const;

    // Whether the logo (MyLogo) is a file the user chose in this program: the settings dialog
    // marks a logo chosen or typed there by keeping the same name under MyLogoGewaehlt. Such a
    // logo is read under exactly its name. A logo without the mark (an older installation stored
    // it, or changed it since) may hold "\" and another case than the file on disk.
    bool LogoGewaehlt() const;

    // Writes all keys in table order in one go; false (file unchanged) when refused.
    bool Schreiben(const std::string& datei) const;

private:
    std::array<std::string, AnzahlSchluessel> werte_;
};

// A typed resolution as it is stored: read as every box reads a typed number
// (Stringoperationen::EingabePruefen: "1.024" is 1024 with a decimal comma), in its normal form,
// which the stored reading takes as the same number; none when it is no number within the allowed
// range.
std::optional<std::string> AufloesungEingabe(const std::string& text);
// True when AufloesungEingabe takes the text.
bool AufloesungGueltig(const std::string& text);
inline constexpr const char* AufloesungMeldung = "Bitte einen Wert zwischen 100 und 2048 eingeben";

} // namespace Angebotseinstellungen
