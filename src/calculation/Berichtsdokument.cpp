#include "calculation/Berichtsdokument.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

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

} // namespace Berichtsdokument
