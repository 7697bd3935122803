/*
 * Tests for the rich-text reader and writer, run through QTextDocument. They check the text,
 * escapes, fonts, alignment and keep mark read from RTF bytes, round trips through writeRtf and
 * readRtf compared character by character, broken and random input, and time bounds on large
 * input. Small helpers turn a read document into its paragraph texts (absaetze, gelesen) or pick
 * out one character's format (formatBei, familie), and most reader tests compare through them.
 * Seitendokument builds documents at a text width of 300 for Seitenteilung, whose pages are
 * checked line by line against the page height. The file tests write through writeFile into
 * temporary folders and check names, links, modes and leftovers.
 */
#include "platform/rtf/RtfFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/Seitenumbruch.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace {

using platform::rtf::readRtf;
using platform::rtf::writeRtf;

// One entry per QTextBlock in document order, empty blocks included, so a trailing empty paragraph
// shows up as a final "".
QStringList absaetze(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

// Reads into a fresh document each time, so cases cannot leak formatting into one another;
// paragraphs are joined with '\n' so a case can state its expected text as one string.
QString gelesen(const QByteArray& bytes)
{
    QTextDocument doc;
    readRtf(bytes, doc);
    return absaetze(doc).join(QLatin1Char('\n'));
}

// Rich text and the text it reads as.
struct Fall {
    QByteArray rtf;
    QString text;
};

void erwarteTexte(std::initializer_list<Fall> faelle)
{
    // Only the first 60 bytes are printed on failure, which is enough to tell the cases apart.
    for (const Fall& f : faelle) EXPECT_EQ(gelesen(f.rtf), f.text) << f.rtf.left(60).toStdString();
}

// The format of the first character of the first occurrence of wort.
QTextCharFormat formatBei(const QTextDocument& doc, const QString& wort)
{
    // find gives a null cursor for a missing word; the EXPECT reports it, and the format then read
    // at position 1 belongs to the wrong text.
    const QTextCursor fund = doc.find(wort);
    EXPECT_FALSE(fund.isNull()) << wort.toStdString();
    // The cursor only reads, but QTextCursor takes a non-const document, hence the cast.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // charFormat returns the format of the character before the position, so selectionStart() + 1
    // yields the word's first character: "Sehr" at 0 is read at 1, which is the 'S'.
    c.setPosition(fund.selectionStart() + 1);
    return c.charFormat();
}

Qt::Alignment ausrichtung(const QTextDocument& doc, int block)
{
    // The vertical flags are masked off, so a block aligned AlignHCenter | AlignTop still compares
    // equal to AlignHCenter.
    return doc.findBlockByNumber(block).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

QString familie(const QTextCharFormat& f)
{
    // value(0) gives an empty string when no family is set, so a missing font compares as ""
    // instead of failing.
    return f.fontFamilies().toStringList().value(0);
}

TEST(RtfReader, ReadsAWordPadOfferTextWithItsFormatting)
{
    const std::string bytes =
        testsupport::readFile(testsupport::fixturePath("rtf/angebotstext.rtf"));
    // Stops here if the fixture could not be read, so the comparisons below never run against an
    // empty document.
    ASSERT_FALSE(bytes.empty());
    QTextDocument doc;
    readRtf(QByteArray::fromStdString(bytes), doc);

    // The third paragraph holds a line separator (U+2028) inside one paragraph and keeps its tabs;
    // the table rows read as tab-separated text.
    const QStringList erwartet = {
        QStringLiteral("Sehr geehrte Damen und Herren,"),
        QStringLiteral("wir freuen uns, Ihnen den Wintergarten für Ihr Haus anzubieten."),
        QStringLiteral("Größe: 4,50 m\tx 3,00 m") + QChar::LineSeparator + QStringLiteral("zweite Zeile"),
        QStringLiteral("Pos\tBezeichnung\tPreis"),
        QStringLiteral("1\tGlasdach\t1.250,00 €"),
        QStringLiteral("Mit freundlichen Grüßen"),
    };
    EXPECT_EQ(absaetze(doc), erwartet);

    EXPECT_EQ(ausrichtung(doc, 0), Qt::AlignHCenter);
    EXPECT_EQ(ausrichtung(doc, 1), Qt::AlignJustify);
    EXPECT_EQ(ausrichtung(doc, 2), Qt::AlignRight);
    EXPECT_EQ(ausrichtung(doc, 3), Qt::AlignLeft);

    const QTextCharFormat sehr = formatBei(doc, "Sehr");
    EXPECT_EQ(sehr.fontWeight(), QFont::Bold);
    EXPECT_EQ(familie(sehr), "Arial");
    EXPECT_DOUBLE_EQ(sehr.fontPointSize(), 14.0);

    const QTextCharFormat haus = formatBei(doc, "Haus");
    EXPECT_TRUE(haus.fontItalic());
    EXPECT_EQ(haus.fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(haus.fontPointSize(), 10.0);
    EXPECT_FALSE(formatBei(doc, "anzubieten").fontItalic());

    const QTextCharFormat groesse = formatBei(doc, QStringLiteral("Größe"));
    EXPECT_TRUE(groesse.fontUnderline());
    EXPECT_EQ(groesse.foreground().color(), QColor(192, 0, 0));

    const QTextCharFormat mass = formatBei(doc, "4,50");
    EXPECT_FALSE(mass.fontUnderline());
    EXPECT_EQ(mass.foreground().style(), Qt::NoBrush);
    EXPECT_EQ(familie(mass), "Times New Roman");

    // \plain goes back to the default font and 12 points
    const QTextCharFormat gruss = formatBei(doc, "Mit");
    EXPECT_EQ(familie(gruss), "Arial");
    EXPECT_DOUBLE_EQ(gruss.fontPointSize(), 12.0);

    // Each of these words must be absent from the read text; find on an absent word gives a null
    // cursor.
    for (const char* versteckt : {"Angebot", "Muster", "Msftedit", "Normal", "heading"})
        EXPECT_TRUE(doc.find(versteckt).isNull()) << versteckt;
}

TEST(RtfReader, DecodesEscapesAndSkipsWhatItDoesNotKnow)
{
    erwarteTexte({
        {R"({\rtf1 a\'e4b\'80})", QStringLiteral("aäb€")},
        {R"({\rtf1\uc1 \u228?x})", QStringLiteral("äx")},
        {R"({\rtf1\uc2 \u228??x})", QStringLiteral("äx")},
        {R"({\rtf1\uc0 \u228 x})", QStringLiteral("äx")},
        {R"({\rtf1 \u252\'fc ber})", QStringLiteral("ü ber")},
        {R"({\rtf1 {\uc2 \u8364 EUx}y})", QStringLiteral("€xy")},
        {R"({\rtf1 \u-10179?\u-8694?})", QString::fromUtf8("\xF0\x9F\x98\x8A")},
        {R"({\rtf1 a\{b\}c\\d})", QStringLiteral("a{b}c\\d")},
        {R"({\rtf1 a\~b\emdash c\bullet})", QStringLiteral("a\u00A0b—c•")},
        {R"({\rtf1 {\*\unbekannt weg}{\foo da}x\zzz5 y})", QStringLiteral("daxy")},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})", QStringLiteral("Link")},
        {R"({\rtf1 {\pict\pngblip 89504e47}a\bin3 {}}b})", QStringLiteral("ab")},
        {R"({\rtf1 eins\par\par zwei\par})", QStringLiteral("eins\n\nzwei")},
        {"{\\rtf1 a\r\nb\\\nc}", QStringLiteral("ab\nc")},
        {R"({\rtf1 ende} danach)", QStringLiteral("ende")},
    });
}

TEST(RtfReader, TakesTextThatIsNotRichTextAsPlainText)
{
    // Bytes that are not RTF are read as plain text: CR LF splits paragraphs, text without a BOM
    // is read as Windows-1252 and text with a UTF-8 BOM as UTF-8. Leading spaces before "{\rtf1"
    // are allowed, and "{\rt" alone is not taken as RTF.
    EXPECT_EQ(gelesen("Hallo\r\nWelt"), "Hallo\nWelt");
    EXPECT_EQ(gelesen("Gr\xfc\xdf" "e"), QStringLiteral("Grüße"));          // Windows-1252
    EXPECT_EQ(gelesen("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e"), QStringLiteral("Grüße"));  // UTF-8
    EXPECT_EQ(gelesen("  {\\rtf1 a}"), "a");
    EXPECT_EQ(gelesen("{\\rt kein}"), "{\\rt kein}");
}

// A font larger than a page holds is read at the largest size rich text may have: a long text at
// the 1,638 pt a word processor allows made the report's layout run for minutes.
TEST(RtfReader, FontSizesAreReadUpToTheLargestThatAPageHolds)
{
    // \fs counts half points: 20 gives 10 pt and 143 gives 71.5 pt, while 145 (72.5 pt) and 99999
    // are both cut to 72 pt.
    for (const auto& [rtf, punkte] : {std::pair{R"({\rtf1\fs99999 x})", 72.0}, std::pair{R"({\rtf1\fs145 x})", 72.0},
                                      std::pair{R"({\rtf1\fs143 x})", 71.5}, std::pair{R"({\rtf1\fs20 x})", 10.0}}) {
        QTextDocument doc;
        readRtf(rtf, doc);
        EXPECT_EQ(QTextCursor(doc.lastBlock()).charFormat().fontPointSize(), punkte) << rtf;
    }
}

// Inputs that are broken in every way the reader meets: none may crash, and readable parts stay.
TEST(RtfReader, BrokenInputNeverCrashes)
{
    // In turn: an unclosed group keeps its text, surplus braces end the document at its close,
    // truncated escapes are dropped, "\'zz" is dropped but the "zz" stays, absurd numbers and an
    // unknown font or colour do not lose text, and NUL and control bytes vanish. The 200,000 open
    // braces must still yield the text after them.
    erwarteTexte({
        {R"({\rtf1 Hallo {\b Welt)", QStringLiteral("Hallo Welt")},
        {R"({\rtf1 a}}}} b)", QStringLiteral("a")},
        {R"({\rtf1 a\')", QStringLiteral("a")},
        {R"({\rtf1 a\'zzb})", QStringLiteral("azzb")},
        {R"({\rtf1 a\u)", QStringLiteral("a")},
        {R"({\rtf1 \fs99999999999999999999 x\cf-5 y\f77 z})", QStringLiteral("xyz")},
        {R"({\rtf1 a\bin999999999)", QStringLiteral("a")},
        {R"({\rtf1\fonttbl{\f0 Arial)", QString()},
        {R"({\rtf1 \)", QString()},
        {QByteArray("{\\rtf1 a\0b\x01" "c}", 13), QStringLiteral("abc")},
        {"{\\rtf", QString()},
        {QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "tief", QStringLiteral("tief")},
    });

    const QByteArray fixture = QByteArray::fromStdString(
        testsupport::readFile(testsupport::fixturePath("rtf/angebotstext.rtf")));
    // Every prefix of the fixture, from 0 bytes to the whole file, is read only to prove that none
    // crashes; the result is discarded.
    for (qsizetype n = 0; n <= fixture.size(); ++n) gelesen(fixture.left(n));

    // A fixed seed makes every run draw the same inputs, and a failure prints the bytes in hex so
    // it can be replayed.
    std::mt19937 zufall(4711);
    const QByteArray zeichen = "\\{}';?*-0123456789abcdefuvlpqrstx \r\n\xe4\x80";
    for (int runde = 0; runde < 3000; ++runde) {
        // Odd rounds start with an RTF header and even ones do not, so both the RTF path and the
        // plain-text path are fed noise.
        QByteArray bytes = runde % 2 ? QByteArray("{\\rtf1 ") : QByteArray();
        const int laenge = static_cast<int>(zufall() % 300);
        for (int i = 0; i < laenge; ++i)
            bytes += runde % 3 ? zeichen[zufall() % zeichen.size()] : char(zufall() % 256);
        QTextDocument doc;
        readRtf(bytes, doc);
        QTextDocument wieder;
        // Whatever was read must survive writeRtf and readRtf with the same paragraphs, so the
        // writer can express everything the reader produces.
        readRtf(writeRtf(doc), wieder);
        ASSERT_EQ(absaetze(wieder), absaetze(doc)) << bytes.toHex().toStdString();
    }
}

QTextCharFormat zeichenformat(const char* schrift, qreal punkte, bool fett, bool kursiv,
                              bool unterstrichen, QColor farbe = QColor())
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QString::fromUtf8(schrift)});
    f.setFontPointSize(punkte);
    f.setFontWeight(fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(kursiv);
    f.setFontUnderline(unterstrichen);
    // An invalid colour leaves the foreground unset, so its brush style stays NoBrush and the
    // round trip must keep it unset.
    if (farbe.isValid()) f.setForeground(farbe);
    return f;
}

