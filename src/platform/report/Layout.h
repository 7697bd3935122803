#pragma once
// A layout file (Layouts/*.tlay): UTF-8 HTML in Qt's rich-text subset with placeholders.
//   {{Name}}                  the value, escaped (line breaks kept)
//   {{#Name}}…{{/Name}}       the part when the value is not empty
//   {{^Name}}…{{/Name}}       the part when the value is empty
//   {{Name:rtf}}              the value as rich text
//   {{Name:bild 160}}         the picture file the value names, 160 mm wide (at most the text width)
//   <!--Datensatz-->…<!--/Datensatz-->   repeated for every record
//   <!--Fuss-->…<!--/Fuss-->             on every page, with {{Seite}} and {{Seiten}}
//   <meta name="seite" content="A4">, <meta name="raender" content="oben rechts unten links"> (mm)
// The parts before and after the record block are the head and the tail of the document.
#include "platform/rtf/RtfReader.h"

#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::report {

struct Layout {
  QString datei;      // where it was read from (for messages)
  QPageSize seite{QPageSize::A4};
  QMarginsF raenderMm{25, 20, 20, 20}; // left, top, right, bottom
  QString kopf;       // before the record block
  QString datensatz;  // repeated per record
  QString schluss;    // after the record block
  QString fuss;       // every page's footer; may be empty
  QString stilblatt;  // the <style> of the head, for every part
  QString koerperStil; // the body's style attribute, for every part
  int datensatzZeile = 0; // line of the record block's start (for messages)
};

// What a layout may hold, checked on its text when it is read, so that the message can name the
// line. Qt's rich text lays out deep nesting recursively, nested tables once per level around
// them, many table cells, list items, style rules and nested elements slowly, and a length or font
// size many pages tall page after page. Qt reads markup in ways a pattern over the text does not
// follow (quoting, character references, tags left open or misspelt), so these are no guard: the
// setting program measures what Qt built from each filled part (Dokumentumfang.h), leaves out a
// part past the bounds, and runs under the document's budget of processor time and memory, which
// the system keeps (Satzprogramm.h). The demo layout (3 KB,
// 3 tables nested 2 deep with 30 cells, 1 style block, lengths up to 85 mm, fonts up to 16 pt, a
// footer of 700 characters and 5 cells) keeps within each.
inline constexpr qint64 maxLayoutBytes = 256 * 1024;
inline constexpr int maxLayoutZeilen = 10000;
inline constexpr int maxZeilenlaenge = 16 * 1024; // characters
inline constexpr int maxTiefe = 64;               // nested sections; nested elements (tables, blocks, bold, spans…)
inline constexpr int maxTabellenTiefe = 12;       // tables in tables: each level lays the ones inside out again
inline constexpr int maxTabellen = 200;
// Table cells, as each table's rows times its widest row's columns (spans included); a table
// nested n deep counts 2^(n-1) times, as Qt lays it out that often.
inline constexpr int maxTabellenzellen = 5000;
inline constexpr int maxFussZellen = 12; // the same in the footer, laid out on every page
// Qt numbers each item of a list by counting the items before it: 4,000 items took a second,
// 29,000 minutes.
inline constexpr int maxListeneintraege = 1000;
inline constexpr int maxStilbloecke = 8;
// Style rules (each selector one): Qt matches every element against each, the footer's on every
// page (1,300 rules over 10,000 paragraphs took 9 s, 50 over a footer of 70 elements 1.4 ms a page).
inline constexpr int maxStilregeln = 12;
inline constexpr int maxStilblattZeichen = 32 * 1024;
inline constexpr int maxFussZeichen = 1024; // laid out on every page
// Values of attributes and CSS: no length beyond the width of the largest page (A3), no
// percentage beyond four times the whole, no font larger than rich text may have.
inline constexpr int maxLaengeMm = 297;
inline constexpr int maxProzent = 400;
inline constexpr int maxSpanne = 100;   // colspan, rowspan
inline constexpr int maxRahmenPx = 50;  // cellpadding, cellspacing, border
using platform::rtf::maxSchriftPunkte;

// The bytes of a layout file, its size checked before it is read. The layout is the file the user
// chose, read exactly as named (the editor writes its text back there). On failure returns nothing
// and sets fehler to a German message naming the file.
std::optional<QByteArray> layoutDateiLesen(const QString& datei, QString& fehler);
// Reads and checks a layout file. On failure returns nothing and sets fehler to a German message
// naming the file (and the line where there is one).
std::optional<Layout> layoutLesen(const QString& datei, QString& fehler);
// The same for text already read; datei only names it in messages.
std::optional<Layout> layoutAusText(const QByteArray& inhalt, const QString& datei, QString& fehler);

// The comment that makes Qt's reader of markup drop everything before it in a document. A layout
// with it is refused; ganzGelesen makes one that values filled into a layout formed an ordinary
// comment, so that Qt reads the whole part.
inline const QString fragmentAnfang = QStringLiteral("<!--StartFragment-->");
QString ganzGelesen(QString markup);

// Remarks on a layout's text for the designer, each "Zeile n: …": placeholders naming none of
// bekannteNamen, sections not closed or closed without an opening, a missing record block.
QStringList layoutPruefen(const QString& text, const QStringList& bekannteNamen);

} // namespace platform::report
