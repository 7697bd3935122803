#pragma once
// The table from model name and side to the procedure that builds a segment, and the facade
// layouts. The segment models and layouts live in src/segments, which fills this table at start
// (SegmentfunktionenRegistrieren); the model looks procedures up here and never includes them.
#include <cstdint>
#include <functional>
#include <string>

class CSegment;
class CFassade;

namespace SegmentModelle {

// The sides a model is built on; names and sides are compared exactly, case-sensitive.
inline const std::string Links = "links";
inline const std::string Rechts = "rechts";

enum class Seite { Jede, Links, Rechts };

// A model procedure: writes the segment's points, places it (DrehVerschieb), builds its parts
// and facades. wo is the side argument of the construction, not the member.
using Modellfunktion = std::function<void(CSegment& segment, const std::string& wo)>;
// A model chosen by a name prefix; rest is the name after the prefix and one separator
// ("FreiesBauteil_Sparren" → "Sparren").
using Praefixfunktion = std::function<void(CSegment& segment, const std::string& wo, const std::string& rest)>;

// Registers the procedure under each name for the side; a later registration of the same name
// and side replaces the earlier one.
void Registrieren(std::initializer_list<std::string> namen, Seite seite, Modellfunktion funktion);
void PraefixRegistrieren(const std::string& praefix, Praefixfunktion funktion);

// The procedure that builds this name on this side, bound to its arguments; an empty function
// for a name no entry knows (including names that differ only in case) and for a mirrored model
// on a side other than "links" or "rechts". A prefix name with nothing after the separator
// raises TalvError.
std::function<void(CSegment&)> Suchen(const std::string& name, const std::string& wo);

// The model a name stands for: some models are also built under a second name ("Modell 4"
// builds the half hipped "Modell 4 halb", "FreieEcke" the "Freie Ecke"); every other name as it
// is. Prices and the used dimensions of the construction export go by the model.
std::string Modellname(const std::string& name);

// --- facade layouts ----------------------------------------------------------------------------
using Fassadenlayout = std::function<void(CSegment& segment, CFassade& fassade, std::int32_t p1, std::int32_t p2,
                                          std::int32_t p3, std::int32_t p4, std::int32_t p5, std::int32_t p6)>;
using FreiesFassadenlayout = std::function<void(CSegment& segment, CFassade& fassade)>;
void FassadenlayoutRegistrieren(Fassadenlayout layout);
void FreiesFassadenlayoutRegistrieren(FreiesFassadenlayout layout);
// True when a regular facade layout is registered (models without one skip the layout).
bool HatFassadenlayout();

// Empties the table (tests).
void Zuruecksetzen();

} // namespace SegmentModelle
