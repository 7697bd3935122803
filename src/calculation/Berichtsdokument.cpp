#include "calculation/Berichtsdokument.h"

#include "model/ModellUmgebung.h"
#include "platform/rtf/Seitenumbruch.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace Berichtsdokument {

void Anhaengen(QTextDocument& doc, const std::vector<Berichtsstueck>& stuecke)
{
    QTextCursor ende(&doc);
    ende.movePosition(QTextCursor::End);
    ende.beginEditBlock();
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        // The report of a large conservatory has thousands of pieces: the long work it is part of
        // (a print) lets its window answer between them.
        ModellUmgebung::Aktuell().FortschrittAktualisieren();
        const Berichtsstueck& s = stuecke[i];
        // A piece opens its line's paragraph or continues it; the paragraph keeps its lines
        // together when its pieces belong to a group.
        QTextBlockFormat absatz = ende.blockFormat();
        if (absatz.boolProperty(platform::rtf::ZusammenhaltenEigenschaft) != (s.Absatz > 0)) {
            platform::rtf::ZusammenhaltenSetzen(absatz, s.Absatz > 0);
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

namespace {

// Why the laid-out document cannot be printed on its pages as it stands; empty when it can: the
// text needs room between the margins, and every line must stand within the text's width and
// height, else the page would cut it off.
QString passtNicht(const QTextDocument& doc, const std::vector<platform::rtf::Seite>& seiten, const QSizeF& text)
{
    if (!(text.width() > 0) || !(text.height() > 0)) return QStringLiteral("Der Bericht wird nicht gedruckt: Die Seite ist zu klein für Ränder von 2 cm.");
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (const platform::rtf::Seite& seite : seiten)
        for (const platform::rtf::Zeilenort& ort : seite.zeilen) {
            const QRectF block = layout->blockBoundingRect(ort.block);
            const QTextLine linie = ort.block.layout()->lineAt(ort.zeile);
            const qreal rechts = block.left() + linie.x() + linie.naturalTextWidth();
            const qreal unten = block.top() + linie.y() + linie.height() - seite.oben;
            if (block.left() + linie.x() < -0.5 || rechts > text.width() + 0.5 || unten > text.height() + 0.5) {
                const QString zeile = ort.block.text().mid(linie.textStart(), linie.textLength()).trimmed();
                return QStringLiteral("Der Bericht wird nicht gedruckt: Die Zeile „%1“ passt nicht zwischen die Ränder der Seite.").arg(zeile.left(60));
            }
        }
    return {};
}

// The margins in the device's pixels around its printable area that put the text 2 cm from the
// paper's edges: a printer's own margins (a PDF printer's 10 pt) count towards them.
QMarginsF raender(const QPagedPaintDevice& geraet)
{
    const QPageLayout seite = geraet.pageLayout();
    const bool mitRand = seite.isValid() && seite.mode() == QPageLayout::StandardMode; // else painted from the paper's corner
    const QMarginsF eigene = mitRand ? seite.margins(QPageLayout::Inch) : QMarginsF();
    const qreal zoll = 2 / 2.54;
    return {qMax<qreal>(0, zoll - eigene.left()) * geraet.logicalDpiX(), qMax<qreal>(0, zoll - eigene.top()) * geraet.logicalDpiY(),
            qMax<qreal>(0, zoll - eigene.right()) * geraet.logicalDpiX(), qMax<qreal>(0, zoll - eigene.bottom()) * geraet.logicalDpiY()};
}

} // namespace

bool Drucken(const QTextDocument& doc, QPagedPaintDevice& geraet, QString& grund)
{
    return Drucken(doc, geraet, grund, platform::report::Druckauswahl::von(geraet));
}

bool Drucken(const QTextDocument& doc, QPagedPaintDevice& geraet, QString& grund, const platform::report::Druckauswahl& auswahl)
{
    grund.clear();
    // Laid out for the device: its fonts at its resolution, the text as wide as the page between
    // the margins, in the device's pixels. The margins are the painter's offset, not the frame's:
    // Qt's layout scales a frame's margins from the screen's resolution to the device's.
    const std::unique_ptr<QTextDocument> kopie(doc.clone());
    QAbstractTextDocumentLayout* layout = kopie->documentLayout();
    layout->setPaintDevice(&geraet);
    kopie->setDocumentMargin(0);
    const QMarginsF rand = raender(geraet);
    const QSizeF text(geraet.width() - rand.left() - rand.right(), geraet.height() - rand.top() - rand.bottom());
    kopie->setTextWidth(qMax<qreal>(text.width(), 1));
    std::vector<platform::rtf::Seite> seiten = platform::rtf::Seitenteilung(*kopie, text.height());
    // The empty paragraph after the report's last line break prints no page of its own.
    const auto leer = [](const platform::rtf::Seite& s) {
        return std::all_of(s.zeilen.begin(), s.zeilen.end(),
                           [](const platform::rtf::Zeilenort& o) { return o.block.layout()->lineAt(o.zeile).textLength() == 0; });
    };
    while (seiten.size() > 1 && leer(seiten.back())) seiten.pop_back();
    grund = passtNicht(*kopie, seiten, text);
    if (!grund.isEmpty()) return false;
    const std::vector<int> drucken = auswahl.folge(int(seiten.size()));
    if (drucken.empty()) {
        grund = QStringLiteral("Der Bericht wird nicht gedruckt: Die gewählten Seiten liegen hinter seiner letzten Seite %1.").arg(seiten.size());
        return false;
    }

    QPainter maler(&geraet);
    if (!maler.isActive()) return false;
    const QFont schrift(kopie->defaultFont(), &geraet);
    const QFontMetricsF masse(schrift);
    for (std::size_t k = 0; k < drucken.size(); ++k) {
        const std::size_t i = std::size_t(drucken[k]);
        if (k > 0 && !geraet.newPage()) return false;
        // Line by line: each line on its page only, never a neighbour's part cut off by a clip.
        maler.setPen(Qt::black);
        for (const platform::rtf::Zeilenort& ort : seiten[i].zeilen) {
            const QPointF block = layout->blockBoundingRect(ort.block).topLeft();
            ort.block.layout()->lineAt(ort.zeile).draw(&maler, QPointF(rand.left() + block.x(), rand.top() + block.y() - seiten[i].oben));
        }
        maler.setFont(schrift);
        const QString nummer = QString::number(i + 1);
        maler.drawText(QPointF(geraet.width() - rand.right() - masse.horizontalAdvance(nummer),
                               geraet.height() - rand.bottom() + masse.ascent() + 5 * geraet.logicalDpiY() / 72.0),
                       nummer);
    }
    return true;
}

} // namespace Berichtsdokument
