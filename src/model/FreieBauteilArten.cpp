/*
 * Holds the fixed list of free components a user places by clicking points: for each, its entry,
 * the points it takes, a German hint on how to give them, and a further name. ZumEintrag finds one
 * kind by the translated entry a list shows, so the list is the one place both the entries and
 * their hints come from.
 */
#include "model/FreieBauteilArten.h"

#include "core/FunktionenUebersetzung.h"

namespace FreieBauteilArten {

namespace {

// Shared by all five rafter kinds, so a change to this text reaches each of them.
const char* const Sparren = "Der zweite Punkt muss höher oder in gleicher Höhe wie der erste Punkt liegen.";
// Shared by the three post kinds: the middle post and both end posts.
const char* const Stuetze =
    "Die ersten beiden Punkte definieren die Achse des Bauteils. Der zweite Punkt muss höher als der erste Punkt "
    "liegen. Der dritte Punkt definiert die Drehung der Stütze und muss zur Innenseite des Wintergartens zeigen.";

} // namespace

const std::vector<FreieBauteilArt>& Alle()
{
    // Built once, on the first call; the point counts are text, either a plain number or a number
    // after ">".
    static const std::vector<FreieBauteilArt> arten = {
        {"Sparren", "2", Sparren, "FreiesBauteil_Sparren"},
        {"Randsparren links", "2", Sparren, "FreiesBauteil_RandsparrenLinks"},
        {"Randsparren rechts", "2", Sparren, "FreiesBauteil_RandsparrenRechts"},
        {"Gratsparren", "2", Sparren, "FreiesBauteil_Gratsparren"},
        {"Kehlsparren", "2", Sparren, "FreiesBauteil_Kehlsparren"},
        {"Dachriegel", "3",
         "Die ersten beiden Punkte definieren die Achse des Dachriegels. Der zweite Punkt muss höher oder in "
         "gleicher Höhe wie der erste Punkt liegen. Der dritte Punkt definiert gegenüber dem zweiten Punkt die "
         "Dachneigung (für Schrägstellung des Dachriegels).",
         "FreiesBauteil_Dachriegel"},
        {"Traufe", "2", "Geben Sie die Punkte von rechts nach links ein (von außen gesehen).", "FreiesBauteil_Traufe"},
        {"Wandanschluss", "3",
         "Die ersten beiden Punkte definieren die Achse des Wandanschlusses. Geben Sie diese Punkte von rechts nach "
         "links ein. Der dritte Punkt definiert gegenüber dem zweiten Punkt die Dachneigung (für schräge Oberkante "
         "des Wandanschlusses).",
         "FreiesBauteil_Wandanschluss"},
        {"Stütze", "3", Stuetze, "FreiesBauteil_Stuetze"},
        {"Endstütze links", "3", Stuetze, "FreiesBauteil_EndstuetzeLinks"},
        {"Endstütze rechts", "3", Stuetze, "FreiesBauteil_EndstuetzeRechts"},
        {"Glasfläche", "3",
         "Teilen Sie eine Fläche mit mehr als 3 Punkten gedanklich in Dreiecke auf und geben Sie die Flächen "
         "nacheinander ein. Stellen Sie hier ein evtl. abweichendes Material ein.",
         "FreiesBauteil_Glas"},
        {"Fußbodenfläche", ">2",
         "Klicken Sie die Punkte nacheinander entlang der Außenkontur an. Alle Punkte müssen in einer Höhe liegen.",
         "FreiesBauteil_Fussboden"},
        {"Regenrinne", ">1", "Klicken Sie die Punkte nacheinander von links nach rechts an.", "FreiesBauteil_Regenrinne"},
    };
    // A function-local static lives until the program ends, so the pointers ZumEintrag returns
    // into it stay valid.
    return arten;
}

const FreieBauteilArt* ZumEintrag(const std::string& text)
{
    // Each entry is translated before the comparison, so text must be the entry as shown in the
    // current language; the first match wins and no match gives nullptr.
    for (const auto& art : Alle())
        if (Funktionen::Uebersetze(art.Eintrag) == text) return &art;
    return nullptr;
}

} // namespace FreieBauteilArten
