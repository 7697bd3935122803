#pragma once
// The bounds of every number a template stores: the segments keep the ranges of the segment
// panel (SegmentParameter); the conservatory, its facades, facade elements, balcony plates,
// furniture and view keep the ranges of the dialogs that edit them, and a number no dialog edits
// keeps a physical range. The template reader refuses a file outside them before it replaces
// anything, and the construction export refuses a conservatory outside them before it writes.
#include "model/Modellgrenzen.h"

#include <cstdint>
#include <string>
#include <vector>

class CSegment;
class CWintergarten;

namespace Vorlagenwerte {

// The conservatory's bounded members: the cross-section and texture boxes with the range of
// their dialog's "Weiter >>" widened to 0, then the model's own (Modellgrenzen).
const std::vector<Modellgrenzen::Glied<CWintergarten>>& WintergartenGlieder();

// What is wrong with a stored number, "" when nothing: the record ("Wintergarten", "Segment 2
// (\"Modell 2\"), Fassade 1, Element 3", "Balkonplatte 1", ...) and the member with its value and
// range, in German. The first fault found counts.
std::string Wertefehler(const CWintergarten& wg);

// The names the messages give segment i and facade j of it: "Segment 2 (\"Modell 2\")",
// "Segment 2 (\"Modell 2\"), Fassade 1".
std::string Segmentname(std::int32_t i, const CSegment& s);
std::string Fassadenname(std::int32_t i, const CSegment& s, std::int32_t j);

// Raises TalvError with Wertefehler when that is not empty.
void Pruefen(const CWintergarten& wg);

} // namespace Vorlagenwerte