void absatz(QTextCursor& c, Qt::Alignment a, bool erster = false)
{
    QTextBlockFormat bf;
    bf.setAlignment(a);
    // The first paragraph reuses the block every document starts with; inserting one there would
    // leave an empty paragraph in front.
    if (erster) c.setBlockFormat(bf);
    else c.insertBlock(bf);
}

// Compares text, alignment and the formatting of every character.
void erwarteGleich(const QTextDocument& a, const QTextDocument& b)
{
    // ASSERT, so the block walk below always pairs blocks of equal count.
    ASSERT_EQ(absaetze(a), absaetze(b));
    for (QTextBlock x = a.begin(), y = b.begin(); x.isValid(); x = x.next(), y = y.next()) {
        EXPECT_EQ(x.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  y.blockFormat().alignment() & Qt::AlignHorizontal_Mask)
            << x.text().toStdString();
        EXPECT_EQ(platform::rtf::Zusammengehalten(x), platform::rtf::Zusammengehalten(y)) << x.text().toStdString();
        // The read document must never use nonBreakableLines for the keep mark, since that would
        // also stop wrapping.
        EXPECT_FALSE(y.blockFormat().nonBreakableLines()) << x.text().toStdString();
        // length() counts the block's end mark, so positions 1 to length - 1 cover each character
        // once: a block "Tab" of length 4 is checked at 1, 2 and 3.
        for (int i = 1; i <= x.length() - 1; ++i) {
            QTextCursor cx(x), cy(y);
            cx.setPosition(x.position() + i);
            cy.setPosition(y.position() + i);
            const QTextCharFormat fx = cx.charFormat(), fy = cy.charFormat();
            const std::string wo = x.text().toStdString() + " @" + std::to_string(i);
            EXPECT_EQ(familie(fx), familie(fy)) << wo;
            EXPECT_DOUBLE_EQ(fx.fontPointSize(), fy.fontPointSize()) << wo;
            EXPECT_EQ(fx.fontWeight(), fy.fontWeight()) << wo;
            EXPECT_EQ(fx.fontItalic(), fy.fontItalic()) << wo;
            EXPECT_EQ(fx.fontUnderline(), fy.fontUnderline()) << wo;
            EXPECT_EQ(fx.foreground().style(), fy.foreground().style()) << wo;
            EXPECT_EQ(fx.foreground().color(), fy.foreground().color()) << wo;
        }
    }
}

