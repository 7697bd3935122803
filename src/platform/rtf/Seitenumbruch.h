#pragma once
// A paragraph that keeps its lines together (RTF \keep, QTextBlockFormat::nonBreakableLines) on a
// page. Qt's own layout takes that flag only as "do not wrap": a page break still falls between
// the paragraph's lines. Whoever paginates a document with such paragraphs calls this first.
class QTextDocument;

namespace platform::rtf {

// With the document's page size set (and its layout's paint device, margins and fonts as it will
// be drawn), every kept paragraph that a page break would part starts on the next page instead.
// A kept paragraph that already starts its page and still does not fit is left to break.
void AbsaetzeZusammenhalten(QTextDocument& doc);

} // namespace platform::rtf
