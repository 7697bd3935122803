#pragma once
// The value the take-over proposes for one depth or height of a segment: the matching value of
// its neighbour on the left or on the right, so that both meet with the same depth or height, or
// the value that gives the segment a chosen roof pitch. Nothing here changes the model; the
// segment panel applies the proposal as a typed value.
#include <optional>
#include <string>

class CSegment;

namespace Wertuebernahme {

// The five values the take-over proposes, by the names the panel's "..." buttons give.
inline const std::string Gesamttiefe = "Gesamttiefe";
inline const std::string Fronthoehe = "Fronthoehe";
inline const std::string Wandhoehe = "Wandhoehe";
inline const std::string GesamttiefeLinks = "Gesamttiefe links";
inline const std::string GesamttiefeRechts = "Gesamttiefe rechts";

enum class Quelle { Links, Rechts, Neigung };

// The proposal in metres: from the neighbour on that side, or for the pitch dnText (degrees, 0 to
// 80, "," or "."). Nothing when there is no such neighbour, the pitch is refused, the name is
// unknown, or the result is no finite number (a pitch of 0 for a depth, a neighbour of depth 0).
std::optional<double> Wert(const CSegment& segment, const std::string& wert, Quelle quelle,
                           const std::string& dnText = {});

// True for a pitch text the pitch rule takes: degrees from 0 to 80, "," or ".".
bool NeigungGueltig(const std::string& dnText);

// The proposal as the text the panel box takes: millimetres as the shortest text of the double
// ("1648,48639570173"), no rounding.
std::optional<std::string> Text(const CSegment& segment, const std::string& wert, Quelle quelle,
                                const std::string& dnText = {});

} // namespace Wertuebernahme
