#include "model/FassadenFunktionen.h"
#include "model/SegmentParameter.h"

#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Eingabefeld.h"
#include "model/ModellUmgebung.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TalvError.h"
#include "platform/ini/IniFile.h"

#include <utility>
#include <vector>

namespace {

// The camera the opener saved; a rebuild of the facade must not move the user's view.
void kameraZurueck(const CFassade& fassade)
{
    const auto segment = fassade.Segment.lock();
    if (segment && segment->TALV && Szene().Preview1) segment->TALV->BlickwinkelLaden();
}

// Equal shares for every element, the facade laid out in its present outline, the first element
// marked: the end of both changes of the element count.
CFassadenelement* gleichVerteilen(CFassade& fassade)
{
    const std::int32_t n = fassade.Fassadenelemente.Count();
    for (const auto& element : fassade.Fassadenelemente) element->breite_relativ = 1.0 / n;
    if (const auto segment = fassade.Segment.lock()) segment->FassadenAbmessungenAktualisieren(fassade, 0, 0, 0, 0, 0, 0);
    kameraZurueck(fassade);
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(10, fassade);
    ModellUmgebung::Aktuell().Geaendert();
    return fassade.Fassadenelemente.Item(1).get();
}

// The window position of the last element goes through the marked element, as the positions
// tab removes it; the marking the user had comes back afterwards.
void positionEntfernen(const std::shared_ptr<CFassadenelement>& element)
{
    auto& modell = ModellUmgebung::Aktuell();
    const auto gemerkt = modell.MarkiertesFassadenelement.lock();
    modell.MarkiertesFassadenelement = element;
    FassadenUmgebung::Aktuell().LoescheMarkiertesFassadenelement();
    if (gemerkt) modell.MarkiertesFassadenelement = gemerkt;
}

// A box's text as metres when it is a number of millimetres in the box's range; an empty text is
// no value, although the plain range check would read it as 0.
bool laenge(const std::string& text, const Eingabefeld& feld, float& meter)
{
    if (text.find_first_not_of(" \t") == std::string::npos) return false;
    const auto mm = feld.Lesen(text);
    if (!mm) return false;
    meter = static_cast<float>(*mm / 1000);
    return true;
}

// A default of the settings file in metres; a missing key or a text that is no number reads 0.
float standardwert(const platform::ini::Contents& inhalt, const char* schluessel)
{
    const auto text = inhalt.value(FassadenFunktionen::DefaultSektion, schluessel);
    try {
        return static_cast<float>(Stringoperationen::TextZuZahl(text && !text->empty() ? *text : "?"));
    } catch (const TalvError&) {
        return 0;
    }
}

std::string millimeterGanz(float meter) { return Zahlen::ZahlAlsText(Zahlen::GanzeMillimeter(meter)); }

// The wall's values become the defaults of the next wall, in one write that goes safely to disk;
// a wall rebuilt with the values the file already holds (a click on "Feldinnenmaß", Enter on an
// unchanged box) writes nothing.
void mauerStandardsSchreiben(const CFassadenelement& element)
{
    const std::string& datei = TALVDeklarationen::IniDatei;
    const std::string sektion = FassadenFunktionen::DefaultSektion;
    const platform::ini::Contents inhalt = platform::ini::readFile(datei);
    std::vector<platform::ini::Entry> neu;
    for (const auto& [schluessel, meter] : {std::pair{"Mauer_hl", element.MauerHoeheLinks},
                                            std::pair{"Mauer_hr", element.MauerHoeheRechts},
                                            std::pair{"Mauer_d", element.MauerDicke}}) {
        const std::string text = Zahlen::ZahlAlsText(meter);
        if (inhalt.value(sektion, schluessel) != text) neu.push_back({sektion, schluessel, text});
    }
    if (!neu.empty()) platform::ini::writeValues(datei, neu);
}

} // namespace

void FassadenUmgebung::MarkiereFassadenelement(std::int32_t welches, CFassade& fassade)
{
    auto& modell = ModellUmgebung::Aktuell();
    std::shared_ptr<CFassadenelement> ziel;
    if (welches == 10 && fassade.Fassadenelemente.Count() > 0) ziel = fassade.Fassadenelemente.Item(1);
    if (welches == 20) ziel = modell.MarkiertesFassadenelement.lock();
    if (!ziel) return;
    SzenenObjekt::Loeschen(nullptr, modell.ID_MarkiertesFassadenelement);
    modell.MarkiertesFassadenelement = ziel;
    modell.ID_MarkiertesFassadenelement = ziel->MarkierungDarstellen();
}

// The segment panel's resize rule, on the element's own handle in its facade.
void FassadenUmgebung::ChangeSizeFassadenelement(CFassadenelement& element, double Diff)
{
    if (!element.Fassade) return;
    for (const auto& e : element.Fassade->Fassadenelemente)
        if (e.get() == &element) {
            SegmentParameter::ChangeSizeFassadenelement(e, Diff);
            return;
        }
}

void FassadenUmgebung::LoescheMarkiertesFassadenelement()
{
    const auto element = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
    if (element) element->FensterEntfernen(nullptr);
}

