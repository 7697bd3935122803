#pragma once
// The calculation report as a rich-text document, as the calculation window shows it, prints it
// and saves it for the offer: each line a paragraph in the report's font, bold where the report
// says so; the lines of a group the report keeps together (an amount with its reckoning, a heading
// with the line after it, the sums) one paragraph whose lines a page break never parts
// (platform::rtf::Zusammengehalten, saved as RTF \keep), and which wraps like any other.
#include "calculation/Kalkulationsbericht.h"
#include "platform/report/Druckauswahl.h"

#include <vector>

class QPagedPaintDevice;
class QString;
class QTextDocument;

namespace Berichtsdokument {

// Appends the pieces at the document's end.
void Anhaengen(QTextDocument& doc, const std::vector<Berichtsstueck>& stuecke);

// Prints the document on the device's pages at the device's resolution as Qt prints a text box's
// document (2 cm around the text, each page's number beneath it): each line whole on one page, no
// kept paragraph parted by a page break. The pages go out as auswahl says (a printer dialog's
// "Seiten von … bis …", copies and order), each with its own number. False when the device cannot
// be painted on or takes no further page, and, with nothing printed and grund saying why in German,
// when a line of the document laid out for the page would not stand within its margins or none of
// its pages is chosen.
bool Drucken(const QTextDocument& doc, QPagedPaintDevice& geraet, QString& grund, const platform::report::Druckauswahl& auswahl);
// The same with the pages of the device's page ranges, once each, first page first.
bool Drucken(const QTextDocument& doc, QPagedPaintDevice& geraet, QString& grund);

} // namespace Berichtsdokument
