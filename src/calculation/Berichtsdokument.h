#pragma once
// The calculation report as a rich-text document, as the calculation window shows it, prints it
// and saves it for the offer: each line a paragraph in the report's font, bold where the report
// says so; the lines of an amount with its reckoning, and the sums, one paragraph whose lines a
// page break never parts (QTextBlockFormat::nonBreakableLines, saved as RTF \keep).
#include "calculation/Kalkulationsbericht.h"

#include <vector>

class QTextDocument;

namespace Berichtsdokument {

// Appends the pieces at the document's end.
void Anhaengen(QTextDocument& doc, const std::vector<Berichtsstueck>& stuecke);

} // namespace Berichtsdokument