namespace FassadenFunktionen {

CFassadenelement* ElementHinzufuegen(CFassade& fassade)
{
    const auto neu = fassade.Fassadenelemente.Add();
    neu->Fassade = &fassade;
    neu->indx = fassade.Fassadenelemente.Count();
    return gleichVerteilen(fassade);
}

CFassadenelement* ElementEntfernen(CFassade& fassade, CFassadenelement* bearbeitet)
{
    const std::int32_t n = fassade.Fassadenelemente.Count();
    if (n <= 1) return bearbeitet;
    const auto letztes = fassade.Fassadenelemente.Item(n);
    const auto erstes = fassade.Fassadenelemente.Item(1);
    if (letztes->ID_Position > 0) positionEntfernen(letztes);
    // Its wall and window would stay in the view with nothing left to remove them.
    letztes->MauerAusbauen();
    letztes->FensterObjekteLoeschen(nullptr);
    SzenenObjekt::Loeschen(nullptr, letztes->ID_aco);
    auto& modell = ModellUmgebung::Aktuell();
    if (modell.MarkiertesFassadenelement.lock() == letztes) {
        SzenenObjekt::Loeschen(nullptr, modell.ID_MarkiertesFassadenelement);
        modell.MarkiertesFassadenelement = erstes;
    }
    if (bearbeitet == letztes.get()) bearbeitet = erstes.get();
    fassade.Fassadenelemente.Remove(n);
    return gleichVerteilen(fassade);
}

const Eingabefeld& NiveauFeld()
{
    static const Eingabefeld feld =
        Eingabefeld::Von("Beginn des Fassadenelements über FFB", Modellgrenzen::Satz::Fassadenelement, "Niveau", 1000, " mm");
    return feld;
}

std::string NiveauSetzen(CFassadenelement& element, double mm)
{
    if (!NiveauFeld().Erlaubt(mm)) return NiveauFeld().Meldung();
    element.Niveau = mm / 1000;
    FassadenUmgebung::Aktuell().FensterAufbauen(element.ID_Position);
    if (element.Fassade) kameraZurueck(*element.Fassade);
    ModellUmgebung::Aktuell().Geaendert();
    return {};
}

void BreiteAendern(CFassadenelement& element, double Diff)
{
    FassadenUmgebung::Aktuell().ChangeSizeFassadenelement(element, Diff);
}

Mauereingabe MauerAnzeige(const CFassadenelement& element)
{
    Mauereingabe e;
    if (!element.MitMauer) {
        const platform::ini::Contents inhalt = platform::ini::readFile(TALVDeklarationen::IniDatei);
        e.Text1 = millimeterGanz(standardwert(inhalt, "Mauer_hl"));
        e.Text2 = millimeterGanz(standardwert(inhalt, "Mauer_d"));
        e.Text3 = millimeterGanz(standardwert(inhalt, "Mauer_hr"));
        return e;
    }
    e.Text1 = Zahlen::ZahlAlsText(element.MauerHoeheLinks * 1000.0f);
    e.Text2 = Zahlen::ZahlAlsText(element.MauerDicke * 1000.0f);
    e.Text3 = Zahlen::ZahlAlsText(element.MauerHoeheRechts * 1000.0f);
    e.Check5 = element.MauerRechtsinnen;
    e.Check6 = element.MauerLinksinnen;
    return e;
}

const Eingabefeld& MauerGrenzen(Mauerfeld feld)
{
    using S = Modellgrenzen::Satz;
    static const Eingabefeld dicke = Eingabefeld::Von("Wanddicke", S::Fassadenelement, "MauerDicke", 1000, " mm");
    static const Eingabefeld links =
        Eingabefeld::Von("Mauersockel bis zur Höhe von links", S::Fassadenelement, "MauerHoeheLinks", 1000, " mm");
    static const Eingabefeld rechts =
        Eingabefeld::Von("Mauersockel bis zur Höhe von rechts", S::Fassadenelement, "MauerHoeheRechts", 1000, " mm");
    return feld == Mauerfeld::Text2 ? dicke : feld == Mauerfeld::Text1 ? links : rechts;
}

bool mauerLaenge(Mauerfeld feld, const std::string& text, float& meter)
{
    return laenge(text, MauerGrenzen(feld), meter);
}

Mauerfeld MauerPruefen(const Mauereingabe& eingabe, MauerWerte& werte)
{
    if (!mauerLaenge(Mauerfeld::Text2, eingabe.Text2, werte.Dicke)) return Mauerfeld::Text2;
    if (!mauerLaenge(Mauerfeld::Text1, eingabe.Text1, werte.HoeheLinks)) return Mauerfeld::Text1;
    if (!mauerLaenge(Mauerfeld::Text3, eingabe.Text3, werte.HoeheRechts)) return Mauerfeld::Text3;
    return Mauerfeld::Keins;
}

bool MauerfeldGueltig(Mauerfeld feld, const std::string& text)
{
    float meter = 0;
    return feld != Mauerfeld::Keins && mauerLaenge(feld, text, meter);
}

Mauerfeld MauerEinbauen(CFassadenelement& element, const Mauereingabe& eingabe, bool alsAenderung)
{
    MauerWerte werte;
    if (const Mauerfeld fehler = MauerPruefen(eingabe, werte); fehler != Mauerfeld::Keins) return fehler;
    element.MauerLinksinnen = eingabe.Check6;
    element.MauerRechtsinnen = eingabe.Check5;
    element.MitMauer = true;
    element.MauerAusbauen();
    element.MauerEinbauen(werte.Dicke, werte.HoeheLinks, werte.HoeheRechts, eingabe.Check6, eingabe.Check5);
    mauerStandardsSchreiben(element);
    if (alsAenderung) ModellUmgebung::Aktuell().Geaendert();
    return Mauerfeld::Keins;
}

void MauerEntfernen(CFassadenelement& element)
{
    const bool hatte = element.MitMauer || element.Einzelteile.Count() > 0;
    element.MitMauer = false;
    element.MauerAusbauen();
    if (hatte) ModellUmgebung::Aktuell().Geaendert();
}

} // namespace FassadenFunktionen
