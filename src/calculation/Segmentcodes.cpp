/*
 * Holds the fixed table of the sixteen priced segment models and answers lookups against it. A
 * name is first taken to its priced model through SegmentModelle, then matched exactly against
 * Modellname, and the entry's Code builds both price keys.
 */
#include "calculation/Segmentcodes.h"

#include "model/SegmentModelle.h"

#include <utility>

namespace Segmentcodes {

const std::array<Eintrag, Anzahl>& Tabelle()
{
    // Built once, on the first call, as a function-local static, so the returned reference stays
    // valid for the whole run; in each row Platz equals the array index.
    static const std::array<Eintrag, Anzahl> tabelle = {{
        {0, "1. Grundmodell", "1", "Grundmodell1.bmp"},
        {1, "Modell 2", "2", "modell2_li.bmp"},
        {2, "Modell 2a", "2a", "modell2a_li.bmp"},
        {3, "Modell 2a vari.", "2avari", "modell2avariabel_li.bmp"},
        {4, "Modell 3", "3", "Modell3_li.bmp"},
        {5, "Modell 3a", "3a", "Modell3a_li.bmp"},
        {6, "Modell 7", "7", "Modell7_li.bmp"},
        {7, "Modell 4 halb", "4halb", "Modell4halb_li.bmp"},
        {8, "Modell 5 halb", "5halb", "Modell5halb_li.bmp"},
        {9, "Modell 8 halb", "8halb", "Modell8halb_li.bmp"},
        {10, "Freie Ecke", "FreieEcke", "FreieEcke.bmp"},
        {11, "Innenecke", "Innenecke", "Innenecke.bmp"},
        {12, "Modell 11", "11", "Modell11_li.bmp"},
        {13, "Modell 11a", "11a", "Modell11a_li.bmp"},
        {14, "Solarknick", "Solarknick", "Solarknick.bmp"},
        {15, "FreieFassade", "FreieFassade", "nopic.bmp"},
    }};
    return tabelle;
}

std::string Modellname(const std::string& name) { return SegmentModelle::Modellname(name); }

const Eintrag* Suchen(const std::string& name)
{
    // Mapping first lets "Modell 4" find the entry of "Modell 4 halb"; the loop then compares with
    // case, and returns a pointer into the static table or null.
    const std::string modell = Modellname(name);
    for (const auto& e : Tabelle())
        if (e.Modellname == modell) return &e;
    return nullptr;
}

// For the entry with Code "2a" this gives "Segment_2a_fix", and the next line gives
// "Segment_2a_vari".
std::string FixSchluessel(const Eintrag& e) { return "Segment_" + e.Code + "_fix"; }
std::string VariSchluessel(const Eintrag& e) { return "Segment_" + e.Code + "_vari"; }

bool Ausgeschlossen(const std::string& name)
{
    // rfind from position 0 matches only at the start, and with case, so "Abschluss links" is
    // skipped but "Modell Abschluss" is not.
    for (const char* praefix : {"Abschluss", "Solarknickabschluss", "FreiesBauteil"})
        if (name.rfind(praefix, 0) == 0) return true;
    return false;
}

} // namespace Segmentcodes
