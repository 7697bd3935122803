#include "templates/Netzablage.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "platform/common/Einhaengepunkte.h"

#include <filesystem>

namespace Netzablage {
namespace {

namespace fs = std::filesystem;

std::string uebersetze(const char* text) { return Funktionen::Uebersetze(text); }

std::string inAnfuehrung(const std::string& s) { return "\"" + s + "\""; }

// "Der Ordner "X" ist der Einhängepunkt eines Netzlaufwerks, das nicht eingehängt ist" or, for one
// below, "... liegt im Einhängepunkt "M" eines Netzlaufwerks ...".
std::string beschreibung(const std::string& ordner, const std::string& punkt)
{
    const bool selbst = fs::path(ordner).lexically_normal() == fs::path(punkt).lexically_normal();
    return uebersetze("Der Ordner") + " " + inAnfuehrung(ordner) + " " +
           (selbst ? uebersetze("ist der Einhängepunkt")
                   : uebersetze("liegt im Einhängepunkt") + " " + inAnfuehrung(punkt)) +
           " " + uebersetze("eines Netzlaufwerks, das gerade nicht verbunden (nicht eingehängt) ist");
}

} // namespace

std::optional<std::string> Einhaengepunkt(const std::string& ordner)
{
    std::error_code ec;
    // A folder named through links is compared where it lies, as the tables are.
    const fs::path wo = fs::weakly_canonical(fs::absolute(ordner, ec), ec);
    if (ec) return std::nullopt;
    const auto punkt = Einhaengepunkte::Tabelle::Lesen().Einhaengepunkt(wo);
    return punkt ? std::optional(punkt->string()) : std::nullopt;
}

std::string OrdnerHinweis(const std::string& ordner)
{
    const auto punkt = Einhaengepunkt(ordner);
    if (!punkt) return {};
    return beschreibung(ordner, *punkt) + ": " +
           uebersetze("Die Liste zeigt nicht die Vorlagen des Netzlaufwerks, nur was auf diesem Rechner im Ordner "
                      "darunter liegt. Verbinden Sie das Netzlaufwerk (hängen Sie es ein) und wählen Sie den Ordner "
                      "dann erneut.");
}

std::string SpeichernAbgelehnt(const std::string& datei)
{
    const std::string ordner = fs::path(datei).parent_path().string();
    const auto punkt = Einhaengepunkt(ordner.empty() ? "." : ordner);
    if (!punkt) return {};
    return uebersetze("Die Vorlage wird nicht gespeichert.") + " " + beschreibung(ordner, *punkt) + ": " +
           uebersetze("Gespeichert würde sie in den Ordner darunter auf diesem Rechner, den das Netzlaufwerk "
                      "verdeckt, sobald es verbunden ist. Verbinden Sie das Netzlaufwerk (hängen Sie es ein) und "
                      "speichern Sie dann erneut, oder wählen Sie einen anderen Ordner.");
}

std::string TabellenUngelesen(const std::vector<std::string>& tabellen)
{
    const bool eine = tabellen.size() == 1;
    return uebersetze(eine ? "die Liste der Netzlaufwerke" : "die Listen der Netzlaufwerke") + " " +
           Stringoperationen::Namensliste(tabellen) + " " +
           uebersetze(eine ? "kann nicht gelesen werden" : "können nicht gelesen werden") + ", " +
           uebersetze("und so lässt sich nicht sagen, ob ein Ordner mit Vorlagen ein Netzlaufwerk ist, das gerade "
                      "nicht eingehängt ist");
}

} // namespace Netzablage
