// The markup without what its own inline style hides, read as Qt's rich text reads it.
#include "platform/report/Verborgenes.h"

#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Layout.h"

#include "support/Rechenzeit.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <random>
#include <set>

using namespace platform::report;

// Each hidden element that holds text alone (comments and line breaks within it) is emptied of it,
// however its style is written; display: none elsewhere (as text, in another attribute, in a
// style sheet) and what quotes and comments hold do not count; an element that holds others, ends
// with a line break, is not ended by its own end tag or ended another as it opened stays (the
// setting takes out what Qt's document holds of it).
TEST(Verborgenes, TakesOutWhatTheMarkupHidesAndNothingElse) {
  const struct {
    const char* name;
    const char* markup;
    const char* ohne; // nullptr: the markup as it stands
  } faelle[] = {
      {"a span", R"(<p>a<span style="display:none">x</span>b</p>)", R"(<p>a<span style="display:none"></span>b</p>)"},
      {"with what it holds, however written",
       R"(<p>a<DIV Style='color: red;  DISPLAY : NONE ; font-size:9pt'><b>x</b><p>y</p><span>z</span></DIV>b</p>)",
       nullptr},
      {"unquoted, an entity, upper case", R"(a<span style=display&#x3A;none>x</SPAN>b)", R"(a<span style=display&#x3A;none></SPAN>b)"},
      {"within another of its name", R"(a<span style="display:none">x<span>y</span>z</span>b)", nullptr},
      {"hidden within hidden", R"(a<i style="display:none">x<b style="display:none">y</b>z</i>b)",
       R"(a<i style="display:none">x<b style="display:none"></b>z</i>b)"},
      {"a quoted > and end tag", R"(a<span title="1>2</span>" style='display:none'>x</span>b)",
       R"(a<span title="1>2</span>" style='display:none'></span>b)"},
      {"a list item, a table cell", R"(<ul><li>a</li><li style="display:none">b</li></ul><table><tr><td style="display:none">x</td><td>y</td></tr></table>)",
       R"(<ul><li>a</li><li style="display:none"></li></ul><table><tr><td style="display:none"></td><td>y</td></tr></table>)"},
      {"elements that hold nothing stay (the setting takes them out)",
       R"(a<img src="x.png" style="display:none">b<br style="display:none"/>c<span style="display:none"/>d</span>)", nullptr},
      {"br and img within", R"(a<span style="display:none">x<br/>y<img src=z.png>w</span>b)", nullptr},
      {"line breaks within", R"(a<span style="display:none">x<br/>y</span>b<span style="display:none">x<br> </span>)",
       R"(a<span style="display:none"></span>b<span style="display:none">x<br> </span>)"},
      {"comments", R"(a<!-- <span style="display:none"> -->b<span style="display:none">x<!-- </span> -->y</span>c)",
       R"(a<!-- <span style="display:none"> -->b<span style="display:none"></span>c)"},
      {"display: none elsewhere", R"(<style>.w{display:none}</style><p title="display:none" class="w">display:none</p>)", nullptr},
      {"shown after all", R"(<span style="display:inline">a</span><span style="display:none; display: block">b</span>)", nullptr},
      {"an important none", R"(a<span style="display: none ! important; display: block">x</span>b)",
       R"(a<span style="display: none ! important; display: block"></span>b)"},
      {"a none in quotes or a comment", R"(<span style="font-family:'a;display:none'">a</span><span style="/*display:none*/">b</span>)", nullptr},
      {"no end tag", R"(a<span style="display:none">x)", nullptr},
      {"ended by another's end tag", R"(<b>a<span style="display:none">x</b>y</span>)", nullptr},
      {"ended by a paragraph", R"(<p style="display:none">a<p>b</p>c</p>)", nullptr},
      {"ended a paragraph as it opened", R"(<p>a<p style="display:none">b</p>c)", nullptr},
      {"one Qt hides anyway", R"(<style style="display:none">p { color: red }</style>)", nullptr},
  };
  for (const auto& f : faelle) {
    const QString markup = QString::fromUtf8(f.markup);
    EXPECT_EQ(ohneVerborgenes(markup).toStdString(), f.ohne ? std::string(f.ohne) : markup.toStdString()) << f.name;
  }
}

