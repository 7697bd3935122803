#pragma once
// How tall a part of a report will be once Qt lays it out, and the first value in it past what a
// page holds, counted on the document Qt built from its markup (not on the markup's text): however the markup is written (quoted, with character
// references, in any letter case, with tags left open or misspelt), these are the tables, blocks,
// fonts and pictures Qt lays out. (What the work costs is no question here: the setting program
// runs under a bound the system keeps.)
#include <QString>

class QTextDocument;

namespace platform::report {

struct Dokumentumfang {
  // The height the document takes at the width it was measured at, in layout units (1/96 inch),
  // estimated before Qt lays it out: each paragraph's characters about 0.6 of their size wide, its
  // lines as high as its largest run or picture, with its margins; each table row with its spacing,
  // padding and borders. Cells side by side are added up, so tables come out taller than they are.
  double hoehe = 0;
  // The first value past what a page holds ("eine Schrift von 200 pt"), empty when there is none.
  QString zuGross;
};

// Counts doc as Qt built it at the width breite (layout units). Pictures the markup names without
// both sizes are asked for through the document's own resource loading, as Qt will draw them.
Dokumentumfang umfangVon(QTextDocument& doc, double breite);

} // namespace platform::report
