#pragma once
// The sixteen segment models that carry prices of their own: their place in the settings
// dialog's model list, the model name the conservatory knows them by, the code that names their
// two price keys ("Segment_<code>_fix", "Segment_<code>_vari" of [Segmentpreise]) and the
// picture the dialog shows for them (in the program folder's "Graphics").
//
// Models are also built under other names ("Modell 4" builds the half hipped "Modell 4 halb",
// "FreieEcke" the "Freie Ecke"); such a name is taken to its priced model before any lookup.
// End closures ("Abschluss…", "Solarknickabschluss…") and free parts ("FreiesBauteil…") are
// neither listed nor priced by the calculation. The free facade follows points the user picks and
// cannot be built alone: its list entry shows the placeholder picture "nopic.bmp".
#include <array>
#include <string>

namespace Segmentcodes {

struct Eintrag {
    int Platz;              // place in the dialog's model list, from 0
    std::string Modellname; // "1. Grundmodell"; also the list text before translation
    std::string Code;       // "1"
    std::string Bild;       // "Grundmodell1.bmp"
};

inline constexpr std::size_t Anzahl = 16;
const std::array<Eintrag, Anzahl>& Tabelle();

// The priced model a name stands for: "Modell 4" → "Modell 4 halb", "Modell 5" → "Modell 5 halb",
// "Modell 8" → "Modell 8 halb", "FreieEcke" → "Freie Ecke"; every other name as it is.
std::string Modellname(const std::string& name);
// The entry of a model name (exact, with case, after Modellname); none for other models.
const Eintrag* Suchen(const std::string& name);
// The two price keys of an entry.
std::string FixSchluessel(const Eintrag& e);
std::string VariSchluessel(const Eintrag& e);
// True for end closures and free parts, which the calculation skips.
bool Ausgeschlossen(const std::string& name);

} // namespace Segmentcodes