TEST(RtfWriter, RoundTripKeepsTextAndFormatting)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    absatz(c, Qt::AlignHCenter, true);
    c.insertText("Angebot ", zeichenformat("Arial", 16, true, false, false));
    c.insertText(QStringLiteral("für Sie"), zeichenformat("Arial", 16, true, true, true, Qt::red));
    absatz(c, Qt::AlignJustify);
    // Braces, a backslash, € and a character outside the BMP all need escaping in the writer's
    // ASCII output; the tab must survive as a tab.
    c.insertText(QStringLiteral("Größe {3,5 m} \\ Preis 10 € 😊\tTab"),
                 zeichenformat("Times New Roman", 10.5, false, false, false, QColor(0, 0, 192)));
    // A semicolon in a font name must not end the name early, since the font table separates its
    // entries with ';'.
    c.insertText(QString(QChar::LineSeparator) + "; Zeile zwei ",
                 zeichenformat("Courier;New", 9, false, true, false));
    // Its two lines stay on one page.
    QTextBlockFormat zusammen = c.blockFormat();
    platform::rtf::ZusammenhaltenSetzen(zusammen, true);
    c.setBlockFormat(zusammen);
    absatz(c, Qt::AlignRight);
    absatz(c, Qt::AlignLeft);
    c.insertText(" führende Leerzeichen", zeichenformat("Arial", 12, false, false, true));
    absatz(c, Qt::AlignLeft);  // an empty last paragraph stays

    const QByteArray rtf = writeRtf(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl") && rtf.contains("{\\colortbl ;"));
    EXPECT_TRUE(rtf.contains("\\u252?"));
    EXPECT_TRUE(rtf.contains("\\pard\\keep\\qj "));
    EXPECT_EQ(rtf.count("\\keep"), 1);
    // Every byte is ASCII, so all non-ASCII text must have been escaped.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char b) { return (b & 0x80) == 0; }));

    QTextDocument wieder;
    readRtf(rtf, wieder);
    erwarteGleich(doc, wieder);
}

// \keep holds a paragraph's lines on one page until \pard starts the next paragraph afresh; it
// never forbids wrapping (Qt's nonBreakableLines would), and the mark goes through HTML.
TEST(RtfReader, KeepHaeltDieZeilenEinesAbsatzesZusammen)
{
    QTextDocument doc;
    // The first paragraph sets \keep inside its group. "\pard frei" starts afresh and is not kept;
    // "\keep\qr rechts" is kept and right-aligned; "\keep0 nicht" turns the mark off.
    readRtf("{\\rtf1\\ansi {\\pard\\keep Betrag\\line Rechnung\\par}\\pard frei\\par\\keep\\qr rechts\\par\\keep0 nicht\\par}", doc);
    ASSERT_EQ(absaetze(doc), (QStringList{QStringLiteral("Betrag\u2028Rechnung"), "frei", "rechts", "nicht"}));
    const bool erwartet[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(platform::rtf::Zusammengehalten(doc.findBlockByNumber(i)), erwartet[i]) << i;
        EXPECT_FALSE(doc.findBlockByNumber(i).blockFormat().nonBreakableLines()) << i;
    }
    EXPECT_EQ(ausrichtung(doc, 2), Qt::AlignRight);
    // Called before toHtml; the loop below requires the mark to come back from setHtml for the
    // same four blocks.
    platform::rtf::ZusammenhaltFuerHtml(doc);
    QTextDocument html;
    html.setHtml(doc.toHtml());
    ASSERT_EQ(html.blockCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(platform::rtf::Zusammengehalten(html.findBlockByNumber(i)), erwartet[i]) << i;
}

namespace {

// A document of paragraphs at a text width of 300: plain lines, and kept paragraphs whose text
// is given.
struct Seitendokument {
    QTextDocument doc;
    // Appends at the end: zeile and gehalten add each paragraph after the last one.
    QTextCursor c{&doc};
    void zeile(const QString& text)
    {
        // While the document is empty its first block is used, so block numbers equal the order of
        // the calls.
        if (!doc.isEmpty()) c.insertBlock(QTextBlockFormat());
        c.insertText(text);
    }
    void gehalten(const QString& text)
    {
        QTextBlockFormat f;
        platform::rtf::ZusammenhaltenSetzen(f, true);
        if (doc.isEmpty()) c.setBlockFormat(f);
        else c.insertBlock(f);
        c.insertText(text);
    }
    std::vector<platform::rtf::Seite> seiten(qreal hoehe)
    {
        // The width is set before dividing, so the long text wraps at 300 and the page test sees
        // several lines.
        doc.setTextWidth(300);
        return platform::rtf::Seitenteilung(doc, hoehe);
    }
};

// The page each paragraph's lines stand on.
std::map<int, std::set<int>> seitenJeAbsatz(const std::vector<platform::rtf::Seite>& seiten)
{
    // Maps each block number to the set of page indexes its lines stand on; a set of size 1 means
    // the paragraph was not split.
    std::map<int, std::set<int>> s;
    for (std::size_t i = 0; i < seiten.size(); ++i)
        for (const auto& ort : seiten[i].zeilen) s[ort.block.blockNumber()].insert(int(i));
    return s;
}

} // namespace

// Wherever a page break would fall, a kept paragraph moves whole to the next page, and one that
// is not kept breaks; every line stands on exactly one page, within its height. A kept paragraph
// wraps at the text width like any other.
TEST(Seitenumbruch, GehalteneAbsaetzeBeginnenDieNaechsteSeiteUndBrechenUm)
{
    // Counts unkept long paragraphs that were split across pages over all values of vorher; it
    // must reach at least one.
    int geteilt = 0;
    // Adding 0 to 11 plain lines in front moves the long paragraph's start through the 100-high
    // pages, so a break falls inside it at different lines.
    for (int vorher = 0; vorher < 12; ++vorher) {
        for (const bool halten : {true, false}) {
            Seitendokument d;
            for (int i = 0; i < vorher; ++i) d.zeile(QStringLiteral("Zeile %1").arg(i));
            const QString lang = QStringLiteral("Betrag eines Fensters mit einem Namen, der breiter ist als die Seite") +
                                 QChar(QChar::LineSeparator) + QStringLiteral("Rechnung");
            if (halten) d.gehalten(lang);
            else d.zeile(lang);
            d.zeile(QStringLiteral("danach"));
            const auto seiten = d.seiten(100);
            const QTextBlock betrag = d.doc.findBlockByNumber(vorher);
            // The long line wraps at 300 and the line separator forces one more line, which gives
            // at least three lines.
            ASSERT_GE(betrag.layout()->lineCount(), 3) << "the long line wraps";
            const auto s = seitenJeAbsatz(seiten);
            if (halten) EXPECT_EQ(s.at(vorher).size(), 1u) << vorher;
            else geteilt += s.at(vorher).size() > 1;
            std::size_t zeilen = 0;
            for (const auto& seite : seiten) {
                zeilen += seite.zeilen.size();
                for (const auto& ort : seite.zeilen) {
                    const QTextLine l = ort.block.layout()->lineAt(ort.zeile);
                    const qreal unten = d.doc.documentLayout()->blockBoundingRect(ort.block).top() + l.y() + l.height();
                    // Allows 0.01 for rounding in the line positions.
                    EXPECT_LE(unten - seite.oben, 100.01);
                    EXPECT_LE(l.naturalTextWidth(), 300);
                }
            }
            // With the set check above, each line is counted exactly once: vorher single lines,
            // the long paragraph's lines and "danach".
            EXPECT_EQ(int(zeilen), vorher + betrag.layout()->lineCount() + 1);
        }
    }
    EXPECT_GT(geteilt, 0); // without the mark the break does fall inside
}

// A thousand kept paragraphs, each crossing its page's end, are moved in time proportional to
// their number (moving each and laying the document out again took 8 s).
TEST(Seitenumbruch, TausendVerschobeneAbsaetzeInLinearerZeit)
{
    Seitendokument d;
    for (int i = 0; i < 1000; ++i) {
        d.zeile(QStringLiteral("frei %1").arg(i));
        d.gehalten(QStringLiteral("Betrag %1").arg(i) + QChar(QChar::LineSeparator) + QStringLiteral("Rechnung %1").arg(i));
    }
    d.doc.setTextWidth(300);
    // The height of the first one-line block serves as one line's height, so the page holds two
    // lines but not three.
    const qreal zeile = d.doc.documentLayout()->blockBoundingRect(d.doc.begin()).height();
    // Bounds the division to 1000 ms; the time taken is printed either way.
    const testsupport::Rechenzeit uhr(std::chrono::milliseconds(1000));
    // Each page holds two lines: the kept paragraph after a free line always crosses its end.
    const auto seiten = platform::rtf::Seitenteilung(d.doc, 2.5 * zeile);
    std::printf("1000 verschobene Absätze: %lld ms\n", static_cast<long long>(uhr.verbraucht().count()));
    EXPECT_TRUE(uhr.innerhalb());
    // Each of the 1000 pairs fills two pages, the free line on one and its moved kept paragraph on
    // the next, which gives 2000.
    ASSERT_EQ(seiten.size(), 2000u);
    // The odd-numbered pages are those holding a kept paragraph, both of its lines.
    for (std::size_t i = 1; i < seiten.size(); i += 2) EXPECT_EQ(seiten[i].zeilen.size(), 2u) << i;
}

TEST(RtfWriter, WritesTablesAsRowsOfTabSeparatedCells)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("Vor");
    QTextTable* t = c.insertTable(2, 3);
    const char* zellen[] = {"Pos", "Text", "Preis", "1", "Dach", "9,50"};
    // Cells are filled row by row: i / 3 is the row and i % 3 the column.
    for (int i = 0; i < 6; ++i) t->cellAt(i / 3, i % 3).firstCursorPosition().insertText(zellen[i]);

    QTextDocument wieder;
    readRtf(writeRtf(doc), wieder);
    // Each table row reads back as one tab-separated paragraph; the final "" is the empty
    // paragraph after the table.
    EXPECT_EQ(absaetze(wieder), (QStringList{"Vor", "Pos\tText\tPreis", "1\tDach\t9,50", ""}));
}

TEST(RtfFile, WritesThroughATemporaryFileAndReadsCaseInsensitively)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Standards");
    const std::string datei = (dir / "Standards" / "Vortext.rtf").string();

    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("Einleitung für das Angebot"));
    ASSERT_TRUE(platform::rtf::writeFile(datei, doc));
    // Only the written file may stand in the folder afterwards.
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "Standards"))
        ++eintraege;
    EXPECT_EQ(eintraege, 1);  // no temporary file left behind

    QTextDocument gelesenDoc;
    // A lower-case folder name, an upper-case file name and a backslash separator must still find
    // the file.
    ASSERT_TRUE(platform::rtf::readFile(dir.str() + "standards\\VORTEXT.RTF", gelesenDoc));
    EXPECT_EQ(gelesenDoc.toPlainText(), QStringLiteral("Einleitung für das Angebot"));

    QTextDocument unveraendert;
    QTextCursor(&unveraendert).insertText("bleibt");
    // A missing file and a folder both fail, and the check below requires the document to be left
    // as it was.
    EXPECT_FALSE(platform::rtf::readFile(dir.str() + "fehlt.rtf", unveraendert));
    EXPECT_FALSE(platform::rtf::readFile(dir.str() + "Standards", unveraendert));
    EXPECT_EQ(unveraendert.toPlainText(), "bleibt");

    // A write into a missing folder fails, and so does a write onto a folder's name, which leaves
    // the folder in place.
    EXPECT_FALSE(platform::rtf::writeFile(dir.str() + "gibtsnicht/x.rtf", doc));
    EXPECT_FALSE(platform::rtf::writeFile(dir.str() + "Standards", doc));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Standards"));
}

