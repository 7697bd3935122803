#pragma once
// What the segment functions dialog does to a segment, with no window: the eleven display
// switches and the members they set, the walk through the roof fields, the flap kind a field
// shows, and the blue outline of the chosen field. The outline's id lives in
// ModellUmgebung::ID_Dachfeldmarkierung, which the full rebuild drops with the scene.
#include <array>
#include <cstdint>

class CSegment;

namespace SegmentExtras {

// One display switch: its check box and the segment member it sets (exactly one of the two
// member pointers is set).
struct Schalter {
    const char* steuerelement;
    const char* text;
    bool CSegment::*ende;          // the end posts: true when on
    std::int32_t CSegment::*mit;   // the Mit… switches: 0 or 1
};

// The switches in the order of the dialog, top to bottom.
extern const std::array<Schalter, 11> Schalterliste;

// 1 when the segment builds the switch's part, else 0.
std::int32_t Lesen(const CSegment& s, const Schalter& schalter);
// Sets the switch (any value but 0 is "on") and rebuilds the segment when that changed it;
// true when it rebuilt.
bool Setzen(CSegment& s, const Schalter& schalter, std::int32_t wert);

// The field after and before aktuell among anzahl fields, wrapping around; from none (0) the
// first and the last. 0 when there are no fields.
std::int32_t FeldVor(std::int32_t aktuell, std::int32_t anzahl);
std::int32_t FeldZurueck(std::int32_t aktuell, std::int32_t anzahl);

// The flap kind of roof field feld; 0 for a field the list has no entry for.
std::int32_t Klappenart(const CSegment& s, std::int32_t feld);
// Gives the flap list one entry (kind 0) for every roof field that has none, so that a flap
// set in such a field is recorded.
void KlappenlisteErgaenzen(CSegment& s);

// Deletes the outline of the earlier chosen field from the main view and, for feld ≥ 1,
// outlines roof field feld in blue 0.02 m above the roof. Returns the new outline's id (0 when
// none was made).
std::int32_t FeldMarkieren(const CSegment& s, std::int32_t feld);

} // namespace SegmentExtras