// An end tag named as an element that holds nothing (br, img, hr, meta) just before ends what Qt
// opened in that one's parent since: the text after it shows, and the end tag of the hidden
// element, which Qt passes over then, takes none of it ("S1<br><span hidden>V1</br>S2</span> S3"
// printed no S2); what the hidden one holds up to there prints not (V1 printed). Qt's own document
// tells what it holds: a hidden element here is also coloured, and every character Qt builds in
// another colour from the markup is still there once the hidden ones are out.
TEST(Verborgenes, EndsAnElementWhereQtEndsItAfterOneThatHoldsNothing) {
  const struct {
    const char* name;
    const char* markup; // % is a hidden element's style
    const char* gedruckt;
  } faelle[] = {
      {"after a br", "S1<br><span %>V1</br>S2</span> S3", "S1\nS2 S3"},
      {"after a bold run", "S1<b>x</b><br><span %>V1</br>S2</span> S3", "S1x\nS2 S3"},
      {"after a picture", "S1<img src=\"bild.png\"><span %>V1</IMG >S2</span> S3", "S1\uFFFCS2 S3"},
      {"after a rule and a blank", "S1<hr> <span %>V1</hr><i>S2</i></span> S3", "S1\n\nS2 S3"},
      {"after a comment", "S1<br/><!-- c --><span %>V1</br>S2</span> S3", "S1\nS2 S3"},
      {"within a hidden one", "S1<span %>V0<br><span>V1</br>V2</span>S2</span> S3", "S1S2 S3"},
      {"a blank between", "S1<br> <span %>V1</br>V2</span> S3", "S1\n S3"},
      {"an element between", "S1<br><span %>V1<b>V2</b></br>V3</span> S3", "S1\n S3"},
      {"the end tag of another", "S1<br><span %>V1</img>V2</span> S3", "S1\n S3"},
      {"its parent ended before", "<b>a<span %>V0</span></b><i>S1<br></i><span %>V1</br>S2</span><span %>V3</span> S3</i>",
       "aS1\nS2 S3"},
  };
  const QString farbe = QStringLiteral("#102030");
  const QString stil = QStringLiteral("style=\"display:none; color:%1\"").arg(farbe);
  auto text = [](const QString& markup, const QString& ohneFarbe) {
    QTextDocument doc;
    if (ohneFarbe.isEmpty())
      htmlOhneVerborgenes(doc, ohneVerborgenes(markup)); // as the program sends it and the setting builds it
    else
      doc.setHtml(markup);
    QString gelesen;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (ohneFarbe.isEmpty() || it.fragment().charFormat().foreground().color() != QColor(ohneFarbe))
          gelesen += it.fragment().text();
      gelesen += u'\n';
    }
    return gelesen.chopped(1).replace(QChar::LineSeparator, u'\n');
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const QString markup = QString::fromUtf8(f.markup).replace(u'%', stil);
    const QString gedruckt = text(markup, {});
    EXPECT_EQ(gedruckt.toStdString(), QString::fromUtf8(f.gedruckt).toStdString());
    // What Qt shows outside the hidden elements, in its order, is all there.
    const QString sichtbar = text(markup, farbe);
    qsizetype i = 0;
    for (const QChar c : sichtbar)
      i = i < gedruckt.size() ? gedruckt.indexOf(c, i) + 1 : 0;
    EXPECT_TRUE(i > 0 || sichtbar.isEmpty()) << sichtbar.toStdString();
  }
}

// What Qt builds of a hidden element that holds others is taken out of its document whole: its
// paragraphs, list items (no bullet left), tables (no empty grid left) and rules; the paragraphs
// around keep their looks.
TEST(Verborgenes, TakesOutTheParagraphsListItemsAndTablesOfAHiddenOne) {
  QTextDocument doc;
  htmlOhneVerborgenes(doc, QStringLiteral("<p align=right>A</p><div style=\"display:none\"><table border=1><tr><td>x</td></tr></table>"
                                          "<ul><li>y</li></ul><p>z</p></div><p>B</p><hr style=\"display:none\"><p>C</p>"));
  QStringList bloecke;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    bloecke << b.text();
  EXPECT_EQ(bloecke.join(u'|').toStdString(), "A|B|C");
  EXPECT_TRUE(doc.rootFrame()->childFrames().isEmpty());
  EXPECT_TRUE(doc.begin().blockFormat().alignment() & Qt::AlignRight);
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    EXPECT_EQ(b.textList(), nullptr) << b.text().toStdString();
    const QTextLength rule = b.blockFormat().lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    EXPECT_TRUE(!b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) || rule.rawValue() == 0) << b.text().toStdString();
  }
}

