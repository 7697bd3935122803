// The markup without what its own inline style hides, read as Qt's rich text reads it.
#include "platform/report/Verborgenes.h"

#include "support/Rechenzeit.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace platform::report;

// Each hidden element goes with what it holds, however its style is written; display: none
// elsewhere (as text, in another attribute, in a style sheet) and what quotes and comments hold
// do not count; an element Qt does not end by its own end tag, or that ended another as it
// opened, stays (it prints as before).
TEST(Verborgenes, TakesOutWhatTheMarkupHidesAndNothingElse) {
  const struct {
    const char* name;
    const char* markup;
    const char* ohne; // nullptr: the markup as it stands
  } faelle[] = {
      {"a span", R"(<p>a<span style="display:none">x</span>b</p>)", "<p>ab</p>"},
      {"with what it holds, however written",
       R"(<p>a<DIV Style='color: red;  DISPLAY : NONE ; font-size:9pt'><b>x</b><p>y</p><span>z</span></DIV>b</p>)", "<p>ab</p>"},
      {"unquoted, an entity, upper case", R"(a<span style=display&#x3A;none>x</SPAN>b)", "ab"},
      {"within another of its name", R"(a<span style="display:none">x<span>y</span>z</span>b)", "ab"},
      {"hidden within hidden", R"(a<i style="display:none">x<b style="display:none">y</b>z</i>b)", "ab"},
      {"a quoted > and end tag", R"(a<span title="1>2</span>" style='display:none'>x</span>b)", "ab"},
      {"a list item, a table cell", R"(<ul><li>a</li><li style="display:none">b</li></ul><table><tr><td style="display:none">x</td><td>y</td></tr></table>)",
       "<ul><li>a</li></ul><table><tr><td>y</td></tr></table>"},
      {"elements that hold nothing go alone",
       R"(a<img src="x.png" style="display:none">b<br style="display:none"/>c<span style="display:none"/>d</span>)", "abcd</span>"},
      {"br and img within", R"(a<span style="display:none">x<br/>y<img src=z.png>w</span>b)", "ab"},
      {"comments", R"(a<!-- <span style="display:none"> -->b<span style="display:none">x<!-- </span> -->y</span>c)",
       R"(a<!-- <span style="display:none"> -->bc)"},
      {"display: none elsewhere", R"(<style>.w{display:none}</style><p title="display:none" class="w">display:none</p>)", nullptr},
      {"shown after all", R"(<span style="display:inline">a</span><span style="display:none; display: block">b</span>)", nullptr},
      {"an important none", R"(a<span style="display: none ! important; display: block">x</span>b)", "ab"},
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
// element, which Qt passes over then, takes none of it. Qt's own document tells what it holds: a
// hidden element here is also coloured, and every character Qt builds in another colour from the
// markup is still there once the hidden ones are out ("S1<br><span hidden>V1</br>S2</span> S3"
// printed no S2). Where that element's parent was ended before, the reading takes nothing out from
// there on.
TEST(Verborgenes, EndsAnElementWhereQtEndsItAfterOneThatHoldsNothing) {
  const struct {
    const char* name;
    const char* markup; // % is a hidden element's style
    const char* gedruckt;
  } faelle[] = {
      {"after a br", "S1<br><span %>V1</br>S2</span> S3", "S1\nV1S2 S3"},
      {"after a bold run", "S1<b>x</b><br><span %>V1</br>S2</span> S3", "S1x\nV1S2 S3"},
      {"after a picture", "S1<img src=\"bild.png\"><span %>V1</IMG >S2</span> S3", "S1\uFFFCV1S2 S3"},
      {"after a rule and a blank", "S1<hr> <span %>V1</hr><i>S2</i></span> S3", "S1\n\nV1S2 S3"},
      {"after a comment", "S1<br/><!-- c --><span %>V1</br>S2</span> S3", "S1\nV1S2 S3"},
      {"within a hidden one", "S1<span %>V0<br><span>V1</br>V2</span>S2</span> S3", "S1S2 S3"},
      {"a blank between", "S1<br> <span %>V1</br>V2</span> S3", "S1\nS3"},
      {"an element between", "S1<br><span %>V1<b>V2</b></br>V3</span> S3", "S1\nS3"},
      {"the end tag of another", "S1<br><span %>V1</img>V2</span> S3", "S1\nS3"},
      {"its parent ended before", "<b>a<span %>V0</span></b><i>S1<br></i><span %>V1</br>S2</span><span %>V3</span> S3</i>",
       "aS1\nV1S2V3 S3"},
  };
  const QString farbe = QStringLiteral("#102030");
  const QString stil = QStringLiteral("style=\"display:none; color:%1\"").arg(farbe);
  auto text = [](const QString& markup, const QString& ohneFarbe) {
    QTextDocument doc;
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
    const QString gedruckt = text(ohneVerborgenes(markup), {});
    EXPECT_EQ(gedruckt.toStdString(), QString::fromUtf8(f.gedruckt).toStdString());
    // What Qt shows outside the hidden elements, in its order, is all there.
    const QString sichtbar = text(markup, farbe);
    qsizetype i = 0;
    for (const QChar c : sichtbar)
      i = i < gedruckt.size() ? gedruckt.indexOf(c, i) + 1 : 0;
    EXPECT_TRUE(i > 0 || sichtbar.isEmpty()) << sichtbar.toStdString();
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
    EXPECT_EQ(ohneVerborgenes(markup), f.verborgen ? QStringLiteral("S1 S3") : markup);
  }
}

// Each character is read once, each element opened and ended once: a hundred thousand hidden
// elements nested deep in a hundred thousand others, with end tags of no open element and
// paragraphs between, all ended at last, are taken out within a CPU-time bound (a reading that
// looked for each one's end, or up the open elements for each tag, takes hours).
TEST(Verborgenes, ReadsDeepNestingInLinearTime) {
  constexpr int n = 100000;
  const QString vorne = QStringLiteral("<div>") + QStringLiteral("<b>").repeated(n);
  const QString markup = vorne + QStringLiteral("<span style=\"display:none\">x</i>").repeated(n) + QStringLiteral("<p>y</p>").repeated(n) +
                         QStringLiteral("</span>").repeated(n);
  const testsupport::Rechenzeit uhr(std::chrono::milliseconds(3000));
  const QString ohne = ohneVerborgenes(markup);
  EXPECT_TRUE(uhr.innerhalb());
  EXPECT_EQ(ohne, vorne);
}
