/*
 * Reads the lists of segment models from Segment.ini, checks the dialog's three value boxes and
 * adds the chosen segment to the conservatory. ListeLesen turns the count of one entry of Listen()
 * under [Allgemein] into that many sections named by the list's prefix. WerteUebernehmen fills a
 * Wahl, which Hinzufuegen then hands to CWintergarten::SegmentHinzufuegen between switching the
 * dimension lines off and on again.
 */
#include "model/Segmentwahl.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Inilesen.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/common/PathResolver.h"
#include "scene/FunktionenBemassung.h"

#include <cmath>
#include <exception>
#include <optional>

namespace Segmentwahl {

const std::array<Liste, 6>& Listen()
{
    // Built once on the first call and handed out by reference. The six lists keep the order links
    // Mitte, Ende, Ecke, then rechts in the same order.
    static const std::array<Liste, 6> listen{{
        {"links", "AnzLinksMitte", "LinksMitte"},
        {"links", "AnzLinksEnde", "LinksEnde"},
        {"links", "AnzLinksEcke", "LinksEcke"},
        {"rechts", "AnzRechtsMitte", "RechtsMitte"},
        {"rechts", "AnzRechtsEnde", "RechtsEnde"},
        {"rechts", "AnzRechtsEcke", "RechtsEcke"},
    }};
    return listen;
}

namespace {

// The count as a whole number; false when the text is none (a fraction is none either).
bool anzahlLesen(const std::string& text, long long& n)
{
    try {
        const double wert = Stringoperationen::TextZuZahl(text);
        // The "?" that a missing key reads as, an infinite value and a fraction all count as no
        // number. A text like "12" passes as 12, and any exception from the conversion is also a
        // refusal.
        if (text == "?" || !std::isfinite(wert) || wert != std::floor(wert)) return false;
        n = static_cast<long long>(wert);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

Gelesen ListeLesen(const std::string& iniDatei, const Liste& liste)
{
    Gelesen g;
    const std::string text = Inilesen::IniLesen(iniDatei, "Allgemein", liste.zaehler);
    long long n = 0;
    if (!anzahlLesen(text, n)) {
        g.fehler.push_back(Funktionen::Uebersetze("Segment.ini: Die Anzahl") + " [Allgemein] " + liste.zaehler + " = \"" +
                           text + "\" " + Funktionen::Uebersetze("ist keine ganze Zahl."));
        return g;
    }
    // A count beyond the limit is reported and cut: 700 gives one fault and reads sections 1 to
    // 500.
    if (n > HoechsteAnzahl) {
        g.fehler.push_back(Funktionen::Uebersetze("Segment.ini: Die Anzahl") + " [Allgemein] " + liste.zaehler + " = " +
                           text + " " + Funktionen::Uebersetze("ist zu groß; gelesen werden höchstens") + " " +
                           std::to_string(HoechsteAnzahl) + ".");
        n = HoechsteAnzahl;
    }
    // A count of 0 or below reads no section and reports nothing. Sections run from the prefix
    // plus 1, so a count of 3 reads LinksMitte1 to LinksMitte3.
    for (long long i = 1; i <= n; ++i) {
        const std::string sektion = liste.praefix + std::to_string(i);
        g.eintraege.push_back({Inilesen::IniLesen(iniDatei, sektion, "Bezeichnung"),
                               Inilesen::IniLesen(iniDatei, sektion, "Typ"),
                               Inilesen::IniLesen(iniDatei, sektion, "Bitmap")});
    }
    return g;
}

std::string IniPfad()
{
    // The file name goes through the translation, so a translated name selects another file below
    // Standards/.
    return platform::resolvePath(TALVDeklarationen::ProgrammPfad + "Standards/" + Funktionen::Uebersetze("Segment.ini"));
}

std::string BildPfad(const std::string& bitmap)
{
    return platform::resolvePath(TALVDeklarationen::ProgrammPfad + "Graphics/" + bitmap);
}

std::string Platzhalter() { return BildPfad("nopic.bmp"); }

const Eingabefeld& Feld(int box)
{
    static const Eingabefeld felder[] = {
        {"Zusätzliche Richtungsänderung rechtsherum", WinkelMin, WinkelMax, " Grad"},
        {"Zusätzliche Richtungsänderung linksherum", WinkelMin, WinkelMax, " Grad"},
        {"Versatz nach vorne", VersatzMin, VersatzMax, " mm"},
    };
    // Boxes 1 and 2 pick the angle fields; any other number, 0 or 7 alike, yields the offset
    // field.
    return felder[box == 1 ? 0 : box == 2 ? 1 : 2];
}

int WerteUebernehmen(const std::string& winkelLinks, const std::string& winkelRechts, const std::string& versatz,
                     Wahl& wahl, std::string& meldung)
{
    // All three texts are read before the first is checked, and wahl is written only after all
    // have passed, so a refusal leaves it as it was.
    const std::optional<double> werte[] = {Feld(1).Lesen(winkelLinks), Feld(2).Lesen(winkelRechts),
                                           Feld(3).Lesen(versatz)};
    for (int box = 1; box <= 3; ++box)
        if (!werte[box - 1]) {
            meldung = Feld(box).Meldung();
            return box;
        }
    // Any side other than "rechts" takes the first box's angle.
    wahl.Zusatzwinkel = *werte[wahl.wo == "rechts" ? 1 : 0];
    // Millimetres to metres: 2500 becomes 2.5.
    wahl.VersatzNachVorne = *werte[2] / 1000;
    return 0;
}

bool Hinzufuegen(CWintergarten& wg, const Wahl& wahl)
{
    const bool mitSegmenten = wg.Segmente.Count() > 0;
    // The camera is saved and later restored only when segments were there before; an empty
    // conservatory keeps whatever view the adding leaves.
    if (mitSegmenten) wg.BlickwinkelSpeichern();
    const auto vorher = wg.Segmente.Count();
    // Dimension lines are switched off before the segment is added. They are switched back on only
    // for the views whose Szenenwerte flag is non-zero.
    Funktionen::BemassungAktualisieren(false, false, false, false, false);
    wg.SegmentHinzufuegen(wahl.wo, wahl.Typ, wahl.Zusatzwinkel, wahl.VersatzNachVorne, "", 0);
    const auto& w = wg.Szenenwerte;
    Funktionen::BemassungAktualisieren(true, w.MasseVonVorne != 0, w.MasseVonOben != 0, w.MasseVonLinks != 0,
                           w.MasseVonRechts != 0);
    if (mitSegmenten) wg.BlickwinkelLaden();
    // Comparing the counts catches the case where SegmentHinzufuegen refuses and adds nothing.
    return wg.Segmente.Count() > vorher;
}

} // namespace Segmentwahl