// A rich-text file whose name is Latin-1 is written under its own name, never over the file
// whose name differs in that one byte.
TEST(RtfFile, WriteToALatin1NameLeavesItsNeighbour)
{
    testsupport::TempDir dir;
    // The two names differ only in one Latin-1 byte; the neighbour with \xFC must keep its content
    // after the write to \xE4.
    testsupport::writeFile(dir / "Vortext\xFC.rtf", "{\\rtf1 alt}");
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("neu"));
    ASSERT_TRUE(platform::rtf::writeFile((dir / "Vortext\xE4.rtf").string(), doc));
    EXPECT_EQ(testsupport::readFile(dir / "Vortext\xFC.rtf"), "{\\rtf1 alt}");
    EXPECT_EQ(gelesen(QByteArray::fromStdString(testsupport::readFile(dir / "Vortext\xE4.rtf"))), QStringLiteral("neu"));
}

// A link planted at the file's name (the calculation report's fixed name in temp, say) is
// replaced by the written file, never written through; a private file stays private, a
// write-protected one is left as it is.
TEST(RtfFile, AWriteReplacesALinkKeepsTheModeAndLeavesAReadOnlyFile)
{
    testsupport::TempDir dir;
    const auto datei = dir / "temp" / "tempKalkulation.rtf";
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("Kalkulation"));
    {
        // While the link lies at the path, falle must stay untouched and the path must end as a
        // regular file, not a link.
        const testsupport::Linkfalle falle({datei});
        ASSERT_TRUE(platform::rtf::writeFile(datei.string(), doc));
        EXPECT_TRUE(falle.unberuehrt());
        EXPECT_FALSE(std::filesystem::is_symlink(datei));
    }
    // An owner-only mode must survive a rewrite.
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(platform::rtf::writeFile(datei.string(), doc));
    EXPECT_EQ(testsupport::rechte(datei), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // With the file read-only the write must fail and leave its bytes as they were.
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read);
    const std::string vorher = testsupport::readFile(datei);
    QTextDocument anders;
    QTextCursor(&anders).insertText(QStringLiteral("anders"));
    EXPECT_FALSE(platform::rtf::writeFile(datei.string(), anders));
    EXPECT_EQ(testsupport::readFile(datei), vorher);
}

} // namespace

