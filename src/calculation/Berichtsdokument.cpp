#include "calculation/Berichtsdokument.h"

#include "platform/rtf/Seitenumbruch.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace Berichtsdokument {

void Anhaengen(QTextDocument& doc, const std::vector<Berichtsstueck>& stuecke)
{
    QTextCursor ende(&doc);
    ende.movePosition(QTextCursor::End);
    ende.beginEditBlock();
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        const Berichtsstueck& s = stuecke[i];
        // A piece opens its line's paragraph or continues it; the paragraph keeps its lines
        // together when its pieces belong to a group.
        QTextBlockFormat absatz = ende.blockFormat();
        if (absatz.nonBreakableLines() != (s.Absatz > 0)) {
            absatz.setNonBreakableLines(s.Absatz > 0);
            ende.setBlockFormat(absatz);
        }
        QString text = QString::fromStdString(s.Text);
        // Within a group a line ends in a line break of its paragraph; the group's last line, and
        // every other, ends the paragraph.
        const bool gruppeGehtWeiter = s.Absatz > 0 && i + 1 < stuecke.size() && stuecke[i + 1].Absatz == s.Absatz;
        const bool zeilenende = text.endsWith(QStringLiteral("\r\n"));
        if (zeilenende) text.chop(2);
        text.replace(QStringLiteral("\r\n"), s.Absatz > 0 ? QString(QChar::LineSeparator) : QStringLiteral("\n"));
        if (zeilenende) text += gruppeGehtWeiter ? QChar::LineSeparator : QChar(u'\n');
        QTextCharFormat format;
        format.setFontWeight(s.Fett ? QFont::Bold : QFont::Normal);
        format.setFontUnderline(false);
        format.setForeground(Qt::black);
        ende.insertText(text, format);
    }
    ende.endEditBlock();
}

bool Drucken(const QTextDocument& doc, QPagedPaintDevice& geraet)
{
    QPainter maler(&geraet);
    if (!maler.isActive()) return false;
    const std::unique_ptr<QTextDocument> kopie(doc.clone());
    QAbstractTextDocumentLayout* layout = kopie->documentLayout();
    layout->setPaintDevice(&geraet);
    const qreal randX = 2 / 2.54 * geraet.logicalDpiX(), randY = 2 / 2.54 * geraet.logicalDpiY();
    QTextFrameFormat rahmen = kopie->rootFrame()->frameFormat();
    rahmen.setLeftMargin(randX);
    rahmen.setRightMargin(randX);
    rahmen.setTopMargin(randY);
    rahmen.setBottomMargin(randY);
    kopie->rootFrame()->setFrameFormat(rahmen);
    const QSizeF seite(geraet.width(), geraet.height());
    kopie->setPageSize(seite);
    platform::rtf::AbsaetzeZusammenhalten(*kopie);
    const QFontMetricsF schrift(kopie->defaultFont(), &geraet);
    const int seiten = kopie->pageCount();
    for (int i = 0; i < seiten; ++i) {
        if (i > 0 && !geraet.newPage()) return false;
        const QRectF sicht(0, i * seite.height(), seite.width(), seite.height());
        maler.save();
        maler.translate(0, -sicht.top());
        maler.setClipRect(sicht);
        QAbstractTextDocumentLayout::PaintContext inhalt;
        inhalt.clip = sicht;
        inhalt.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&maler, inhalt);
        maler.setClipping(false);
        maler.setFont(QFont(kopie->defaultFont(), &geraet));
        const QString nummer = QString::number(i + 1);
        maler.drawText(QPointF(seite.width() - randX - schrift.horizontalAdvance(nummer),
                               sicht.top() + seite.height() - randY + schrift.ascent() + 5 * geraet.logicalDpiY() / 72.0),
                       nummer);
        maler.restore();
    }
    return true;
}

} // namespace Berichtsdokument
