#pragma once
// The calculation report as a rich-text document, as the calculation window shows it, prints it
// and saves it for the offer: each line a paragraph in the report's font, bold where the report
// says so; the lines of an amount with its reckoning, and the sums, one paragraph whose lines a
// page break never parts (QTextBlockFormat::nonBreakableLines, saved as RTF \keep).
#include "calculation/Kalkulationsbericht.h"

#include <vector>

class QPagedPaintDevice;
class QTextDocument;

namespace Berichtsdokument {

// Appends the pieces at the document's end.
void Anhaengen(QTextDocument& doc, const std::vector<Berichtsstueck>& stuecke);

// Prints the document on the device's pages as Qt prints a text box's document (2 cm around the
// text, each page's number beneath it), no kept paragraph parted by a page break; false when the
// device cannot be painted on or takes no further page.
bool Drucken(const QTextDocument& doc, QPagedPaintDevice& geraet);

} // namespace Berichtsdokument
