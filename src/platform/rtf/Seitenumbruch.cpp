#include "platform/rtf/Seitenumbruch.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace platform::rtf {

namespace {

// The page a line of a laid-out block stands on.
int seiteDerZeile(const QTextBlock& block, const QRectF& rahmen, int zeile, qreal seitenhoehe)
{
    return int(std::floor((rahmen.top() + block.layout()->lineAt(zeile).y()) / seitenhoehe));
}

} // namespace

void AbsaetzeZusammenhalten(QTextDocument& doc)
{
    const qreal hoehe = doc.pageSize().height();
    if (!(hoehe > 0) || !std::isfinite(hoehe)) return;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // One pass from the top: moving a paragraph moves only what follows it.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.blockFormat().nonBreakableLines()) continue;
        const QRectF rahmen = layout->blockBoundingRect(b);
        const int zeilen = b.layout() ? b.layout()->lineCount() : 0;
        if (zeilen < 2) continue;
        const int erste = seiteDerZeile(b, rahmen, 0, hoehe);
        if (erste == seiteDerZeile(b, rahmen, zeilen - 1, hoehe)) continue;
        // A paragraph whose first line opens its page would only leave an empty page behind.
        const QTextBlock davor = b.previous();
        const int davorZeilen = davor.isValid() && davor.layout() ? davor.layout()->lineCount() : 0;
        if (davorZeilen == 0 || seiteDerZeile(davor, layout->blockBoundingRect(davor), davorZeilen - 1, hoehe) != erste) continue;
        QTextBlockFormat format = b.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(format);
        // Laid out anew from the top: Qt's relayout after a change of format, on a printer's
        // layout, can leave the paragraphs after it unlaid, and the document short of pages.
        doc.setPageSize(doc.pageSize());
    }
}

} // namespace platform::rtf
