// The markup without what its own inline style hides, read as Qt's rich text reads it.
#include "platform/report/Verborgenes.h"

#include "support/Rechenzeit.h"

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
