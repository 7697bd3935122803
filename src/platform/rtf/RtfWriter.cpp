/*
 * Turns a QTextDocument into rich-text bytes in two passes over its blocks. The first pass
 * collects the font families, with the document's default first, and the valid foreground colours;
 * kopf writes them as the font and colour tables. The second pass writes each block's separator
 * from the block before, a paragraph start where a new paragraph opens, and each fragment with its
 * full character format. The optional callback runs once per block in each pass.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/Seitenumbruch.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

namespace platform::rtf {
namespace {

// The effective font family of a piece of text: its own or the document's.
QString schriftVon(const QTextCharFormat& f, const QTextDocument& doc)
{
    const QStringList eigene = f.fontFamilies().toStringList();
    if (!eigene.isEmpty() && !eigene.first().isEmpty()) return eigene.first();
    return doc.defaultFont().family();
}

int halbpunkteVon(const QTextCharFormat& f, const QTextDocument& doc)
{
    qreal punkte = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                             : doc.defaultFont().pointSizeF();
    // A size of zero or less, as pointSizeF reports (-1) for a font sized in pixels, falls back to
    // 12 pt.
    if (punkte <= 0) punkte = 12;
    // Half-points, the unit of \fs: 10.5 pt gives 21; at least 1, so a tiny size never writes
    // \fs0.
    return std::max(1, qRound(punkte * 2));
}

QColor farbeVon(const QTextCharFormat& f)
{
    // An invalid QColor means the text has no colour of its own and is written as \cf0, the
    // automatic colour.
    return f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color();
}

// Text with the characters that rich text reserves escaped and everything beyond ASCII as \uN.
QByteArray maskiert(const QString& text, bool inSchrifttabelle = false)
{
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == ';' && inSchrifttabelle) out += "\\'3b";
        else if (u == '\t') out += "\\tab ";
        else if (u == QChar::LineSeparator) out += "\\line ";
        else if (u == 0x00A0) out += "\\~";
        else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) continue;
        else if (u < 0x80) out += char(u);
        else out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
    }
    return out;
}

QTextTable* tabelleVon(const QTextBlock& block)
{
    return QTextCursor(block).currentTable();
}

// What separates two neighbouring blocks: rows of a table and paragraphs become paragraphs,
// cells of one row tabs, paragraphs inside one cell line breaks.
QByteArray trenner(const QTextBlock& vorher, const QTextBlock& block)
{
    QTextTable* tabelle = tabelleVon(block);
    // A block outside any table, or the first block of a different table, starts a new paragraph.
    if (!tabelle || tabelle != tabelleVon(vorher)) return "\\par\n";
    const QTextTableCell a = tabelle->cellAt(vorher.position());
    const QTextTableCell b = tabelle->cellAt(block.position());
    if (a.row() != b.row()) return "\\par\n";
    return a.column() == b.column() ? "\\line " : "\\tab ";
}

class Schreiber {
public:
    Schreiber(const QTextDocument& doc, const std::function<void()>& zwischendurch) : m_doc(doc), m_zwischendurch(zwischendurch) {}
    QByteArray schreiben();

private:
    void tabellenSammeln();
    QByteArray kopf() const;
    QByteArray absatzAnfang(const QTextBlock& block) const;
    QByteArray stueck(const QTextFragment& fragment) const;

    void takt() const
    {
        if (m_zwischendurch) m_zwischendurch();
    }

    const QTextDocument& m_doc;
    // Only a reference: writeRtf builds and uses the Schreiber within one expression, so the
    // caller's function outlives it.
    const std::function<void()>& m_zwischendurch;
    QStringList m_schriften;
    QList<QColor> m_farben;
};

QByteArray Schreiber::schreiben()
{
    tabellenSammeln();
    QByteArray out = kopf();
    QTextBlock vorher;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        takt();
        // The first block gets no separator. After a tab or line break the block continues the
        // same rich-text paragraph, so only the start or a \par opens a new \pard.
        const QByteArray t = vorher.isValid() ? trenner(vorher, block) : QByteArray();
        out += t;
        if (t.isEmpty() || t.startsWith("\\par")) out += absatzAnfang(block);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) out += stueck(it.fragment());
        vorher = block;
    }
    // Closes the last paragraph and the outermost group that kopf opened.
    out += "\\par\n}\n";
    return out;
}

void Schreiber::tabellenSammeln()
{
    m_schriften << m_doc.defaultFont().family();
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        takt();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString schrift = schriftVon(f, m_doc);
            if (!m_schriften.contains(schrift)) m_schriften << schrift;
            const QColor farbe = farbeVon(f);
            // Each colour appears once, so its index in m_farben is the number stueck looks up.
            if (farbe.isValid() && !m_farben.contains(farbe)) m_farben << farbe;
        }
    }
}

QByteArray Schreiber::kopf() const
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_schriften.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + maskiert(m_schriften[i], true) +
               ";}";
    // The table's first entry is empty and stands for the automatic colour, so the colour at index
    // i of m_farben is written as \cf(i+1).
    out += "}\n{\\colortbl ;";
    for (const QColor& c : m_farben)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ';';
    out += "}\n";
    return out;
}

// A paragraph whose lines a page break must not part carries \keep.
QByteArray Schreiber::absatzAnfang(const QTextBlock& block) const
{
    const QByteArray anfang = Zusammengehalten(block) ? "\\pard\\keep" : "\\pard";
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify) return anfang + "\\qj ";
    if (a & Qt::AlignHCenter) return anfang + "\\qc ";
    // Horizontal alignments not matched above, such as left or none, fall through to \ql.
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return anfang + "\\qr ";
    return anfang + "\\ql ";
}

QByteArray Schreiber::stueck(const QTextFragment& fragment) const
{
    const QTextCharFormat f = fragment.charFormat();
    const QColor farbe = farbeVon(f);
    // Every fragment restarts from \plain and states its font, size and colour, so no formatting
    // carries over from the fragment before. The font index is always found, because
    // tabellenSammeln collected every family.
    QByteArray out = "\\plain\\f" + QByteArray::number(m_schriften.indexOf(schriftVon(f, m_doc))) +
                     "\\fs" + QByteArray::number(halbpunkteVon(f, m_doc)) + "\\cf" +
                     QByteArray::number(farbe.isValid() ? m_farben.indexOf(farbe) + 1 : 0);
    // Weights above Medium count as bold, since \b is only on or off.
    if (f.fontWeight() > QFont::Medium) out += "\\b";
    if (f.fontItalic()) out += "\\i";
    if (f.fontUnderline()) out += "\\ul";
    // The space ends the last control word, so text that starts with a letter or digit is not read
    // as part of it.
    return out + ' ' + maskiert(fragment.text());
}

} // namespace

QByteArray writeRtf(const QTextDocument& doc, const std::function<void()>& zwischendurch)
{
    return Schreiber(doc, zwischendurch).schreiben();
}

} // namespace platform::rtf