// Reading grows with the length of the text, not with its square: a megabyte of tabs (control
// words and raw), of alternating bold and of short paragraphs each reads in some 0.6 s at most
// (64 KB of tabs once took seconds); a reader growing with the square would miss the bound of ten
// seconds by minutes.
TEST(RtfReader, ReadsAMegabyteInLinearTime)
{
    QByteArray tabs = "{\\rtf1 ", fett = "{\\rtf1 ", absaetze = "{\\rtf1 ";
    while (tabs.size() < 1'000'000) tabs += "\\tab ";
    while (fett.size() < 1'000'000) fett += "{\\b x}{\\b0 y}";
    while (absaetze.size() < 1'000'000) absaetze += "Zeile\\par ";
    // The elements of a braced list are evaluated left to right, so the first input still holds
    // "\tab " before replace turns the same text into raw tabs for the fourth.
    for (const QByteArray& rtf : {tabs + "}", fett + "}", absaetze + "}", tabs.replace("\\tab ", "\t") + "}"}) {
        QTextDocument doc;
        // Each input gets its own ten-second bound.
        const testsupport::Rechenzeit uhr(std::chrono::seconds(10));
        readRtf(rtf, doc);
        EXPECT_TRUE(uhr.innerhalb()) << rtf.left(20).toStdString();
        // Over 100,000 characters shows that the input was read, not dropped.
        EXPECT_GT(doc.characterCount(), 100000);
    }
}
