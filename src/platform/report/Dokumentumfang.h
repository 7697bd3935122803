#pragma once
// What a part of a report will take once Qt lays it out, counted on the document Qt built from
// its markup (not on the markup's text): however the markup is written (quoted, with character
// references, in any letter case, with tags left open or misspelt), these are the tables, blocks,
// fonts and pictures Qt lays out.
#include <QString>

class QTextDocument;

namespace platform::report {

struct Dokumentumfang {
  // The height the document takes at the width it was measured at, in layout units (1/96 inch),
  // estimated before Qt lays it out: each paragraph's characters about 0.6 of their size wide, its
  // lines as high as its largest run or picture, with its margins; each table row with its spacing,
  // padding and borders. Cells side by side are added up, so tables come out taller than they are.
  double hoehe = 0;
  // The work of laying it out and printing it, in table cells' worth: Qt lays a table nested in
  // another out again for each layout of the one around it, with the text of its cells; it numbers
  // a list's items by counting the ones before. The pages it fills cost besides (their number follows from the height).
  double aufwand = 0;
  // The first value past what a page holds ("eine Schrift von 200 pt"), empty when there is none.
  QString zuGross;
};

// The work of one table cell laid out and printed (about 0.05 ms of processor time), as the unit
// of aufwand.
inline constexpr double aufwandJeZelle = 1.0;

// Counts doc as Qt built it at the width breite (layout units). Pictures the markup names without
// both sizes are asked for through the document's own resource loading, as Qt will draw them.
// Stops counting once aufwand passes genug (the part is past every budget then).
Dokumentumfang umfangVon(QTextDocument& doc, double breite, double genug);

} // namespace platform::report
