#include "platform/rtf/RtfReader.h"

#include "platform/rtf/Seitenumbruch.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace platform::rtf {
namespace {

// Windows-1252: Latin-1 except for the printable characters in 0x80 to 0x9F.
QChar windows1252(unsigned char b)
{
    static const char16_t mitte[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return b >= 0x80 && b < 0xA0 ? QChar(mitte[b - 0x80]) : QChar(b);
}

// Where the text of the current group goes.
enum class Ziel { Text, Schriften, Farben, Ueberspringen };

// Character and paragraph properties; every group starts with a copy of its parent's.
struct Zustand {
    Ziel ziel = Ziel::Text;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int schrift = -1;    // font number, -1: the document's default font
    int groesse = 24;    // half-points
    int farbe = 0;       // index into the colour table, 0: automatic
    int ucSkip = 1;      // fallback characters that follow each \uN
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    bool zusammen = false; // \keep: the paragraph's lines stay on one page
};

// Groups whose content is never shown: document information, pictures, headers, field codes...
bool istVersteckterTeil(std::string_view wort)
{
    using namespace std::string_view_literals;
    static const std::unordered_set<std::string_view> namen{
        "stylesheet"sv, "info"sv, "pict"sv, "header"sv, "headerl"sv, "headerr"sv, "headerf"sv, "footer"sv,
        "footerl"sv, "footerr"sv, "footerf"sv, "footnote"sv, "annotation"sv, "object"sv, "fldinst"sv,
        "datafield"sv, "themedata"sv, "colorschememapping"sv, "latentstyles"sv, "listtable"sv,
        "listoverridetable"sv, "revtbl"sv, "rsidtbl"sv, "generator"sv, "filetbl"sv, "template"sv,
        "userprops"sv, "xmlnstbl"sv, "docvar"sv, "nonshppict"sv, "pntxta"sv, "pntxtb"sv, "xe"sv, "tc"sv,
        "txe"sv, "private"sv, "mmathPr"sv, "fchars"sv, "lchars"sv, "pgdsctbl"sv, "atnauthor"sv,
    };
    return namen.count(wort) != 0;
}

bool istUnterstreichung(std::string_view wort)
{
    return wort.substr(0, 2) == "ul" && wort != "ulnone" && wort != "ulc";
}

class Leser {
public:
    Leser(const QByteArray& bytes, qsizetype anfang, QTextDocument& doc)
        : m_b(bytes), m_pos(anfang), m_cursor(&doc) {}

    void lesen();

private:
    void gruppeAuf();
    bool gruppeZu();
    void steuerung();
    void steuerwort(std::string_view wort, bool hatZahl, int zahl);
    void textwort(std::string_view wort, bool hatZahl, int zahl);
    void steuerzeichen(char c);
    void zeichen(QChar ch);
    void ausgeben(QChar ch);
    void tabellenEintrag();
    void offeneUmbrueche();
    void absatzEnde();
    void absatzformatSetzen();
    void textEinfuegen();
    void schriftFertig();
    void farbeFertig();
    const QTextCharFormat& format();

    const QByteArray& m_b;
    qsizetype m_pos;
    QTextCursor m_cursor;
    std::vector<Zustand> m_stapel;
    Zustand m_z;
    QString m_puffer;               // text waiting to be inserted in the current format
    int m_ueberspringen = 0;        // fallback characters of the last \uN still to skip
    bool m_absatzOffen = false;     // a paragraph ended; the next one starts with new content
    bool m_zelleOffen = false;      // a table cell ended; the next cell starts with new content
    int m_standardSchrift = 0;
    std::map<int, QString> m_schriften;
    int m_schriftNr = 0;
    QString m_schriftName;
    std::vector<QColor> m_farben;
    int m_rot = 0, m_gruen = 0, m_blau = 0;
    bool m_farbeGesetzt = false;
    // The formats made so far, by what they are made of (cleared when a table grows): a text
    // uses a handful, in runs of a few characters each.
    std::map<std::tuple<bool, bool, bool, int, int, int>, QTextCharFormat> m_formate;
};

void Leser::lesen()
{
    // One edit: the document lays itself out once at the end instead of after every insertion,
    // which over a long paragraph would make reading grow with the square of the length.
    m_cursor.beginEditBlock();
    while (m_pos < m_b.size()) {
        const char c = m_b[m_pos];
        if (c == '{') {
            ++m_pos;
            gruppeAuf();
        } else if (c == '}') {
            ++m_pos;
            if (!gruppeZu()) break;  // the outermost group is closed: the rest is not ours
        } else if (c == '\\') {
            ++m_pos;
            steuerung();
        } else {
            ++m_pos;
            if (c == '\r' || c == '\n') continue;
            if (c == ';' && m_ueberspringen == 0 && m_z.ziel == Ziel::Schriften) schriftFertig();
            else if (c == ';' && m_ueberspringen == 0 && m_z.ziel == Ziel::Farben) farbeFertig();
            else zeichen(windows1252(static_cast<unsigned char>(c)));
        }
    }
    textEinfuegen();
    if (!m_absatzOffen) absatzformatSetzen();  // a closing \par opens no further paragraph
    m_cursor.endEditBlock();
}

void Leser::gruppeAuf()
{
    textEinfuegen();
    m_ueberspringen = 0;
    m_stapel.push_back(m_z);
}

bool Leser::gruppeZu()
{
    textEinfuegen();
    m_ueberspringen = 0;
    if (m_z.ziel == Ziel::Schriften && !m_schriftName.trimmed().isEmpty()) schriftFertig();
    if (m_stapel.empty()) return true;  // a stray closing brace
    m_z = m_stapel.back();
    m_stapel.pop_back();
    return !m_stapel.empty();
}

// Reads what follows a backslash: a control word with an optional number, or a control symbol.
void Leser::steuerung()
{
    if (m_pos >= m_b.size()) return;
    auto istBuchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto istZiffer = [](char c) { return c >= '0' && c <= '9'; };
    if (!istBuchstabe(m_b[m_pos])) {
        steuerzeichen(m_b[m_pos++]);
        return;
    }
    const qsizetype anfang = m_pos;
    while (m_pos < m_b.size() && istBuchstabe(m_b[m_pos])) ++m_pos;
    // A view into the bytes: a control word per few characters of text makes no copies.
    const std::string_view wort(m_b.constData() + anfang, std::size_t(std::min<qsizetype>(m_pos - anfang, 32)));
    bool negativ = false;
    if (m_pos + 1 < m_b.size() && m_b[m_pos] == '-' && istZiffer(m_b[m_pos + 1])) {
        negativ = true;
        ++m_pos;
    }
    bool hatZahl = false;
    long long zahl = 0;
    while (m_pos < m_b.size() && istZiffer(m_b[m_pos])) {
        hatZahl = true;
        if (zahl < 100000000000LL) zahl = zahl * 10 + (m_b[m_pos] - '0');
        ++m_pos;
    }
    if (m_pos < m_b.size() && m_b[m_pos] == ' ') ++m_pos;
    zahl = std::clamp(negativ ? -zahl : zahl, -2147483647LL, 2147483647LL);
    textEinfuegen();
    steuerwort(wort, hatZahl, static_cast<int>(zahl));
}

void Leser::steuerwort(std::string_view wort, bool hatZahl, int zahl)
{
    if (wort == "bin") {  // binary data of the given length follows
        if (hatZahl && zahl > 0) m_pos += std::min<qsizetype>(zahl, m_b.size() - m_pos);
        return;
    }
    if (m_ueberspringen > 0 && wort != "u") {  // a control word stands for one fallback character
        --m_ueberspringen;
        return;
    }
    if (m_z.ziel == Ziel::Ueberspringen) return;
    if (wort == "fonttbl") m_z.ziel = Ziel::Schriften;
    else if (wort == "colortbl") m_z.ziel = Ziel::Farben;
    else if (istVersteckterTeil(wort)) m_z.ziel = Ziel::Ueberspringen;
    else if (wort == "deff" && hatZahl) m_standardSchrift = zahl;
    else if (m_z.ziel == Ziel::Schriften && wort == "f") {
        m_schriftNr = zahl;
        m_schriftName.clear();
    } else if (m_z.ziel == Ziel::Farben) {
        const int wert = std::clamp(zahl, 0, 255);
        if (wort == "red") m_rot = wert;
        else if (wort == "green") m_gruen = wert;
        else if (wort == "blue") m_blau = wert;
        else return;
        m_farbeGesetzt = true;
    } else {
        textwort(wort, hatZahl, zahl);
    }
}

// Control words of the visible text.
void Leser::textwort(std::string_view wort, bool hatZahl, int zahl)
{
    const bool an = !hatZahl || zahl != 0;
    if (wort == "par" || wort == "sect" || wort == "page") absatzEnde();
    else if (wort == "line") zeichen(QChar::LineSeparator);
    else if (wort == "tab") zeichen(QLatin1Char('\t'));
    else if (wort == "cell" || wort == "nestcell") tabellenEintrag();
    else if (wort == "row" || wort == "nestrow") {
        m_zelleOffen = false;
        absatzEnde();
    } else if (wort == "pard") {
        m_z.ausrichtung = Qt::AlignLeft;
        m_z.zusammen = false;
    } else if (wort == "keep") m_z.zusammen = an;
    else if (wort == "ql") m_z.ausrichtung = Qt::AlignLeft;
    else if (wort == "qc") m_z.ausrichtung = Qt::AlignHCenter;
    else if (wort == "qr") m_z.ausrichtung = Qt::AlignRight;
    else if (wort == "qj") m_z.ausrichtung = Qt::AlignJustify;
    else if (wort == "plain") {
        const Zustand leer;
        m_z.fett = m_z.kursiv = m_z.unterstrichen = false;
        m_z.schrift = leer.schrift;
        m_z.groesse = leer.groesse;
        m_z.farbe = leer.farbe;
    } else if (wort == "b") m_z.fett = an;
    else if (wort == "i") m_z.kursiv = an;
    else if (wort == "ulnone") m_z.unterstrichen = false;
    else if (istUnterstreichung(wort)) m_z.unterstrichen = an;
    else if (wort == "f" && hatZahl) m_z.schrift = zahl;
    else if (wort == "fs" && hatZahl && zahl > 0) m_z.groesse = std::min(zahl, 2 * maxSchriftPunkte);
    else if (wort == "cf" && hatZahl) m_z.farbe = std::max(zahl, 0);
    else if (wort == "uc" && hatZahl) m_z.ucSkip = std::clamp(zahl, 0, 16);
    else if (wort == "u" && hatZahl) {
        ausgeben(QChar(static_cast<char16_t>(zahl < 0 ? zahl + 65536 : std::min(zahl, 65535))));
        m_ueberspringen = m_z.ucSkip;
    } else if (wort == "emdash") zeichen(QChar(0x2014));
    else if (wort == "endash") zeichen(QChar(0x2013));
    else if (wort == "bullet") zeichen(QChar(0x2022));
    else if (wort == "lquote") zeichen(QChar(0x2018));
    else if (wort == "rquote") zeichen(QChar(0x2019));
    else if (wort == "ldblquote") zeichen(QChar(0x201C));
    else if (wort == "rdblquote") zeichen(QChar(0x201D));
    else if (wort == "emspace" || wort == "enspace") zeichen(QLatin1Char(' '));
    // every other control word is skipped
}

void Leser::steuerzeichen(char c)
{
    if (c == '\'') {  // \'xx: one byte of the code page
        auto hex = [](char h) {
            if (h >= '0' && h <= '9') return h - '0';
            if (h >= 'a' && h <= 'f') return h - 'a' + 10;
            if (h >= 'A' && h <= 'F') return h - 'A' + 10;
            return -1;
        };
        if (m_pos + 1 < m_b.size() && hex(m_b[m_pos]) >= 0 && hex(m_b[m_pos + 1]) >= 0) {
            const int wert = hex(m_b[m_pos]) * 16 + hex(m_b[m_pos + 1]);
            m_pos += 2;
            zeichen(windows1252(static_cast<unsigned char>(wert)));
        }
        return;
    }
    if (c == '\\' || c == '{' || c == '}') {
        zeichen(QLatin1Char(c));
        return;
    }
    textEinfuegen();
    if (m_ueberspringen > 0) {
        --m_ueberspringen;
        return;
    }
    if (c == '*') m_z.ziel = Ziel::Ueberspringen;  // an optional part this reader does not know
    else if (c == '~') ausgeben(QChar(0x00A0));
    else if (c == '_') ausgeben(QChar(0x2011));
    else if ((c == '\n' || c == '\r') && m_z.ziel == Ziel::Text) absatzEnde();
}

// One character of text; it may be the fallback of a preceding \uN.
void Leser::zeichen(QChar ch)
{
    if (m_ueberspringen > 0) {
        --m_ueberspringen;
        return;
    }
    ausgeben(ch);
}

void Leser::ausgeben(QChar ch)
{
    switch (m_z.ziel) {
    case Ziel::Text:
        // raw control bytes, and characters that would break the document's structure
        if ((ch.unicode() < 0x20 && ch != QLatin1Char('\t')) || ch == QChar::ParagraphSeparator ||
            ch == QChar::ObjectReplacementCharacter)
            return;
        offeneUmbrueche();
        m_puffer += ch;
        break;
    case Ziel::Schriften:
        m_schriftName += ch;
        break;
    case Ziel::Farben:
    case Ziel::Ueberspringen:
        break;
    }
}

// A row becomes one paragraph; its cells are separated by tabs.
void Leser::tabellenEintrag()
{
    if (m_z.ziel != Ziel::Text) return;
    offeneUmbrueche();
    m_zelleOffen = true;
}

// Breaks are made only when content follows, so a closing \par adds no empty paragraph.
void Leser::offeneUmbrueche()
{
    if (m_absatzOffen) {
        textEinfuegen();
        m_cursor.insertBlock(QTextBlockFormat(), format());
        m_absatzOffen = false;
    }
    if (m_zelleOffen) {
        m_puffer += QLatin1Char('\t');
        m_zelleOffen = false;
    }
}

void Leser::absatzEnde()
{
    if (m_z.ziel != Ziel::Text) return;
    m_zelleOffen = false;
    offeneUmbrueche();
    textEinfuegen();
    absatzformatSetzen();
    m_absatzOffen = true;
}

void Leser::absatzformatSetzen()
{
    QTextBlockFormat bf = m_cursor.blockFormat();
    if (bf.alignment() == m_z.ausrichtung && bf.boolProperty(ZusammenhaltenEigenschaft) == m_z.zusammen) return;
    bf.setAlignment(m_z.ausrichtung);
    ZusammenhaltenSetzen(bf, m_z.zusammen);
    m_cursor.setBlockFormat(bf);
}

void Leser::textEinfuegen()
{
    if (m_puffer.isEmpty()) return;
    m_cursor.insertText(m_puffer, format());
    m_puffer.clear();
}

void Leser::schriftFertig()
{
    const QString name = m_schriftName.trimmed();
    if (!name.isEmpty()) m_schriften[m_schriftNr] = name;
    m_schriftName.clear();
    m_formate.clear();
}

void Leser::farbeFertig()
{
    m_farben.push_back(m_farbeGesetzt ? QColor(m_rot, m_gruen, m_blau) : QColor());
    m_formate.clear();
    m_rot = m_gruen = m_blau = 0;
    m_farbeGesetzt = false;
}

const QTextCharFormat& Leser::format()
{
    const auto von = std::make_tuple(m_z.fett, m_z.kursiv, m_z.unterstrichen, m_z.schrift, m_z.groesse, m_z.farbe);
    const auto [it, neu] = m_formate.try_emplace(von);
    QTextCharFormat& f = it->second;
    if (!neu) return f;
    f.setFontWeight(m_z.fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(m_z.kursiv);
    f.setFontUnderline(m_z.unterstrichen);
    f.setFontPointSize(m_z.groesse / 2.0);
    const auto schrift = m_schriften.find(m_z.schrift < 0 ? m_standardSchrift : m_z.schrift);
    if (schrift != m_schriften.end()) f.setFontFamilies(QStringList{schrift->second});
    if (m_z.farbe > 0 && m_z.farbe < static_cast<int>(m_farben.size()) &&
        m_farben[m_z.farbe].isValid())
        f.setForeground(m_farben[m_z.farbe]);
    return f;
}

// Text files: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString klartext(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        text.reserve(bytes.size());
        for (char c : bytes) text += windows1252(static_cast<unsigned char>(c));
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.removeIf([](QChar ch) {
        return (ch.unicode() < 0x20 && ch != QLatin1Char('\t') && ch != QLatin1Char('\n')) ||
               ch == QChar::ObjectReplacementCharacter;
    });
    return text;
}

// Where the rich text begins (after a byte-order mark and blanks), -1 when it is not rich text.
qsizetype rtfAnfang(const QByteArray& bytes)
{
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' ||
                                bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf" ? i : -1;
}

} // namespace

bool isRtf(const QByteArray& bytes)
{
    return rtfAnfang(bytes) >= 0;
}

void readRtf(const QByteArray& bytes, QTextDocument& doc)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    if (const qsizetype anfang = rtfAnfang(bytes); anfang >= 0) {
        Leser leser(bytes, anfang, doc);
        leser.lesen();
    } else {
        doc.setPlainText(klartext(bytes));
    }
    doc.setUndoRedoEnabled(undo);
}

} // namespace platform::rtf
