#include "scene/CObjData.h"

#include "core/Stringoperationen.h"
#include "platform/common/TryStep.h"
#include "scene/Moebelkatalog.h"

namespace {

// A price or height that is no number leaves the field at 0 and the other keys still count.
double zahl(const std::string& text)
{
    double wert = 0;
    TryStep::run([&] { wert = Stringoperationen::TextZuZahl(text); });
    return wert;
}

} // namespace

void CObjData::FuelleAusIni(const std::string& ininame, const std::string& Filename)
{
    const auto e = Moebelkatalog::EintragLesen(ininame, Filename);
    AufErdeFallen = Stringoperationen::TextZuBoolean(e.AufErdeFallen);
    name = e.Name;
    ArtikelNr = e.ArtikelNr;
    Farbe = e.Farbe;
    Ausfuehrung = e.Ausfuehrung;
    Preis = zahl(e.Preis);
    System = e.System;
    EinbauhoeheFix = zahl(e.EinbauhoeheFix);
    TexturAutoTausch = e.TexturAutoTausch;
    Selektierbar = Skalierbar = Drehbar = Loeschbar = true;
}

std::string CObjData::DateinameOhnePfad() const
{
    const auto schnitt = Dateiname.find_last_of("\\/");
    return schnitt == std::string::npos ? Dateiname : Dateiname.substr(schnitt + 1);
}
