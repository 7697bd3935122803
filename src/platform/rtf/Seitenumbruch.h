#pragma once
// Paragraphs whose lines stay on one page (RTF \keep), and the pages of a laid-out document.
// Keeping together is a block property of its own, never Qt's nonBreakableLines: that flag also
// forbids wrapping, so a kept line wider than the page would run past its edge. A kept paragraph
// wraps at the text width like any other and only moves whole to the next page.
#include <QTextBlock>
#include <QTextFormat>

#include <vector>

class QTextBlockFormat;
class QTextDocument;

namespace platform::rtf {

// The block format property that keeps a paragraph's lines on one page.
inline constexpr int ZusammenhaltenEigenschaft = QTextFormat::UserProperty + 0x4b45; // "KE"

// Whether the paragraph keeps its lines on one page: its format says so, or it came through HTML,
// which drops a format's own properties, with the mark in its user state.
bool Zusammengehalten(const QTextBlock& block);
void ZusammenhaltenSetzen(QTextBlockFormat& format, bool halten);

// Before the document is turned into HTML: each kept paragraph's mark goes into its user state,
// which Qt's HTML carries (-qt-user-state) where it drops the format's own property.
void ZusammenhaltFuerHtml(QTextDocument& doc);

// One line of a laid-out document: its paragraph and its number there.
struct Zeilenort {
    QTextBlock block;
    int zeile = 0;
};

// A page: where it begins in the document's coordinates and the lines it holds.
struct Seite {
    qreal oben = 0;
    std::vector<Zeilenort> zeilen;
};

// The lines of a laid-out document of paragraphs one below the other, page by page, for pages of
// the height given (in the layout's units): each page ends above the first line that would cross
// its end, so every line stands whole on exactly one page; a kept paragraph that fits on a page
// begins the next page rather than be parted. A line taller than a page stands alone on one. In
// time proportional to the number of lines; the layout is read, never changed.
std::vector<Seite> Seitenteilung(const QTextDocument& doc, qreal seitenhoehe);

} // namespace platform::rtf
