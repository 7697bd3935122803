#include "scene/CObjData.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "platform/common/TryStep.h"
#include "scene/Moebelkatalog.h"

#include <cmath>

namespace {

// A price or height that is no number leaves the field at 0 and the other keys still count.
double zahl(const std::string& text)
{
    double wert = 0;
    TryStep::run([&] { wert = Stringoperationen::TextZuZahl(text); });
    return wert;
}

// One number of the catalogue checked against its bounds: the number, or 0 with the key's part
// of the message.
double begrenzt(const std::string& text, const char* schluessel, double hoechstens, std::string& fehler)
{
    const double wert = zahl(text);
    if (std::isfinite(wert) && wert >= 0 && wert <= hoechstens) return wert;
    fehler += std::string(fehler.empty() ? "" : ", ") + schluessel + "=" + text + " (" +
              Funktionen::Uebersetze("erlaubt 0 bis") + " " + Zahlen::ZahlAlsText(hoechstens) + ")";
    return 0;
}

} // namespace

std::string CObjData::FuelleAusIni(const std::string& ininame, const std::string& Filename)
{
    const auto e = Moebelkatalog::EintragLesen(ininame, Filename);
    AufErdeFallen = Stringoperationen::TextZuBoolean(e.AufErdeFallen);
    name = e.Name;
    ArtikelNr = e.ArtikelNr;
    Farbe = e.Farbe;
    Ausfuehrung = e.Ausfuehrung;
    std::string fehler;
    Preis = begrenzt(e.Preis, "Preis", HoechsterPreis, fehler);
    System = e.System;
    EinbauhoeheFix = begrenzt(e.EinbauhoeheFix, "EinbauhoeheFix", HoechsteEinbauhoehe, fehler);
    TexturAutoTausch = e.TexturAutoTausch;
    Selektierbar = Skalierbar = Drehbar = Loeschbar = true;
    if (fehler.empty()) return {};
    return Funktionen::Uebersetze("In der Katalogdatei") + " '" + ininame + "' " + Funktionen::Uebersetze("stehen im Abschnitt") +
           " [" + Filename + "] " + Funktionen::Uebersetze("Werte außerhalb ihrer Grenzen:") + " " + fehler + ".";
}

std::string CObjData::DateinameOhnePfad() const
{
    const auto schnitt = Dateiname.find_last_of("\\/");
    return schnitt == std::string::npos ? Dateiname : Dateiname.substr(schnitt + 1);
}
