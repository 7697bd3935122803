#pragma once
// Markup without what its own inline style hides. Qt's rich text knows no display: none: it keeps
// and prints the text of such an element, and the setting would earn processor time by it. So the
// program empties the hidden elements it is sure of before it sends a part, and the setting
// program takes out of Qt's document what each hidden element holds there.
#include <QString>

class QTextDocument;

namespace platform::report {

// The markup without what the elements hold whose own style attribute says display: none (in any
// case and spacing, among other declarations, as CSS parts them; a style that holds an "&" outside
// its strings, as a single-quoted value keeps "&quot;", says nothing, as Qt's reader refuses it):
// the program sends and counts no hidden text. Each such element keeps its start and end tag, so that Qt reads what follows as it
// read it with the element whole, and Qt's document tells what the element held
// (htmlOhneVerborgenes). The markup is read as Qt's rich text reads it (comments, quoted attribute
// values, entities, the elements that close others as they open, those that hold nothing, an end
// tag named as one of those just before), and an element is emptied only where that reading ends
// it by its own end tag and it closed nothing as it opened; any other stays as it is (its text
// goes in the setting). Where the reading is not sure to be Qt's (a character reference Qt alone
// may know, an element Qt opens again), nothing from there on is emptied: what shows is never lost.
// Linear in the markup's length.
QString ohneVerborgenes(const QString& markup);

// Builds doc from a part's markup, what its hidden elements hold taken out where Qt's reader ends
// them, by Qt's own document rather than a reading of the markup: each hidden element is marked
// (a tooltip of verborgenMarke put first in its start tag, which every character, picture and
// paragraph Qt builds within the element inherits; the markup's own title attributes renamed, so
// that none gives or takes away that tooltip), Qt builds the document from the marked markup as
// it would from the markup, and what carries the mark is taken out: its characters and pictures,
// then the paragraphs, list items and tables that came from one and hold nothing now. An element
// whose style holds a character reference this reading does not know, and may say display: none,
// stays as Qt shows it; returns how many there are, so that the print can say so.
inline const QString verborgenMarke = QStringLiteral("talv-verborgen");
int htmlOhneVerborgenes(QTextDocument& doc, const QString& markup);

} // namespace platform::report
