#pragma once
// A PDF read back as an outside program reads it: poppler's pdftotext gives each word with its box.
#include <QString>

#include <vector>

namespace testsupport {

// A word and its box in points from the page's top left corner.
struct PdfWort {
    double links = 0, oben = 0, rechts = 0, unten = 0;
    QString text;
};

// A page's size in points and its words in reading order.
struct PdfSeite {
    double breite = 0, hoehe = 0;
    std::vector<PdfWort> woerter;
};

// The pages of the PDF file as `pdftotext -bbox` reads them (none when it cannot).
std::vector<PdfSeite> pdfWoerter(const QString& pdf);

} // namespace testsupport