// A style says display: none only where CSS reads that declaration: not within a url(…) or another
// function, a string (a quote after a backslash within it does not end it) or what the character
// references Qt knows make of the value; a reference this reading does not know leaves the element
// as it is.
TEST(Verborgenes, ReadsTheStyleAsCssDoes) {
  const struct {
    const char* name;
    const char* stil;
    bool verborgen;
  } faelle[] = {
      {"in a url", "background: url(a;display:none;b)", false},
      {"in a function", "width: calc(1px;display:none;2px)", false},
      {"in a string with an escaped quote", R"(font-family: 'a\';display:none;')", false},
      {"between quotes as references", "font-family: &QUOT;a;display:none;&QUOT;", false},
      {"an escaped semicolon", R"(font-family: a\;display:none)", false},
      {"after a url", "background: url(a.png); display: none", true},
      {"after a string with an escaped quote", R"(font-family: 'a\'b'; display: none)", true},
      {"after a quote as a reference it knows", "font-family: &quot;a;b&quot;; display: none", true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const QString markup = QStringLiteral("S1<span style=\"%1\">S2</span> S3").arg(QString::fromUtf8(f.stil));
    EXPECT_EQ(ohneVerborgenes(markup), f.verborgen ? QString(markup).replace(QStringLiteral("S2"), QString()) : markup);
  }
}

// Quotes written as references in a style attribute read as Qt reads them: in a double-quoted or
// bare value Qt makes quotes of them, so a CSS string holds what they enclose; a single-quoted
// value keeps them as written, and an "&" outside strings makes Qt refuse the whole style (each
// style attribute for itself). Each case against what Qt shows of the same markup, its
// declaration a colour instead: the element hides where Qt takes that colour.
TEST(Verborgenes, ReadsQuotesWrittenAsReferencesAsQtDoes) {
  const struct {
    const char* attribute; // % is the declaration
    bool verborgen;
  } faelle[] = {
      {"style='font-family:&quot;a;%;&quot;'", false},
      {"style=\"font-family:&quot;a;%;&quot;\"", false},
      {"style='font-family:&#34;a;%;&#34;'", false},
      {"style=\"font-family:&#34;a;%;&#34;\"", false},
      {"style='font-family:&#x22;a;%;&#x22;'", false},
      {"style=\"font-family:&#x22;a;%;&#x22;\"", false},
      {"style='font-family:&quot;a&quot;; %'", false},
      {"style=\"font-family:&quot;a&quot;; %\"", true},
      {"style='font-family:&#34;a&#34;; %'", false},
      {"style=\"font-family:&#34;a&#34;; %\"", true},
      {"style='font-family:&#x22;a&#x22;; %'", false},
      {"style=\"font-family:&#x22;a&#x22;; %\"", true},
      {"style=font-family:&quot;a;%;&quot;", false},
      {"style=font-family:&quot;a&quot;;%", true},
      {"style='font-family:\"a&quot;b\"; %'", true},
      {"style='%; font-family:a\\&b'", true},
      {"style=\"%; x:&amp;\"", false},
      {"style='%' style='x:&quot;'", true},
  };
  for (const auto& f : faelle) {
    const QString attribut = QString::fromUtf8(f.attribute);
    SCOPED_TRACE(attribut.toStdString());
    const auto markup = [&](const char* deklaration) {
      return QStringLiteral("S1<span %1>S2</span> S3").arg(QString(attribut).replace(u'%', QLatin1String(deklaration)));
    };
    QTextDocument qt;
    qt.setHtml(markup("color:#fe0102"));
    bool gefaerbt = false;
    for (QTextBlock b = qt.begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        gefaerbt = gefaerbt || (it.fragment().text().contains(QStringLiteral("S2")) &&
                                it.fragment().charFormat().foreground().color() == QColor(0xfe, 0x01, 0x02));
    EXPECT_EQ(gefaerbt, f.verborgen) << "Qt's reading";
    const QString gedruckt = markup("display:none");
    EXPECT_EQ(ohneVerborgenes(gedruckt), f.verborgen ? QString(gedruckt).replace(QStringLiteral("S2"), QString()) : gedruckt);
    QTextDocument druck;
    htmlOhneVerborgenes(druck, gedruckt);
    EXPECT_EQ(druck.toPlainText().toStdString(), f.verborgen ? "S1 S3" : "S1S2 S3");
  }
}

// Each character is read once, each element opened and ended once: a hundred thousand hidden
// elements nested deep in a hundred thousand others, with end tags of no open element and
// paragraphs between, all ended at last, are read within a CPU-time bound, and the hidden text
// after them taken out (a reading that looked for each one's end, or up the open elements for each
// tag, takes hours).
TEST(Verborgenes, ReadsDeepNestingInLinearTime) {
  constexpr int n = 100000;
  const QString vorne = QStringLiteral("<div>") + QStringLiteral("<b>").repeated(n);
  const QString markup = vorne + QStringLiteral("<span style=\"display:none\">x</i>").repeated(n) + QStringLiteral("<p>y</p>").repeated(n) +
                         QStringLiteral("</span>").repeated(n) + QStringLiteral("<span style=\"display:none\">z</span>");
  const testsupport::Rechenzeit uhr(std::chrono::seconds(10)); // some 0.3 s
  const QString ohne = ohneVerborgenes(markup);
  EXPECT_TRUE(uhr.innerhalb());
  EXPECT_EQ(ohne, QString(markup).remove(u'z'));
}

namespace {

// Random markups of a part, each twice: as printed, where hidden elements say display: none in
// one of many spellings, and as Qt is to show them, where the same elements say color: #fe0102
// instead, so that what Qt's document holds of them is marked. Between: words (each once, with
// blanks around), elements of every kind Qt knows, opened and ended or not, stray end tags,
// elements that hold nothing, title, script and head, comments and quotes holding tags and ">",
// entities, tables.
class Markupzufall {
public:
  explicit Markupzufall(unsigned saat) : zufall(saat) {}

  std::pair<QString, QString> markup() {
    gedruckt.clear();
    gezeigt.clear();
    offen.clear();
    const int stuecke = 10 + int(zahl(40));
    for (int i = 0; i < stuecke; ++i)
      stueck();
    return {gedruckt, gezeigt};
  }

private:
  size_t zahl(size_t bis) { return std::uniform_int_distribution<size_t>(0, bis - 1)(zufall); }
  template <size_t N>
  const char* eins(const char* const (&liste)[N]) { return liste[zahl(N)]; }
  void beide(const QString& text) { gedruckt += text, gezeigt += text; }

  void stueck() {
    static const char* const elemente[] = {"span", "b", "i", "div", "p", "li", "ul", "ol", "table", "tr", "td", "th", "h1",
                                           "blockquote", "center", "font", "small", "title", "script", "head", "dl", "dd", "dt",
                                           "tbody", "caption", "u", "SPAN", "P", "pre", "qt"};
    static const char* const leere[] = {"<br>", "<br/>", "<img src=\"x.png\">", "<hr>", "<hr/>", "<meta>", "<img src=x.png/>"};
    static const char* const streuner[] = {"</br>", "</img>", "</hr>", "</meta>", "</p>", "</span>", "</div>", "</td>", "</tr>",
                                           "</table>", "</li>", "</b>", "</title>", "</head>", "</BR >", "</script>", "</ul>"};
    static const char* const beiwerk[] = {"<!-- w -->", "<!-- <span style=\"display:none\"> -->", "&amp;", "&nbsp;", "&#65;",
                                          "&lt;", "&foo;", "\n", "  ", "<!x>", "<style>p { margin: 1px }</style>",
                                          "<span title=\"a>b\">", "<b class='x\"y'>", "<i title=\"</span>\">",
                                          "<span style=\"font-family:'a;display:none'\">", "<span style=\"/*display:none*/\">",
                                          "<span style=\"display:none; display: inline\">", "<p title=\"display:none\">"};
    switch (zahl(10)) {
    case 0:
    case 1:
    case 2:
      beide(QStringLiteral(" w%1 ").arg(++woerter));
      break;
    case 3:
    case 4: { // an element, hidden or not
      const QString name = QString::fromLatin1(eins(elemente));
      if (zahl(2) == 0) {
        const auto [p, v] = verborgen();
        gedruckt += QStringLiteral("<%1 %2>").arg(name, p);
        gezeigt += QStringLiteral("<%1 %2>").arg(name, v);
      } else {
        beide(QStringLiteral("<%1>").arg(name));
      }
      offen.push_back(name);
      break;
    }
    case 5: // an end tag of one open
      if (!offen.empty()) {
        const size_t i = offen.size() - 1 - zahl(qMin<size_t>(offen.size(), 3));
        beide(QStringLiteral("</%1>").arg(offen[i]));
        offen.erase(offen.begin() + qsizetype(i));
      }
      break;
    case 6:
      if (zahl(3) == 0) {
        const auto [p, v] = verborgen();
        const QString leer = QString::fromLatin1(eins(leere)).replace(u'>', QChar(1));
        gedruckt += QString(leer).replace(QChar(1), QStringLiteral(" %1>").arg(p)).replace(QStringLiteral("/ "), QStringLiteral(" "));
        gezeigt += QString(leer).replace(QChar(1), QStringLiteral(" %1>").arg(v)).replace(QStringLiteral("/ "), QStringLiteral(" "));
      } else {
        beide(QString::fromLatin1(eins(leere)));
      }
      break;
    case 7:
      beide(QString::fromLatin1(eins(streuner)));
      break;
    default:
      beide(QString::fromLatin1(eins(beiwerk)));
    }
  }

  // A style attribute that hides, as printed and as shown.
  std::pair<QString, QString> verborgen() {
    static const char* const formen[] = {"style=\"%1:%2\"", "style='%1 : %2'", "style=%1:%2", "STYLE=\"font-size:9pt; %1:%2\"",
                                         "style=\"%1:%2 !important\"", "style=\"/* c */%1:%2\"", "style=\"%1&#x3A;%2\"",
                                         "style=\"font-weight: bold;%1 :%2;\"", "title=\"x>y\" style=\"%1:%2\"", "Style='%1:%2'"};
    const QString form = QString::fromLatin1(eins(formen));
    const bool gross = zahl(3) == 0;
    return {form.arg(gross ? "DISPLAY" : "display", gross ? "None" : "none"), form.arg("color", "#fe0102")};
  }

  std::mt19937 zufall;
  QString gedruckt, gezeigt;
  std::vector<QString> offen;
  int woerter = 0;
};

const QRegularExpression wortMuster(QStringLiteral("w\\d+"));

// The words of a document, as Qt shows them: those in the marking colour, and the others.
std::pair<std::set<QString>, std::set<QString>> woerterVon(const QTextDocument& doc) {
  std::set<QString> markiert, sonst;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const bool farbig = it.fragment().charFormat().foreground().color() == QColor(0xfe, 0x01, 0x02);
      for (auto w = wortMuster.globalMatch(it.fragment().text()); w.hasNext();)
        (farbig ? markiert : sonst).insert(w.next().captured());
    }
  return {markiert, sonst};
}

} // namespace

// What prints of a part (the program empties the hidden elements it is sure of, the setting takes
// out of Qt's document what the rest hold) against what Qt shows of its markup, the hidden elements
// coloured instead: over thousands of random markups, no word Qt shows outside a hidden element is
// lost, and none it shows within one prints.
TEST(Verborgenes, PrintKeepsWhatQtShowsAndNoneOfWhatItHides) {
  // Another seed for a run of one's own: TALV_SAAT.
  const unsigned saat = qEnvironmentVariableIsSet("TALV_SAAT") ? qEnvironmentVariable("TALV_SAAT").toUInt() : 76;
  constexpr int markups = 3000;
  std::cout << "Saat " << saat << ", " << markups << " Markups" << std::endl;
  Markupzufall zufall(saat);
  Berichtsdaten daten;
  daten.datensaetze = {{}};
  int mitVerborgenem = 0;
  for (int i = 0; i < markups; ++i) {
    const auto [gedruckt, gezeigt] = zufall.markup();
    QTextDocument qt;
    qt.setHtml(teilAlsDokument({}, gezeigt));
    const auto [verborgen, sichtbar] = woerterVon(qt);
    mitVerborgenem += !verborgen.empty();
    Layout layout;
    layout.datensatz = gedruckt;
    const Fuellung fuellung = berichtFuellen(layout, daten, {});
    QString teil;
    for (const Fuellstueck& s : fuellung.teile.at(1).stuecke)
      teil += s.text;
    QTextDocument druck;
    htmlOhneVerborgenes(druck, ganzGelesen(teilAlsDokument({}, teil)));
    const auto [markiert, woerter] = woerterVon(druck);
    std::vector<QString> verloren, verraten;
    std::set_difference(sichtbar.begin(), sichtbar.end(), woerter.begin(), woerter.end(), std::back_inserter(verloren));
    std::set_intersection(verborgen.begin(), verborgen.end(), woerter.begin(), woerter.end(), std::back_inserter(verraten));
    if (!verloren.empty() || !verraten.empty()) {
      ADD_FAILURE() << "Saat " << saat << ", Markup " << i << ": " << gedruckt.toStdString() << "\nverloren: "
                    << QStringList(verloren.begin(), verloren.end()).join(u' ').toStdString()
                    << "\ngedruckt, obwohl verborgen: " << QStringList(verraten.begin(), verraten.end()).join(u' ').toStdString();
      break;
    }
  }
  // The markups hide words often enough to tell.
  EXPECT_GT(mitVerborgenem, markups / 3);
}
