#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Bildpuffer.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzprogramm.h"
#include "platform/report/Seitensatz.h"

#include "platform/report/AuftragVon.h"
#include "platform/report/ListenAnbieter.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtMath>
#include <atomic>
#include <cctype>
#include <chrono>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform::report;

namespace {

// A layout with a record block and a footer; parts of it replaced per test.
QByteArray layoutText(const QString& satz = "<p>{{Text}}</p>", const QString& kopf = "<p>Kopf {{Firma}}</p>") {
  return QStringLiteral("<html><head><meta name=\"raender\" content=\"10 10 10 10\"></head>"
                        "<body style=\"font-family: Arial; font-size: 10pt\">\n%1\n<!--Datensatz-->\n%2\n<!--/Datensatz-->\n"
                        "<p>Schluss</p>\n<!--Fuss--><p>Seite {{Seite}} von {{Seiten}}</p><!--/Fuss-->\n</body></html>\n")
      .arg(kopf, satz)
      .toUtf8();
}

// A picture of one colour, saved as PNG.
void bildSchreiben(const std::filesystem::path& pfad, QSize groesse, QColor farbe) {
  QImage b(groesse, QImage::Format_RGB32);
  b.fill(farbe);
  EXPECT_TRUE(b.save(QString::fromStdString(pfad.string())));
}

Layout layoutAus(const QByteArray& text) {
  QString fehler;
  auto layout = layoutAusText(text, "Test.tlay", fehler);
  EXPECT_TRUE(layout) << fehler.toStdString();
  return layout.value_or(Layout{});
}

// The document's PDF as pdftotext reads it with these options.
QString pdfGelesen(const Berichtsdokument& dok, const testsupport::TempDir& ordner, const QStringList& optionen) {
  const QString pdf = QString::fromStdString((ordner / "bericht.pdf").string());
  QString fehler;
  EXPECT_TRUE(dok.alsPdfSpeichern(pdf, fehler)) << fehler.toStdString();
  QProcess p;
  p.start("pdftotext", optionen + QStringList{pdf, "-"});
  p.waitForFinished(testsupport::Werkzeugfrist);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of the document's PDF.
QStringList seitentexte(const Berichtsdokument& dok, const testsupport::TempDir& ordner) {
  QStringList seiten = pdfGelesen(dok, ordner, {"-layout"}).split(u'\f');
  if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
    seiten.removeLast();
  return seiten;
}

// vorsilbe1, vorsilbe2 … vorsilbe<n>.
QStringList nummeriert(const QString& vorsilbe, int n) {
  QStringList woerter;
  for (int i = 1; i <= n; ++i)
    woerter << vorsilbe + QString::number(i);
  return woerter;
}

// A print that wants only the PDF: the setting program draws every page into it.
Satzwunsch nurPdf() {
  Satzwunsch w;
  w.bildbreite = 0;
  return w;
}

Wertliste satzMitText(const QString& text) { return {{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", text}, {"TextRTF", ""}}; }

} // namespace

TEST(Berichtsdaten, PullsRecordsUntilTheEndRecordAndTheDesignRunDeliversNone) {
  ListenAnbieter anbieter;
  anbieter.variablen = {{"Kun_Nachname", "Muster"}, {"Anw_Firma_1", "Glasbau"}};
  anbieter.saetze = {satzMitText("eins"), satzMitText("zwei")};
  const Berichtsdaten daten = datenAbholen(anbieter);
  ASSERT_EQ(daten.datensaetze.size(), 2u);
  EXPECT_EQ(wertVon(daten.datensaetze[1], "Text"), "zwei");
  EXPECT_EQ(wertVon(daten.variablen, "Anw_Firma_1"), "Glasbau");
  EXPECT_EQ(anbieter.variablenAnfragen, 1);
  EXPECT_EQ(anbieter.zaehler, 0);
  EXPECT_FALSE(daten.abgeschnitten);

  const Berichtsdaten entwurf = entwurfsdatenAbholen(anbieter);
  EXPECT_TRUE(entwurf.datensaetze.empty());
  EXPECT_EQ(entwurf.feldnamen, anbieter.feldnamen);
  EXPECT_EQ(entwurf.variablen.size(), 2u);
  EXPECT_EQ(anbieter.zaehler, 0);
}

TEST(Berichtsdaten, AProviderWithoutEndIsCutAtTheLimit) {
  ListenAnbieter anbieter;
  anbieter.saetze.assign(5000, satzMitText("x"));
  const Berichtsdaten daten = datenAbholen(anbieter);
  EXPECT_EQ(int(daten.datensaetze.size()), maxDatensaetze);
  EXPECT_TRUE(daten.abgeschnitten);
}

TEST(Layout, BadFilesAreRefusedNamingFileAndLine) {
  const QByteArray gross(maxLayoutBytes + 1, 'a');
  const struct {
    const char* name;
    QByteArray text;
    const char* erwartet;
  } faelle[] = {
      {"empty", "  \n", "leer"},
      {"binary", QByteArray("<p>\0\x01\xff</p>", 10), "keine Textdatei"},
      {"too large", gross, "256 KB"},
      {"unclosed section", layoutText("<p>\n{{#Text}}{{Text}}</p>"), "Zeile 5: Der Abschnitt {{#Text}}"},
      {"close without open", layoutText("{{/Text}}"), "schließt keinen"},
      {"unclosed record block", "<p>a</p>\n<!--Datensatz-->\n<p>{{Text}}</p>", "Zeile 2: Der Block <!--Datensatz-->"},
      {"no record block", "<p>nur Kopf</p>\n<p>{{Text}}</p>\n", "Datensatzblock"},
      {"bad margins", layoutText().replace("10 10 10 10", "10 10"), "Ränder"},
  };
  for (const auto& f : faelle) {
    QString fehler;
    EXPECT_FALSE(layoutAusText(f.text, "/x/Layouts/Kaputt.tlay", fehler)) << f.name;
    EXPECT_TRUE(fehler.contains("„Kaputt.tlay“")) << f.name << ": " << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.erwartet))) << f.name << ": " << fehler.toStdString();
  }
}

// Layouts past the bounds of what fills and prints within a second: deep nesting (which before
// overflowed the stack: 40,000 sections in the filling, thousands of tables in Qt's layout), many
// tables, style blocks and lines, long lines, a long style sheet or footer. Each is refused naming
// file and line; the record block's first line is line 4.
TEST(Layout, LayoutsPastTheBoundsAreRefusedNamingFileAndLine) {
  auto mal = [](const QString& teil, int n) { return teil.repeated(n); };
  const struct {
    const char* name;
    QByteArray text;
    const char* erwartet;
  } faelle[] = {
      {"65 nested sections", layoutText(mal("{{#Text}}\n", 65) + mal("{{/Text}}", 65)), "Zeile 68: Die Abschnitte sind tiefer als 64"},
      {"40000 nested sections", layoutText(mal("{{#Text}}\n", 40000) + mal("{{/Text}}", 40000)), "größer als 256 KB"},
      {"65 nested blocks", layoutText(mal("<div>\n", 65) + mal("</div>", 65)), "Zeile 68: Tabellen, Listen, Blöcke und Auszeichnungen sind tiefer als 64"},
      {"3000 nested tables", layoutText(mal("<table><tr><td>\n", 3000) + mal("</td></tr></table>\n", 3000)), "Zeile 16: Tabellen sind tiefer als 12"},
      {"tables nested past the bound inside closed blocks",
       layoutText(mal("<table><tr><td><div></div>\n", maxTabellenTiefe + 1)), "Zeile 16: Tabellen sind tiefer als 12"},
      {"too many tables", layoutText(mal("<table><tr><td>x</td></tr></table>\n", maxTabellen + 1)), "Zeile 204: Das Layout hat mehr als 200 Tabellen"},
      {"too many style blocks", layoutText(mal("<style>p {}</style>\n", maxStilbloecke + 1)), "Zeile 12: Das Layout hat mehr als 8 <style>"},
      {"long line", layoutText(QString(maxZeilenlaenge + 1, u'a')), "Zeile 4: Die Zeile ist länger als"},
      {"too many lines", layoutText(mal("\n", maxLayoutZeilen)), "mehr als 10000 Zeilen"},
      {"long style sheet", layoutText().replace("<head>", "<head><style>p {\n" + mal("margin: 0;\n", 3300).toUtf8() + "}</style>"), "Zeile 1: Die Stilangaben"},
      // The footer is laid out on every page (one of 64 cells took 8 s for 3,000 pages).
      {"long footer", layoutText().replace("<!--Fuss-->", "<!--Fuss-->" + mal("<p>Fußzeile</p>\n", 70).toUtf8()),
       "Der Fuß <!--Fuss--> ist länger als 1024"},
      // Values Qt lays out at their size (a colspan of 99,999 took 30 s and 1.1 GB, a margin of
      // 1e7 px over a minute), wherever they are written.
      {"a wide colspan", layoutText("<table><tr><td colspan=\"99999\">x</td></tr></table>"), "Zeile 4: colspan=\"99999\" ist größer als 100"},
      {"a wide cellpadding", layoutText("<table cellpadding='99999'><tr><td>x</td></tr></table>"), "Zeile 4: cellpadding=\"99999\" ist größer als 50 px"},
      {"a tall image", layoutText("<img src=\"a.png\" height=500mm>"), "Zeile 4: height=\"500mm\" ist größer als 297 mm"},
      {"a long margin", layoutText("<p style=\"color: #100000; margin-top: 1e7px\">x</p>"), "Zeile 4: „margin-top: 1e7px“ ist größer als 297 mm"},
      {"a large font in the style sheet", layoutText().replace("<head>", "<head><style>\np { font-size: 73pt }</style>"),
       "Zeile 2: „font-size: 73pt“ ist größer als 72 pt"},
      {"a tall line in a style block", layoutText("<style>p {}\n\n p { line-height: 1000% }</style>"), "Zeile 6: „line-height: 1000%“ ist größer als 400 %"},
      // Inline markup nested deep (30,000 of bold, italic and underline took 39 s, 40,000 spans 21 s).
      {"30000 nested b i u", layoutText(mal(mal("<b><i><u>", 1000) + "\n", 10)), "Zeile 4: Tabellen, Listen, Blöcke und Auszeichnungen sind tiefer als 64"},
      {"40000 nested spans", layoutText(mal(mal("<span>", 2000) + "\n", 20)), "Zeile 4: Tabellen, Listen, Blöcke und Auszeichnungen sind tiefer als 64"},
      // Tables by their rows and columns (117 tables of 50 rows took 15 s, 16 nests of 12 tables 7.7 s).
      {"117 tables of 100 cells", layoutText(mal("<table>" + mal("<tr><td>x</td><td>y</td></tr>", 50) + "</table>\n", 117)),
       "Zeile 54: Das Layout hat mehr als 5000 Tabellenzellen"},
      {"one row's colspans make the grid", layoutText("<table><tr><td colspan=\"100\">x</td></tr>\n" + mal("<tr><td>x</td></tr>\n", 100) + "</table>"),
       "Zeile 105: Das Layout hat mehr als 5000 Tabellenzellen"},
      {"16 nests of 12 tables", layoutText(mal(mal("<table><tr><td>", 12) + "x" + mal("</td></tr></table>", 12) + "\n", 16)),
       "Zeile 5: Das Layout hat mehr als 5000 Tabellenzellen"},
      {"too many style rules", layoutText().replace("<head>", "<head><style>\n.a { margin: 0 }\n" + mal(".b p, .c span { color: red }\n", 8).toUtf8() + "</style>"),
       "Zeile 8: Die Stilangaben haben mehr als 12 Regeln"},
      // List items (one list of 29,000 took minutes, of 4,000 a second).
      {"4000 list items", layoutText("<ul>" + mal(mal("<li>x", 100) + "\n", 40) + "</ul>"), "Zeile 14: Das Layout hat mehr als 1000 Listeneinträge"},
      {"a footer of many cells", layoutText().replace("<!--Fuss-->", "<!--Fuss--><table>" + mal("<tr><td>x</td></tr>", 17).toUtf8() + "</table>"),
       "Zeile 7: Der Fuß hat mehr als 12 Tabellenzellen"},
  };
  for (const auto& f : faelle) {
    QString fehler;
    const testsupport::Rechenzeit uhr(std::chrono::milliseconds(200));
    EXPECT_FALSE(layoutAusText(f.text, "/x/Layouts/Kaputt.tlay", fehler)) << f.name;
    EXPECT_TRUE(uhr.innerhalb(std::chrono::milliseconds(200))) << f.name;
    EXPECT_TRUE(fehler.contains("„Kaputt.tlay“")) << f.name << ": " << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.erwartet))) << f.name << ": " << fehler.toStdString();
  }
}

// At the bounds a layout is taken, filled and printed whole, without a warning: sections and blocks 64 deep with tables 12 deep among them; a file of the largest size whose
// every line opens a placeholder that is never closed (the search for their ends was quadratic:
// 64 KB took 6 s); files full of what each other bound allows: table cells flat and nested, the
// longest list, inline markup 64 deep; and the longest margins, the largest font and the largest footer in a
// document as long as it may be, under the most style rules. Each prints whole, without a warning.
// Each case is a test of its own, so that a run split into parts (the sanitized one) spreads them.
namespace {
struct Grenzfall {
  const char* name;
  QByteArray text;
};

std::vector<Grenzfall> grenzfaelle() {
  auto mal = [](const QString& teil, int n) { return teil.repeated(n); };
  // The largest file of lines of teil (with the record block's template around it).
  auto voll = [&](const QString& teil) { return layoutText("<p>{{Text}}</p>", mal(teil + "\n", (maxLayoutBytes - 400) / (teil.size() + 1))); };
  const int bloecke = maxTiefe - maxTabellenTiefe;
  const QByteArray tief = layoutText(mal("{{#Text}}<div>\n", bloecke) + mal("{{#Text}}<table><tr><td>\n", maxTabellenTiefe) + "{{Text}}" +
                                    mal("</td></tr></table>{{/Text}}", maxTabellenTiefe) + mal("</div>{{/Text}}", bloecke));
  const QString zeile = "<p>" + mal("{{ ", 16) + "offen</p>";
  const QString geschachtelt = mal("<table><tr><td>", maxTabellenTiefe) + "x" + mal("</td></tr></table>", maxTabellenTiefe);
  const QByteArray zellen = layoutText("<p>{{Text}}</p>", geschachtelt + "\n<table>\n" + mal("<tr><td>x</td></tr>\n", 800) + "</table>");
  // A footer of the most cells and characters, in a font small enough to leave the page its text.
  const QString fussZellen = "<table style=\"font-size: 6pt\">" + mal("<tr>" + mal("<td>{{Seite}}</td>", 4) + "</tr>", maxFussZellen / 4) + "</table>";
  const QString fuss = fussZellen + "<p style=\"font-size: 4pt\">" + mal("Seite {{Seite}} von {{Seiten}} ", 40).left(maxFussZeichen - fussZellen.size() - 40) + "</p>";
  QString regeln;
  for (int i = 0; i < maxStilregeln; ++i)
    regeln += QStringLiteral(".k%1 p span { color: red }\n").arg(i);
  const QByteArray flach = layoutText("<p>{{Text}}</p>", "<table>\n" + mal("<tr><td>x</td><td>y</td></tr>\n", maxTabellenzellen / 2 - 1) + "</table>");
  return {
      {"nested 64 deep", tief},
      {"open placeholders", voll(zeile)},
      {"nested tables and cells", zellen},
      {"flat cells", flach},
      {"longest list", layoutText("<p>{{Text}}</p>", "<ul>" + mal(mal("<li><b><i>x", 100) + "\n", maxListeneintraege / 100) + "</ul>")},
      {"inline markup 64 deep", voll(mal("<b><span>", maxTiefe / 2) + "x" + mal("</span></b>", maxTiefe / 2))},
      // Lengths and fonts at their bounds as long as a document may be (some 1,000 pages), with the footer on each.
      {"longest margins", layoutText("<p>{{Text}}</p>", mal("<p style=\"margin-top: 1122px; margin-bottom: 1122px\">x</p>\n", 250))},
      {"largest font", layoutText("<p>{{Text}}</p>", mal("<p style=\"font-size: 72pt; line-height: 400%\">W W<br/>W</p>\n", 600))},
      // The footer is laid out and printed on every page: the largest one on as many pages as that work allows.
      {"largest footer", layoutText("<p>{{Text}}</p>", mal("<p style=\"font-size: 72pt; line-height: 400%\">W W<br/>W</p>\n", 150))
                             .replace("<p>Seite {{Seite}} von {{Seiten}}</p>", fuss.toUtf8())
                             .replace("<head>", "<head><style>" + regeln.toUtf8() + "</style>")},
  };
}
} // namespace

class LayoutAnDenGrenzen : public ::testing::TestWithParam<size_t> {};

TEST_P(LayoutAnDenGrenzen, FillsAndPrintsWholeWithoutAWarning) {
  const Grenzfall f = grenzfaelle().at(GetParam());
  // The slowest (the flat cells, the largest footer) take 0.8 s on a quiet machine; ten times that
  // guards against a hang. Whether the document's budget holds them on a slower computer is a
  // matter of speed (bench/angebotsdruck_bench measures the budget beside the processor time):
  // here the setting program has ten times its budget, so that no load ends it.
  constexpr std::chrono::seconds zehnfach(8);
  Berichtsdaten daten;
  daten.variablen = {{"Firma", "Glasbau"}};
  daten.datensaetze = {satzMitText("eins"), satzMitText("zwei")};
  ASSERT_LE(f.text.size(), maxLayoutBytes) << f.name;
  const testsupport::Rechenzeit uhr(zehnfach);
  const Layout layout = layoutAus(f.text);
  EXPECT_EQ(layoutPruefen(QString::fromUtf8(f.text), {"Text", "Firma"}), QStringList()) << f.name;
  Satzwunsch wunsch = nurPdf();
  wunsch.grenzen = satzbudget(berichtFuellen(layout, daten, {}), budgetGrund * 10);
  wunsch.grenzen->jeSeite *= 10;
  Berichtsdokument dok(layout, daten, {}, wunsch);
  EXPECT_TRUE(dok.abbruch().isEmpty()) << f.name << ": " << dok.abbruch().toStdString();
  EXPECT_TRUE(uhr.innerhalb(zehnfach)) << f.name;
  EXPECT_LT(dok.satzRechenzeit(), zehnfach * testsupport::Grenzfaktor) << f.name;
  EXPECT_TRUE(dok.warnungen().isEmpty()) << f.name << ": " << dok.warnungen().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layout, LayoutAnDenGrenzen, ::testing::Range(size_t(0), grenzfaelle().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = grenzfaelle().at(info.param).name;
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// What Qt's parser closes on its own does not nest: markup left open in a cell ends with the cell,
// in a paragraph or list item with the next one, so a sloppy layout is taken however long it is.
TEST(Layout, MarkupLeftOpenInCellsParagraphsAndItemsDoesNotNest) {
  auto mal = [](const QString& teil, int n) { return teil.repeated(n); };
  const QByteArray text = layoutText("<p>{{Text}}</p>", "<table><tr>" + mal("<td><b><span>x\n", 100) + "</table>\n" + mal("<p><i><u>y\n", 100) +
                                                            "<ul>" + mal("<li><b>z\n", 100) + "</ul>\n<dl>" + mal("<dt><i>a<dd><b>b\n", 100) + "</dl>");
  QString fehler;
  EXPECT_TRUE(layoutAusText(text, "Test.tlay", fehler)) << fehler.toStdString();
  EXPECT_EQ(layoutPruefen(QString::fromUtf8(text), {"Text"}), QStringList());
}

TEST(Layout, TheCheckNamesUnknownNamesAndOpenSectionsByLine) {
  const QString text = "<p>{{Kun_Name}}</p>\n<!--Datensatz-->\n{{#Text}}{{Txt}}\n<!--/Datensatz-->\n{{Seite}}";
  const QStringList hinweise = layoutPruefen(text, {"Kun_Name", "Text"});
  EXPECT_EQ(hinweise, QStringList({"Zeile 3: Unbekannter Name „Txt“.", "Zeile 3: Der Abschnitt {{#Text}} wird nicht geschlossen."}));
  EXPECT_TRUE(layoutPruefen(QString::fromUtf8(layoutText()), {"Text", "Firma"}).isEmpty());
}

TEST(Berichtsdokument, ValuesPrintLiterallyAndSectionsFollowTheValues) {
  testsupport::TempDir ordner;
  Berichtsdaten daten;
  daten.variablen = {{"Firma", "Glas & <Bau> {{Seite}} {{#Text}}"}};
  daten.datensaetze = {satzMitText("Zeile1\nZeile2 <b>nicht fett</b>"), satzMitText("")};
  daten.datensaetze[1].back().second = "{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0 Pos.   1       100,00 \\u8364?\\par}";
  const Layout layout = layoutAus(layoutText("{{#Text}}<p>T: {{Text}}</p>{{/Text}}{{^Text}}<p>Leer</p>{{/Text}}{{TextRTF:rtf}}"));
  Berichtsdokument dok(layout, daten);
  const QStringList seiten = seitentexte(dok, ordner);
  ASSERT_EQ(seiten.size(), 1);
  const QString& s = seiten[0];
  EXPECT_TRUE(s.contains("Kopf Glas & <Bau> {{Seite}} {{#Text}}")) << s.toStdString();
  EXPECT_TRUE(s.contains("T: Zeile1")) << s.toStdString();
  EXPECT_TRUE(s.contains("Zeile2 <b>nicht fett</b>")) << s.toStdString();
  EXPECT_TRUE(s.contains("Leer"));
  EXPECT_TRUE(s.contains(QRegularExpression("Pos\\. {3,}1 {3,}100,00 €"))) << "rich text keeps its blanks: " << s.toStdString();
  EXPECT_TRUE(s.contains("Seite 1 von 1"));
}

TEST(Berichtsdokument, ARecordThatFitsMovesWholeToTheNextPageAndATallOneIsCut) {
  testsupport::TempDir ordner;
  auto zeilen = [](const QString& kennung, int n) {
    QStringList z;
    for (int i = 1; i <= n; ++i)
      z << QStringLiteral("%1-%2").arg(kennung).arg(i);
    return z.join('\n');
  };
  Berichtsdaten daten;
  // A page holds about 60 lines: the first record fills most of page 1, the second fits on a
  // page but not on the rest of page 1, the third is taller than a page.
  daten.datensaetze = {satzMitText(zeilen("A", 45)), satzMitText(zeilen("B", 30)), satzMitText(zeilen("C", 100))};
  Berichtsdokument dok(layoutAus(layoutText()), daten);
  const QStringList seiten = seitentexte(dok, ordner);
  ASSERT_EQ(seiten.size(), dok.seitenzahl());
  ASSERT_GE(seiten.size(), 3);
  EXPECT_TRUE(seiten[0].contains("A-45"));
  EXPECT_FALSE(seiten[0].contains("B-1")) << "the second record is not split";
  EXPECT_TRUE(seiten[1].contains("B-1") && seiten[1].contains("B-30"));
  // The tall record starts right below and goes on over the next page, no line lost or doubled.
  EXPECT_TRUE(seiten[1].contains("C-1\n"));
  EXPECT_FALSE(seiten[1].contains("C-100"));
  EXPECT_TRUE(seiten.last().contains("C-100"));
  for (int i = 1; i <= 100; ++i)
    EXPECT_EQ(seiten.join('\n').count(QRegularExpression(QStringLiteral("\\bC-%1\\b").arg(i))), 1) << i;
  for (int i = 0; i < seiten.size(); ++i)
    EXPECT_TRUE(seiten[i].contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size()))) << i;
}

// A part taller than the rest of the page breaks above the first line that would cross the page's
// end, however little it crosses: no line stays to be cut at the bottom margin. The head's height
// moves the record's lines a unit at a time through more than a line's height (15 units), and in
// every case each word lies inside the text area of its page, as the word boxes of the PDF show.
TEST(Berichtsdokument, ALineCrossingThePageEndByAnyAmountMovesToTheNextPage) {
  testsupport::TempDir ordner;
  Berichtsdaten daten;
  daten.datensaetze = {satzMitText(nummeriert("Zeile", 80).join('\n'))};
  // No footer: the text area of an A4 page ends at its bottom margin, 287 mm down.
  const double endePt = 287.0 / 25.4 * 72.0;
  static const QRegularExpression wort(R"re(<word xMin="[^"]*" yMin="[^"]*" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
  for (int kopf = 0; kopf <= 16; ++kopf) {
    const QByteArray text = QStringLiteral("<html><head><meta name=\"raender\" content=\"10 10 10 10\"></head>"
                                           "<body style=\"font-family: Arial; font-size: 10pt\">\n"
                                           "<p>Kopf</p><p style=\"margin-top: %1px\">Kopf</p>\n<!--Datensatz-->\n<p>{{Text}}</p>\n"
                                           "<!--/Datensatz-->\n</body></html>\n")
                                .arg(12 + kopf) // paragraphs stand 12 px apart anyway
                                .toUtf8();
    Berichtsdokument dok(layoutAus(text), daten);
    ASSERT_EQ(dok.seitenzahl(), 2) << kopf;
    const QString boxen = pdfGelesen(dok, ordner, {"-bbox"});
    int woerter = 0;
    for (const auto& m : wort.globalMatch(boxen)) {
      ++woerter;
      EXPECT_LE(m.captured(1).toDouble(), endePt + 0.5) << "head " << kopf << ": " << m.captured(2).toStdString();
    }
    EXPECT_EQ(woerter, 82) << kopf; // every line once, and the head
  }
}

TEST(Berichtsdokument, PicturesLoadWithoutCaseAndMissingOnesAreLeftOutWithAWarning) {
  testsupport::TempDir ordner;
  QImage bild(80, 60, QImage::Format_RGB32);
  bild.fill(Qt::red);
  std::filesystem::create_directories(ordner / "Temp");
  ASSERT_TRUE(bild.save(QString::fromStdString((ordner / "Temp/tempVorne.bmp").string())));
  testsupport::writeFile(ordner / "Temp/kaputt.bmp", "kein Bild");
  QImage hoch(100, 2000, QImage::Format_RGB32);
  hoch.fill(Qt::blue);
  ASSERT_TRUE(hoch.save(QString::fromStdString((ordner / "Temp/hoch.png").string())));
  QImage riesig(30000, 1, QImage::Format_RGB32);
  riesig.fill(Qt::white);
  ASSERT_TRUE(riesig.save(QString::fromStdString((ordner / "Temp/riesig.png").string())));
  Berichtsdaten daten;
  daten.datensaetze = {{{"Bilddatei", "temp\\TEMPVORNE.bmp"}}, {{"Bilddatei", "temp\\fehlt.bmp"}}, {{"Bilddatei", "Temp/kaputt.bmp"}}, {{"Bilddatei", "temp/riesig.png"}}, {{"Bilddatei", "temp/hoch.png"}}};
  Berichtsdokument dok(layoutAus(layoutText("<p>{{Bilddatei:bild 50}}</p>")), daten, QString::fromStdString(ordner.str()));
  const QStringList w = dok.warnungen();
  ASSERT_EQ(w.size(), 3) << w.join('\n').toStdString();
  EXPECT_TRUE(w[0].contains("fehlt.bmp") && w[0].contains("fehlt"));
  EXPECT_TRUE(w[1].contains("kaputt.bmp"));
  EXPECT_TRUE(w[2].contains("riesig.png") && w[2].contains("zu groß"));
  // A picture taller than a page is shrunk to fit one: on page 2, above the footer.
  ASSERT_EQ(dok.seitenzahl(), 2);
  QImage seite2(420, 594, QImage::Format_RGB32);
  seite2.fill(Qt::white);
  QPainter p2(&seite2);
  dok.seiteZeichnen(p2, 1, seite2.size());
  p2.end();
  int untersteBlaue = -1;
  for (int y = 0; y < seite2.height(); ++y)
    for (int x = 0; x < seite2.width(); ++x)
      if (seite2.pixel(x, y) == qRgb(0, 0, 255))
        untersteBlaue = y;
  EXPECT_GT(untersteBlaue, 300);
  EXPECT_LT(untersteBlaue, 594 - 40);

  // The found picture is drawn: red lands on the page.
  QImage seite(420, 594, QImage::Format_RGB32);
  seite.fill(Qt::white);
  QPainter p(&seite);
  dok.seiteZeichnen(p, 0, seite.size());
  p.end();
  int rot = 0;
  for (int y = 0; y < seite.height(); ++y)
    for (int x = 0; x < seite.width(); ++x)
      rot += seite.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_GT(rot, 50);
}

// Long values break into pages in one pass over the value, with no copies of the rest and no
// undo history: 256 KB of plain text took 97 s, an RTF value of 256 KB 876 MB (now about 0.5 s).
TEST(Berichtsdokument, LongValuesBreakIntoPagesInLinearTimeAndBoundedMemory) {
  QString text;
  for (int i = 0; text.size() < 160 * 1024; ++i)
    text += QStringLiteral("Zeile %1 der Positionsbeschreibung mit etwas Text.\n").arg(i);
  QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0 ";
  while (rtf.size() < 160 * 1024)
    rtf += "Pos.   1       Fenster 1000 x 1200      100,00 \\par ";
  rtf += "}";
  Berichtsdaten daten;
  daten.datensaetze = {satzMitText(text), satzMitText("")};
  daten.datensaetze[1].back().second = QString::fromLatin1(rtf);
  rusage vorher{};
  getrusage(RUSAGE_SELF, &vorher);
  const testsupport::Rechenzeit uhr(std::chrono::seconds(5));
  Berichtsdokument dok(layoutAus(layoutText("<p>{{Text}}</p>{{TextRTF:rtf}}")), daten, {}, nurPdf());
  EXPECT_TRUE(uhr.innerhalb(std::chrono::seconds(5)));
  EXPECT_LT(dok.satzRechenzeit(), std::chrono::seconds(5) * testsupport::Grenzfaktor);
  rusage nachher{};
  getrusage(RUSAGE_SELF, &nachher);
  EXPECT_GT(dok.seitenzahl(), 100);
  EXPECT_LT(nachher.ru_maxrss - vorher.ru_maxrss, 300 * 1024 * testsupport::Grenzfaktor) << "kB";
  EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
}

// A rich-text value in a font many pages tall (\\fs99999 and 29 KB hung the fill for minutes) is
// read at the largest size a page holds; one that would still fill thousands of pages is left
// out with a warning naming it.
TEST(Berichtsdokument, ARichTextValueCostsNoMoreThanAPageHoldsAndAnEndlessOneIsLeftOut) {
  auto rtfMit = [](const char* kopf, int bytes) {
    QByteArray rtf = kopf;
    while (rtf.size() < bytes)
      rtf += "Fenster 1000 x 1200 Glas ";
    return QString::fromLatin1(rtf + "}");
  };
  const Layout layout = layoutAus(layoutText("{{TextRTF:rtf}}"));
  Berichtsdaten riesig, endlos;
  riesig.datensaetze = {satzMitText("")};
  riesig.datensaetze[0].back().second = rtfMit("{\\rtf1\\fs99999 ", 29 * 1024);
  endlos.datensaetze = {satzMitText("")};
  endlos.datensaetze[0].back().second = rtfMit("{\\rtf1\\fs144 ", 1024 * 1024);
  const testsupport::Rechenzeit uhr(std::chrono::seconds(3));
  Berichtsdokument dok(layout, riesig, {}, nurPdf());
  EXPECT_GT(dok.seitenzahl(), 100);
  EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
  Berichtsdokument ohne(layout, endlos, {}, nurPdf());
  EXPECT_TRUE(uhr.innerhalb()); // 0.06 s measured, 0.1 s beside other work
  EXPECT_LT(dok.satzRechenzeit() + ohne.satzRechenzeit(), std::chrono::seconds(5) * testsupport::Grenzfaktor);
  EXPECT_EQ(ohne.seitenzahl(), 1);
  ASSERT_EQ(ohne.warnungen().size(), 1);
  EXPECT_TRUE(ohne.warnungen()[0].startsWith("Der Text „TextRTF“ wird weggelassen: Das Dokument würde mehr als")) << ohne.warnungen()[0].toStdString();
}

// A part that would fill more than Qt's layout holds (it runs away past 2^23 units: 30,000 lines
// of 72 pt four times spaced hung the fill; 90 KB of 72 pt in a column made narrow took 4.7 s for
// 7,700 pages) is left out with a warning naming it; the rest prints.
TEST(Berichtsdokument, APartTallerThanALayoutHoldsIsLeftOutWithAWarning) {
  QString woerter;
  for (int i = 0; woerter.size() < 90000; ++i)
    woerter += i % 3 ? "Fenster " : "Wintergarten ";
  const struct {
    const char* name;
    QString satz, text;
  } faelle[] = {
      {"lines spaced wide", "<p style=\"font-size: 72pt; line-height: 400%\">{{Text}}</p>", QStringLiteral("W\n").repeated(30000)},
      {"a narrow column", "<table><tr><td width=\"1\" style=\"font-size: 72pt\">{{Text}}</td><td>rechts</td></tr></table>", woerter},
  };
  for (const auto& f : faelle) {
    Berichtsdaten daten;
    daten.datensaetze = {satzMitText(f.text), satzMitText("zwei")};
    const testsupport::Rechenzeit uhr(std::chrono::seconds(3));
    Berichtsdokument dok(layoutAus(layoutText(f.satz)), daten, {}, nurPdf());
    EXPECT_TRUE(uhr.innerhalb()) << f.name; // 0.05 s measured, 0.2 s beside other work
    EXPECT_LT(dok.satzRechenzeit(), std::chrono::seconds(2) * testsupport::Grenzfaktor) << f.name;
    EXPECT_EQ(dok.seitenzahl(), 1) << f.name;
    ASSERT_EQ(dok.warnungen().size(), 1) << f.name;
    EXPECT_TRUE(dok.warnungen()[0].startsWith("Der Datensatz 1 wird weggelassen: Das Dokument würde mehr als")) << dok.warnungen()[0].toStdString();
  }
}

// The parts together fill no more than a document may (some thousand pages, each laid out with its
// footer): a record that would go beyond is left out with a warning naming it, and so is the next.
TEST(Berichtsdokument, RecordsBeyondTheLengthOfADocumentAreLeftOutWithAWarning) {
  const Layout layout = layoutAus(layoutText("<p style=\"font-size: 72pt; line-height: 400%\">{{Text}}</p>"));
  Berichtsdaten daten;
  daten.datensaetze.assign(3, satzMitText(QStringLiteral("W\n").repeated(1300)));
  Berichtsdokument dok(layout, daten);
  EXPECT_GT(dok.seitenzahl(), 500);
  EXPECT_LT(dok.seitenzahl(), 1000);
  ASSERT_EQ(dok.warnungen().size(), 2) << dok.warnungen().join('\n').toStdString();
  EXPECT_TRUE(dok.warnungen()[0].startsWith("Der Datensatz 2 wird weggelassen")) << dok.warnungen()[0].toStdString();
  EXPECT_TRUE(dok.warnungen()[1].startsWith("Der Datensatz 3 wird weggelassen")) << dok.warnungen()[1].toStdString();
}

// A record taller than a page inside a table cell goes on over the next pages, every word once
// (it was drawn on one page and clipped: 26 of 6,900 words); where a line is taller than a page
// what fits is printed and the warning names the record (a picture taller than the page makes the
// line).
TEST(Berichtsdokument, ATallRecordInATableCellBreaksAcrossPages) {
  testsupport::TempDir ordner;
  const QStringList woerter = nummeriert("W", 2500);
  Berichtsdaten daten;
  daten.datensaetze = {satzMitText(woerter.join(' ')), satzMitText("X")};
  daten.datensaetze[1].front().second = "Riese";
  const Layout layout = layoutAus(layoutText(
      "<table border=\"1\"><tr><td>{{#Bezeichnung}}{{Text}}<img src=\"hoch.png\" width=\"20\" height=\"1100\"/>{{/Bezeichnung}}"
      "{{^Bezeichnung}}{{Text}}{{/Bezeichnung}}</td><td>Rechts</td></tr></table>"));
  Berichtsdokument dok(layout, daten);
  const QStringList seiten = seitentexte(dok, ordner);
  ASSERT_GE(seiten.size(), 4);
  const QString alles = seiten.join('\n');
  int fehlend = 0;
  for (const QString& w : woerter)
    fehlend += alles.count(QRegularExpression("\\b" + w + "\\b")) != 1;
  EXPECT_EQ(fehlend, 0);
  EXPECT_TRUE(seiten[1].contains("W") && !seiten[1].contains("W1 ")) << "the cell goes on on page 2";
  // The picture is only a tall box: no file of that name is in the program's picture folders,
  // which the report says apart.
  EXPECT_TRUE(dok.warnungen().contains("Der Datensatz 2 („Riese“) hat eine Zeile, die höher als eine Seite ist; "
                                       "es wird gedruckt, was auf die Seite passt."))
      << dok.warnungen().join('\n').toStdString();
}

// Pictures are decoded at the size they print at (five of 5,500 x 5,500 pixels took 605 MB), and
// the document's pictures together stay within 256 MB: the picture that no longer fits is named.
TEST(Berichtsdokument, PicturesAreKeptAtTheirPrintedSizeWithinTheDocumentsMemory) {
  testsupport::TempDir ordner;
  auto bildDatei = [&](const QString& name, int seite, const char* format) {
    QImage bild(seite, seite, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    const QString pfad = QString::fromStdString((ordner / name.toStdString()).string());
    EXPECT_TRUE(bild.save(pfad, format));
    return pfad;
  };
  const QString riesig = bildDatei("riesig.jpg", 5500, "JPG");
  const QString gross = bildDatei("gross.png", 2200, "PNG");
  Berichtsdaten grosse, viele;
  for (int i = 1; i <= 14; ++i) {
    const QString kopie = QString::fromStdString((ordner / QStringLiteral("bild%1.png").arg(i).toStdString()).string());
    ASSERT_TRUE(QFile::copy(gross, kopie));
    viele.datensaetze.push_back({{"Bilddatei", QFileInfo(kopie).fileName()}});
    if (i <= 5) {
      ASSERT_TRUE(QFile::copy(riesig, kopie + ".jpg"));
      grosse.datensaetze.push_back({{"Bilddatei", QFileInfo(kopie).fileName() + ".jpg"}});
    }
  }
  const Layout layout = layoutAus(layoutText("<p>{{Bilddatei:bild 165}}</p>"));
  Berichtsdokument dok(layout, grosse, QString::fromStdString(ordner.str()));
  EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
  const qint64 gedruckt = qCeil(165 / 25.4 * 300); // pixels across at 300 dpi
  EXPECT_GT(dok.bilderSpeicher(), 5 * 4 * (gedruckt - 2) * (gedruckt - 2));
  EXPECT_LE(dok.bilderSpeicher(), 5 * 4 * gedruckt * gedruckt);

  // 2,200 pixels print at 190 mm as they are (never enlarged): 19.4 MB each, 13 of them fit.
  Berichtsdokument vieleDok(layoutAus(layoutText("<p>{{Bilddatei:bild 190}}</p>")), viele, QString::fromStdString(ordner.str()));
  EXPECT_EQ(vieleDok.bilderSpeicher(), 13 * 4 * 2200 * 2200);
  EXPECT_EQ(vieleDok.warnungen().join("\n").toStdString(), QStringList({"Das Bild „bild14.png“ wird weggelassen: Die Bilder des Dokuments brauchen mehr "
                                               "als 256 MB Speicher. Bitte kleinere Bilder verwenden."}).join("\n").toStdString());
}

// A valid picture of 10,000 x 10,000 pixels (the most a picture may have), named by a value or by
// the layout's markup, prints where its reader shrinks it while decoding (JPEG) and is otherwise
// named too large: Qt refuses to decode a picture whose pixels at 32 bits pass its allocation
// limit (a PNG of grey), and one that would take the pictures' memory alone is not decoded (a
// PBM, whose reader never shrinks). Before, the PNG was "kein lesbares Bild" and the PBM took the
// document's pictures for too many. A file that is no picture still says so.
TEST(Berichtsdokument, AValidPictureTooLargeToDecodeIsNamedTooLarge) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Graphics");
  std::filesystem::create_directories(ordner / "Bilder");
  auto schreiben = [&](const char* name, QImage::Format format) {
    QImage bild(10000, 10000, format);
    bild.fill(format == QImage::Format_Mono ? 1 : 90);
    for (const char* ordnerName : {"Graphics", "Bilder"})
      EXPECT_TRUE(bild.save(QString::fromStdString((ordner / ordnerName / name).string())));
  };
  schreiben("grau.png", QImage::Format_Grayscale8);
  schreiben("foto.jpg", QImage::Format_Grayscale8);
  schreiben("schwarzweiss.pbm", QImage::Format_Mono);
  testsupport::writeFile(ordner / "Bilder/kaputt.png", "\x89PNG kein Bild");
  Berichtsdaten daten;
  for (const char* name : {"grau.png", "foto.jpg", "schwarzweiss.pbm", "kaputt.png"})
    daten.datensaetze.push_back({{"Bilddatei", QStringLiteral("Bilder/%1").arg(name)}});
  const Layout layout = layoutAus(layoutText("<p>{{Bilddatei:bild 50}}</p>", "<p><img src=\"Graphics/grau.png\"/><img src=\"Graphics/foto.jpg\"/></p>"));
  const Berichtsdokument dok(layout, daten, QString::fromStdString(ordner.str()), nurPdf());
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  EXPECT_EQ(dok.warnungen().join('\n').toStdString(), QStringList({"Das Bild „Graphics/grau.png“ ist zu groß und wird weggelassen.",
                                                                     "Das Bild „Bilder/grau.png“ ist zu groß und wird weggelassen.",
                                                                     "Das Bild „Bilder/schwarzweiss.pbm“ ist zu groß und wird weggelassen.",
                                                                     "Die Datei „Bilder/kaputt.png“ ist kein lesbares Bild und wird weggelassen."})
                                                            .join('\n')
                                                            .toStdString());
  EXPECT_TRUE(dok.pdf().startsWith("%PDF"));
}

// The picture files that would take the document's files past 128 MB are named as such (they are
// not read, nor sent to the setting program); the rest of the document prints with its pictures.
TEST(Berichtsdokument, PictureFilesPastTheDocumentsBoundAreNamed) {
  testsupport::TempDir ordner;
  // Small pictures padded to 45 MB a file (a PNG ends with its last chunk): three pass 128 MB.
  QImage klein(200, 100, QImage::Format_RGB32);
  klein.fill(Qt::darkGreen);
  Berichtsdaten daten;
  for (int i = 1; i <= 3; ++i) {
    const auto pfad = ordner / ("gepolstert" + std::to_string(i) + ".png");
    ASSERT_TRUE(klein.save(QString::fromStdString(pfad.string())));
    std::ofstream(pfad, std::ios::app | std::ios::binary) << std::string(size_t(45) << 20, '\0');
    daten.datensaetze.push_back({{"Bilddatei", QString::fromStdString(pfad.filename().string())}});
  }
  const Berichtsdokument dok(layoutAus(layoutText("<p>{{Bilddatei:bild 50}}</p>")), daten, QString::fromStdString(ordner.str()));
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  EXPECT_EQ(dok.warnungen().join('\n').toStdString(), "Das Bild „gepolstert3.png“ wird weggelassen: Die Bilddateien des Dokuments "
                                                      "sind zusammen größer als 128 MB. Bitte kleinere Bilder verwenden.");
  EXPECT_EQ(dok.bilderSpeicher(), 2 * 4 * 200 * 100) << "the two that fit print";
  EXPECT_TRUE(dok.pdf().startsWith("%PDF"));
}

// Each print fills a new document and reads its pictures anew: the memory a document's pictures
// took is kept when it ends, and the next document's are read into it (the same pages, not fresh
// memory the system clears again for every print). Memory another still holds (a copy, a request
// being sent) is not kept, a small picture does not take a large picture's, and what is kept stays
// within its bound.
TEST(Berichtsdokument, TheNextDocumentsPicturesAreReadIntoTheMemoryOfOneThatEnded) {
  testsupport::TempDir ordner;
  bildSchreiben(ordner / "gross.bmp", {300, 200}, Qt::darkGreen); // some 240 KB
  bildSchreiben(ordner / "klein.bmp", {30, 20}, Qt::red);
  const QByteArray gross = QByteArray::fromStdString(testsupport::readFile(ordner / "gross.bmp"));
  const Layout layout = layoutAus(layoutText("<p>{{Bilddatei:bild 50}}</p>"));
  auto daten = [](const char* bild) {
    Berichtsdaten d;
    d.datensaetze.push_back({{"Bilddatei", bild}});
    return d;
  };
  auto fuellen = [&](const char* bild) { return berichtFuellen(layout, daten(bild), QString::fromStdString(ordner.str())).bilddateien; };
  auto bytes = [](const Bilddateien& d) { return d.werte.isEmpty() ? QByteArray() : d.werte.cbegin()->bytes; };

  Bilddateien erste = fuellen("gross.bmp");
  const char* speicher = bytes(erste).constData();
  bildpufferBehalten(std::move(erste));
  Bilddateien zweite = fuellen("gross.bmp");
  EXPECT_EQ(bytes(zweite).constData(), speicher);
  EXPECT_EQ(bytes(zweite), gross);

  const Bilddateien kopie = zweite;
  bildpufferBehalten(std::move(zweite));
  Bilddateien dritte = fuellen("gross.bmp");
  EXPECT_NE(bytes(dritte).constData(), speicher) << "a copy holds it still";
  EXPECT_EQ(bytes(kopie), gross);
  speicher = bytes(dritte).constData();
  bildpufferBehalten(std::move(dritte));
  EXPECT_NE(bytes(fuellen("klein.bmp")).constData(), speicher);
  {
    const Berichtsdokument dok(layout, daten("gross.bmp"), QString::fromStdString(ordner.str()));
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  }
  EXPECT_EQ(bildpufferNehmen(gross.size() + 1).constData(), speicher) << "the document read into it and left it when it ended";

  const qsizetype drittel = maxBildpufferBytes / 3 + 1; // three pass the bound
  Bilddateien viele;
  for (const char* name : {"1", "2", "3"})
    viele.werte.insert(name, {Bilddatei::Stand::Gelesen, {}, name, QByteArray(drittel, Qt::Uninitialized)});
  bildpufferBehalten(std::move(viele));
  int behalten = 0;
  for (int i = 0; i < 3; ++i)
    behalten += !bildpufferNehmen(drittel).isNull();
  EXPECT_EQ(behalten, 2);
}

// A pipe, device, socket or folder under a layout's or a picture value's name is refused at once,
// saying what it is and naming it: before, a pipe kept the program in open() for good,
// /dev/zero's size read 0, a socket was "a device that is not there" and a folder named with a
// trailing slash was the layout „“.
TEST(Berichtsdokument, PipesAndDevicesAsLayoutOrPictureAreRefusedAtOnce) {
  testsupport::TempDir ordner;
  testsupport::Fifo pipe("Pipe.tlay");
  std::filesystem::create_symlink("/dev/zero", ordner / "Null.tlay");
  testsupport::socketDatei(ordner / "Socket.tlay");
  std::filesystem::create_directory(ordner / "Ordner.tlay");
  const QString ordnerName = QString::fromStdString((ordner / "Ordner.tlay").string()) + "/";
  const struct {
    QString name, genannt, art;
  } faelle[] = {{QString::fromStdString(pipe.path().string()), "Pipe.tlay", "Sie ist eine benannte Pipe (FIFO)"},
                {QString::fromStdString((ordner / "Null.tlay").string()), "Null.tlay", "Sie ist eine Gerätedatei"},
                {QString::fromStdString((ordner / "Socket.tlay").string()), "Socket.tlay", "Sie ist ein Socket"},
                {ordnerName, ordnerName, "Sie ist ein Ordner"}};
  for (const auto& [name, genannt, art] : faelle) {
    QString fehler;
    bool gelesen = true;
    QStringList warnungen;
    EXPECT_TRUE(testsupport::endetRechtzeitig(
        [&] {
          gelesen = layoutLesen(name, fehler).has_value();
          Berichtsdaten daten;
          daten.datensaetze = {{{"Bilddatei", name}}};
          warnungen = Berichtsdokument(layoutAus(layoutText("<p>{{Bilddatei:bild 50}}</p>")), daten).warnungen();
        },
        {pipe.path()}));
    EXPECT_FALSE(gelesen);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Das Layout „%1“ kann nicht gelesen werden: %2").arg(genannt, art)))
        << fehler.toStdString();
    ASSERT_EQ(warnungen.size(), 1);
    EXPECT_TRUE(warnungen[0].contains(art)) << warnungen[0].toStdString();
  }
}

// The layout's own markup shows pictures of the program's picture folders, at their size, and
// nothing else: before, any file the program could read was loaded (a picture from anywhere
// printed into the offer, /dev/zero as a style sheet or background read until memory ran out, a
// pipe blocked for good). Each other reference is left out with one warning.
TEST(Berichtsdokument, TheLayoutsMarkupShowsOnlyPicturesOfTheProgramsFolders) {
  testsupport::TempDir programm, draussen;
  std::filesystem::create_directories(programm / "Pic");
  std::filesystem::create_directories(programm / "Layouts");
  auto bild = [](const std::filesystem::path& pfad, QColor farbe) { bildSchreiben(pfad, QSize(80, 60), farbe); };
  bild(programm / "Pic/Logo.png", Qt::red);
  bild(draussen / "fremd.png", Qt::blue);
  std::filesystem::create_symlink(draussen / "fremd.png", programm / "Pic/link.png");
  const std::filesystem::path pipe = programm / "Pic/pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const QString fremd = QString::fromStdString((draussen / "fremd.png").string());
  const QStringList verweise = {fremd, "Pic/link.png", "../Pic/Logo.png", "Pic/fehlt.png", "Pic/pipe.png", "/dev/zero"};
  QString kopf = "<p><img src=\"pic/logo.png\"/></p>";
  for (const QString& v : verweise)
    kopf += QStringLiteral("<p><img src=\"%1\"/></p>").arg(v);
  kopf += "<link rel=\"stylesheet\" href=\"/dev/zero\"/><table background=\"/dev/zero\"><tr><td>x</td></tr></table>";
  QString fehler;
  auto layout = layoutAusText(layoutText("<p>{{Text}}</p>", kopf), QString::fromStdString((programm / "Layouts/Fremd.tlay").string()), fehler);
  ASSERT_TRUE(layout) << fehler.toStdString();

  std::unique_ptr<Berichtsdokument> dok;
  QImage seite(794, 1123, QImage::Format_RGB32); // the page at 96 dpi: a layout unit is a pixel
  seite.fill(Qt::white);
  EXPECT_TRUE(testsupport::endetRechtzeitig(
      [&] {
        Satzwunsch wunsch;
        wunsch.bildbreite = seite.width(); // drawn as set, pixel for pixel
        dok = std::make_unique<Berichtsdokument>(*layout, Berichtsdaten{}, QString::fromStdString(programm.str()), wunsch);
        QPainter p(&seite);
        dok->seiteZeichnen(p, 0, seite.size());
      },
      {pipe}));
  QRect rot, blau;
  for (int y = 0; y < seite.height(); ++y)
    for (int x = 0; x < seite.width(); ++x) {
      if (seite.pixel(x, y) == qRgb(255, 0, 0))
        rot |= QRect(x, y, 1, 1);
      if (seite.pixel(x, y) == qRgb(0, 0, 255))
        blau |= QRect(x, y, 1, 1);
    }
  EXPECT_NEAR(rot.width(), 80, 2);
  EXPECT_NEAR(rot.height(), 60, 2);
  EXPECT_TRUE(blau.isNull());
  // The style sheet is asked for first, as the markup is read; the pictures as it is laid out.
  QStringList erwartet;
  for (const QString& v : {QStringLiteral("/dev/zero"), fremd, QStringLiteral("Pic/link.png"), QStringLiteral("../Pic/Logo.png")})
    erwartet << QStringLiteral("Das Layout „Fremd.tlay“ verweist auf „%1“; der Verweis wird weggelassen, denn ein Layout zeigt nur "
                               "Bilder aus den Bildordnern des Programms (Layouts, Graphics, Pic, picPositionen, "
                               "Gespeicherte Bilder, Hintergrundbilder).")
                    .arg(v);
  // A file of the folders that is not there is missing, not elsewhere.
  erwartet.append("Das Bild „Pic/fehlt.png“ fehlt und wird weggelassen.");
  erwartet.append("Das Bild „Pic/pipe.png“ kann nicht gelesen werden und wird weggelassen. Sie ist eine benannte Pipe (FIFO) "
                     "und keine gewöhnliche Datei.");
  EXPECT_EQ(dok->warnungen(), erwartet) << dok->warnungen().join('\n').toStdString();
}

// The picture folders are the ones the document was made with: a folder turned into a link to
// elsewhere while the pages are drawn (the footer asks for its pictures on each page) shows
// nothing from elsewhere. Before, the folders were looked up again on every request.
TEST(Berichtsdokument, AFolderTurnedIntoALinkLaterLeadsNowhereElse) {
  testsupport::TempDir programm, draussen;
  std::filesystem::create_directories(programm / "Pic");
  std::filesystem::create_directories(programm / "Layouts");
  QImage blau(80, 60, QImage::Format_RGB32);
  blau.fill(Qt::blue);
  ASSERT_TRUE(blau.save(QString::fromStdString((draussen / "Logo.png").string())));
  QByteArray text = layoutText();
  text.replace("<!--Fuss-->", "<!--Fuss--><p><img src=\"Pic/Logo.png\"/></p>");
  QString fehler;
  auto layout = layoutAusText(text, QString::fromStdString((programm / "Layouts/Fuss.tlay").string()), fehler);
  ASSERT_TRUE(layout) << fehler.toStdString();
  Berichtsdokument dok(*layout, Berichtsdaten{}, QString::fromStdString(programm.str()));
  std::filesystem::remove(programm / "Pic");
  std::filesystem::create_directory_symlink(draussen.path(), programm / "Pic");
  QImage seite(794, 1123, QImage::Format_RGB32);
  seite.fill(Qt::white);
  {
    QPainter p(&seite);
    dok.seiteZeichnen(p, 0, seite.size());
  }
  for (int y = 0; y < seite.height(); ++y)
    for (int x = 0; x < seite.width(); ++x)
      ASSERT_NE(seite.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
}

// A link in a picture folder turned elsewhere between the check of its name and the open: the
// open file's own place is checked again, so nothing from elsewhere is read. A thread turns the
// link back and forth while the document loads it under many names (each a load of its own).
TEST(Berichtsdokument, ALinkTurnedElsewhereWhileAPictureIsOpenedShowsNothingFromThere) {
  testsupport::TempDir programm, draussen;
  std::filesystem::create_directories(programm / "Pic");
  bildSchreiben(programm / "Pic/echt.png", QSize(4, 4), Qt::red);
  bildSchreiben(draussen / "fremd.png", QSize(4, 4), Qt::blue);
  const std::filesystem::path link = programm / "Pic/bild.png", neu = programm / "Pic/neu.png";
  std::filesystem::create_symlink("echt.png", link);
  QString kopf = "<p>";
  for (int i = 0; i < 300; ++i) // fewer than the cost of pictures lets a head hold
    kopf += QStringLiteral("<img src=\"Pic/bild.png?%1\"/>\n").arg(i);
  QString fehler;
  auto layout = layoutAusText(layoutText("<p>{{Text}}</p>", kopf + "</p>"), QString::fromStdString((programm / "Layouts/Wechsel.tlay").string()), fehler);
  ASSERT_TRUE(layout) << fehler.toStdString();

  std::atomic<bool> ende = false;
  // The turning thread allocates nothing, so that it disturbs no other work of the test.
  const std::string fremd = (draussen / "fremd.png").string(), neuName = neu.string(), linkName = link.string();
  std::thread wender([&] {
    for (int i = 0; !ende; ++i) {
      [[maybe_unused]] const int a = ::symlink(i % 2 ? fremd.c_str() : "echt.png", neuName.c_str());
      [[maybe_unused]] const int b = ::rename(neuName.c_str(), linkName.c_str());
    }
  });
  // The setting program loads the pictures while the thread turns the link; on a busy machine
  // the thread may not run during a whole print, so the print is repeated until loads both found
  // the picture and were refused (a bounded number of times). No print ever shows the other one.
  int rot = 0, drucke = 0;
  bool abgelehnt = false;
  QString warnungen;
  for (; drucke < 40 && !(rot > 0 && abgelehnt); ++drucke) {
    QImage seite(794, 1123, QImage::Format_RGB32);
    seite.fill(Qt::white);
    const Berichtsdokument dok(*layout, Berichtsdaten{}, QString::fromStdString(programm.str()));
    {
      QPainter p(&seite);
      dok.seiteZeichnen(p, 0, seite.size());
    }
    int blau = 0;
    for (int y = 0; y < seite.height(); ++y)
      for (int x = 0; x < seite.width(); ++x) {
        const QColor c = seite.pixelColor(x, y);
        rot += c.red() > 200 && c.blue() < 50;
        blau += c.blue() > 200 && c.red() < 50;
      }
    EXPECT_EQ(blau, 0) << "print " << drucke;
    abgelehnt |= !dok.warnungen().isEmpty();
    warnungen = dok.warnungen().join("\n") + dok.abbruch();
  }
  ende = true;
  wender.join();
  EXPECT_GT(rot, 0) << drucke << " prints; " << warnungen.toStdString();
  EXPECT_TRUE(abgelehnt) << drucke << " prints";
}

// A footer taller than a third of the page is left out with a warning instead of leaving the text
// a strip laid out on page after page.
TEST(Berichtsdokument, AFooterTallerThanAThirdOfThePageIsLeftOut) {
  QByteArray text = layoutText();
  text.replace("<!--Fuss-->", "<!--Fuss--><p style=\"font-size: 72pt\">Fuß<br/>Fuß<br/>Fuß<br/>Fuß</p>");
  Berichtsdaten daten;
  daten.datensaetze = {satzMitText("eins")};
  Berichtsdokument dok(layoutAus(text), daten);
  EXPECT_EQ(dok.seitenzahl(), 1);
  EXPECT_EQ(dok.warnungen(), QStringList({"Der Fuß des Layouts ist höher als ein Drittel der Seite und wird weggelassen. "
                                          "Bitte ihn im Layout kürzen."}));
}

TEST(Berichtsdokument, TheDemoLayoutReadsAndASaveToAReadOnlyFolderFails) {
  QString fehler;
  auto layout = layoutLesen(QString::fromStdString(testsupport::sourcePath("data/Layouts/Angebot.tlay").string()), fehler);
  ASSERT_TRUE(layout) << fehler.toStdString();
  EXPECT_TRUE(layout->fuss.contains("{{Seiten}}"));
  Berichtsdokument dok(*layout, {});
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "nur");
  testsupport::alsGewoehnlicherBenutzer({ordner.path()}, [&] {
    std::filesystem::permissions(ordner / "nur", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(dok.alsPdfSpeichern(QString::fromStdString((ordner / "nur/a.pdf").string()), fehler));
    EXPECT_TRUE(fehler.contains("a.pdf")) << fehler.toStdString();
    std::filesystem::permissions(ordner / "nur", std::filesystem::perms::owner_all);
  });
  // The system's reason in German, never in its English ("File name too long").
  EXPECT_FALSE(dok.alsPdfSpeichern(QString::fromStdString((ordner / (std::string(252, 'x') + ".pdf")).string()), fehler));
  EXPECT_TRUE(fehler.endsWith(": Der Dateiname ist zu lang.")) << fehler.toStdString();
}

namespace {

// Processor time of this process and of its children (the setting program), and their peak memory.
struct Verbrauch {
  std::chrono::milliseconds selbst, kind; // processor time of this process and of the setting program
  long spitzeKb, kindSpitzeKb;
};

Verbrauch verbrauchJetzt() {
  rusage selbst{};
  getrusage(RUSAGE_SELF, &selbst);
  const testsupport::Kinderverbrauch kinder = testsupport::kinderverbrauch();
  auto ms = [](const timeval& t) { return std::chrono::milliseconds(t.tv_sec * 1000 + t.tv_usec / 1000); };
  return {ms(selbst.ru_utime) + ms(selbst.ru_stime), kinder.zeit, selbst.ru_maxrss, kinder.spitzeKb};
}

} // namespace

// Markup that Qt reads differently from a pattern over the text: quotes holding ">", numbers as
// character references, cells outside any table, pictures without sizes (in the picture folder),
// tables left open by a misspelt end tag, style rules after a "<", a record block of nested tables
// filled a thousand times. Before, each ran from 5 s to past 40 s of processor time (the pictures
// to 2,000 pages, the padding to 2,060). Now each fills and prints within its document's budget
// (two seconds for the small ones) and 1 GB: a part past the bounds is left out with a warning
// naming it, or the work stops with a German message and writes no file.
TEST(Berichtsdokument, AnyMarkupQtReadsFillsAndPrintsWithinTwoSecondsAndAGigabyte) {
  testsupport::TempDir programm;
  std::filesystem::create_directories(programm / "Graphics");
  QImage gross(2000, 2800, QImage::Format_RGB32);
  gross.fill(Qt::gray);
  ASSERT_TRUE(gross.save(QString::fromStdString((programm / "Graphics/gross.png").string())));
  QFile f(QString::fromStdString(testsupport::sourcePath("data/Layouts/Angebot.tlay").string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray demo = f.readAll();
  const QByteArray zelle = "<tr><td>Angebotsnummer:</td>";
  ASSERT_TRUE(demo.contains(zelle));
  auto mal = [](const QByteArray& teil, int n) { return teil.repeated(n); };
  QString lang;
  for (int i = 0; i < 400; ++i)
    lang += QStringLiteral("Zeile %1 einer langen Positionsbeschreibung\n").arg(i);
  const struct {
    const char* name;
    QByteArray text;
    int saetze;
    const char* stilblatt; // set past the reader's own checks, as are the record blocks below
    QByteArray satz;
  } faelle[] = {
      {"a quote holding >", QByteArray(demo).replace(zelle, "<tr><td title=\">\" colspan=\"99999\">Angebotsnummer:</td>"), 4, nullptr, {}},
      {"a number as character references", QByteArray(demo).replace(zelle, "<tr><td colspan=\"&#57;&#57;&#57;&#57;&#57;\">Angebotsnummer:</td>"), 4, nullptr, {}},
      {"60000 cells outside a table", layoutText("<p>{{Text}}</p>", QString::fromUtf8(mal(mal("<td>", 4000) + "\n", 15))), 4, nullptr, {}},
      {"2000 pictures without sizes", layoutText("<p>{{Text}}</p>", QString::fromUtf8(mal("<img src=\"Graphics/gross.png\">\n", 2000))), 4, nullptr, {}},
      {"tables left open by a misspelt end tag", layoutText(), 1000, nullptr, mal("<table><tr><td>{{Text}}</tdd>", 12)},
      {"style rules after a <", demo, 4, "/* < */ td { padding: 1000000px }", {}},
      {"a record block of 12 nested tables", layoutText(), 1000, nullptr, mal("<table><tr><td>", 12) + "{{Text}}" + mal("</td></tr></table>", 12)},
  };
  const QString pdf = QString::fromStdString((programm / "bericht.pdf").string());
  for (const auto& fall : faelle) {
    // A sanitized build runs the thousand-record cases up to a budget eight times as long (over
    // a minute and a half each); it checks the small ones, the optimised build all.
    if (testsupport::Grenzfaktor > 1 && fall.saetze > 100)
      continue;
    QString fehler;
    auto layout = layoutAusText(fall.text, "/x/Layouts/Probe.tlay", fehler);
    ASSERT_TRUE(layout) << fall.name << ": " << fehler.toStdString();
    if (fall.stilblatt)
      layout->stilblatt += fall.stilblatt;
    if (!fall.satz.isEmpty())
      layout->datensatz = QString::fromUtf8(fall.satz);
    Berichtsdaten daten;
    for (int i = 0; i < fall.saetze; ++i)
      daten.datensaetze.push_back(satzMitText(i % 3 == 2 ? lang : QStringLiteral("Fenster %1").arg(i)));
    QFile::remove(pdf);
    const Verbrauch vorher = verbrauchJetzt();
    Berichtsdokument dok(*layout, daten, QString::fromStdString(programm.str()), nurPdf());
    const bool gedruckt = dok.alsPdfSpeichern(pdf, fehler);
    const Verbrauch nachher = verbrauchJetzt();
    // The setting program within the document's budget (two seconds, what its records add and its
    // pages) and its own start; the program's own work (filling, the PDF written) within ten
    // times the 1.3 s it takes for a thousand records. Each has its own margin: a busy machine
    // stretches both, and the setting program's bound is kept to the millisecond.
    const auto budget = dok.grenzen().rechenzeit + budgetJeAnfrage * langsamerBau + dok.seitenzahl() * dok.grenzen().jeSeite;
    EXPECT_LE(nachher.kind - vorher.kind, budget + std::chrono::milliseconds(500) * testsupport::Grenzfaktor) << fall.name;
    EXPECT_LE(nachher.selbst - vorher.selbst, std::chrono::milliseconds(13000) * testsupport::Grenzfaktor) << fall.name;
    EXPECT_LT(nachher.spitzeKb, 1024L * 1024 * testsupport::Grenzfaktor) << fall.name;
    EXPECT_LT(nachher.kindSpitzeKb, 1024L * 1024 * testsupport::Grenzfaktor) << fall.name;
    ASSERT_FALSE(dok.warnungen().isEmpty()) << fall.name;
    if (dok.abbruch().isEmpty()) {
      EXPECT_TRUE(gedruckt) << fall.name << ": " << fehler.toStdString();
      // Printed: what did not fit is named, left out or printed cut at the right edge.
      const QString warnung = dok.warnungen()[0];
      EXPECT_TRUE(warnung.contains(" wird weggelassen: ") || warnung.contains(" abgeschnitten gedruckt"))
          << fall.name << ": " << warnung.toStdString();
    } else {
      EXPECT_FALSE(gedruckt) << fall.name;
      EXPECT_FALSE(QFile::exists(pdf)) << fall.name;
      EXPECT_EQ(fehler, dok.abbruch()) << fall.name;
      EXPECT_TRUE(fehler.startsWith("Das Layout „Probe.tlay“ wird nicht gedruckt: ")) << fall.name << ": " << fehler.toStdString();
    }
    std::cout << fall.name << ": " << (nachher.selbst - vorher.selbst).count() << " ms, Satzprogramm "
              << (nachher.kind - vorher.kind).count() << " ms, Spitze " << nachher.spitzeKb / 1024 << " MB (Kind "
              << nachher.kindSpitzeKb / 1024 << " MB), " << dok.seitenzahl() << " Seiten, " << dok.warnungen().size() << " Warnungen: "
              << dok.warnungen()[0].left(90).toStdString() << "\n";
  }
}

// A paragraph whose lines are kept together (Qt's non-breakable lines: the rich text's \keep, or
// white-space: pre) moves whole to the next page where a part breaks across the page's end; the
// lines before it break as usual.
TEST(Berichtsdokument, AParagraphKeptTogetherMovesWholeToTheNextPage) {
  testsupport::TempDir ordner;
  Berichtsdaten daten;
  daten.datensaetze = {{{"Bezeichnung", ""}, {"Text", nummeriert("A", 50).join('\n')}, {"Fest", nummeriert("K", 20).join('\n')}}};
  const QString satz = "<p>{{Text}}</p><p style=\"white-space: pre\">{{Fest}}</p>";
  for (const bool fest : {true, false}) {
    QString vorlage = satz;
    if (!fest)
      vorlage.replace(" style=\"white-space: pre\"", "");
    Berichtsdokument dok(layoutAus(layoutText(vorlage)), daten, {}, nurPdf());
    const QStringList seiten = seitentexte(dok, ordner);
    ASSERT_EQ(seiten.size(), 2) << fest;
    EXPECT_TRUE(seiten[0].contains("A50")) << fest;
    // Kept together the block begins page 2; otherwise its first lines fill page 1.
    EXPECT_EQ(seiten[0].contains(QRegularExpression("\\bK1\\b")), !fest) << seiten[0].toStdString();
    EXPECT_TRUE(seiten[1].contains(QRegularExpression("\\bK20\\b"))) << fest;
  }
}

// A long run of mixed scripts is broken at the text width or named in a warning, never cut at the
// margin unsaid (the demo layout with "אa" x 300 printed 86 of the 300 letters); a run with no
// place to break it at all (a cell a picture wider than the page keeps wide) is named.
TEST(Berichtsdokument, NoTextIsCutAtTheMarginUnsaid) {
  testsupport::TempDir ordner;
  QString fehler;
  const auto layout = layoutLesen(QString::fromStdString(testsupport::sourcePath("data/Layouts/Angebot.tlay").string()), fehler);
  ASSERT_TRUE(layout) << fehler.toStdString();
  Berichtsdaten daten;
  daten.datensaetze = {{{"Bezeichnung", "Breit"}, {"Text", QStringLiteral("אa").repeated(300)}}, satzMitText("Fenster mit Text")};
  const Berichtsdokument dok(*layout, daten, {}, nurPdf());
  EXPECT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  const QString text = pdfGelesen(dok, ordner, {});
  if (dok.warnungen().isEmpty())
    EXPECT_EQ(text.count(QChar(0x05D0)), 300) << "every letter printed";
  else
    EXPECT_TRUE(dok.warnungen()[0].startsWith("Der Datensatz 1 („Breit“) ist breiter als die Seite")) << dok.warnungen()[0].toStdString();
  // A table cell kept wider than the page by what it holds is cut at the margin: it is named.
  const Layout breit = layoutAus(layoutText("<table><tr><td>{{Text}}</td><td><img src=\"x.png\" width=\"1000\" height=\"10\"/></td></tr></table>"));
  const Berichtsdokument abgeschnitten(breit, Berichtsdaten{{}, {satzMitText("Wort")}, {}, false}, {}, nurPdf());
  ASSERT_FALSE(abgeschnitten.warnungen().isEmpty());
  EXPECT_EQ(abgeschnitten.warnungen().last(),
            QString{"Der Datensatz 1 ist breiter als die Seite (eine Zeile ohne Stelle zum Umbrechen, eine Tabelle oder ein Bild) und "
                        "wird am rechten Rand abgeschnitten gedruckt. Bitte Leerzeichen einfügen oder den Inhalt schmaler machen."});
}

namespace {

// "Zeile 001" … "Zeile <n>", each with a blank that does not break, joined by trenner.
QString zeilen(int n, const QString& trenner) {
  QStringList z;
  for (int i = 1; i <= n; ++i)
    z << QStringLiteral("Zeile\u00a0%1").arg(i, 3, 10, QChar(u'0'));
  return z.join(trenner);
}

// How often each of "Zeile 001" … "Zeile <n>" is in text, for those not there exactly once.
std::map<int, int> nichtEinmal(const QString& text, int n) {
  std::map<int, int> anzahl;
  static const QRegularExpression zeile(QStringLiteral("Zeile\\s*(\\d{3})"));
  for (const auto& m : zeile.globalMatch(text))
    ++anzahl[m.captured(1).toInt()];
  std::map<int, int> falsch;
  for (int i = 1; i <= n; ++i)
    if (anzahl[i] != 1)
      falsch[i] = anzahl[i];
  return falsch;
}

// The first ten of them, as "Zeile 139: 2x …".
std::string alsText(const std::map<int, int>& falsch) {
  std::string s;
  for (auto it = falsch.begin(); it != falsch.end() && std::distance(falsch.begin(), it) < 10; ++it)
    s += " Zeile " + std::to_string(it->first) + ": " + std::to_string(it->second) + "x";
  return falsch.size() > 10 ? s + " … (" + std::to_string(falsch.size()) + ")" : s;
}

} // namespace

// Lines closer than their height (line-height below 100 %) break into pages as they stand, and
// lines a few pixels high at a page break are drawn on the page they were placed on: every line
// of 400 is printed exactly once, on no more pages than the same lines at 100 % plus one. The
// lines stand in one paragraph (with line breaks, as a value's lines come) or wrap in a narrow
// one; with and without the paragraph's margins.
TEST(Seitensatz, EveryLinePrintsOnceOnAsManyPagesAsItsLinesFill) {
  testsupport::TempDir ordner;
  const struct {
    const char* name;
    QString stil;     // the paragraph's
    QString wie100;   // the same at 100 %
    QString trenner;  // between the lines
  } faelle[] = {
      {"line breaks at 95 %", "line-height: 95%", "line-height: 100%", "\n"},
      {"line breaks at 90 %", "line-height: 90%", "line-height: 100%", "\n"},
      {"wrapped at 90 %", "line-height: 90%; margin-right: 600px", "line-height: 100%; margin-right: 600px", " "},
      {"line breaks at 50 %, 14 pt", "line-height: 50%; font-size: 14pt", "line-height: 100%; font-size: 14pt", "\n"},
      {"2 pt", "font-size: 2pt", "font-size: 2pt", "\n"},
      {"3 pt", "font-size: 3pt", "font-size: 3pt", "\n"},
      {"4 pt", "font-size: 4pt", "font-size: 4pt", "\n"},
      {"2 pt, margin 0", "font-size: 2pt; margin: 0", "font-size: 2pt; margin: 0", "\n"},
      {"3 pt, margin 0", "font-size: 3pt; margin: 0", "font-size: 3pt; margin: 0", "\n"},
      {"4 pt, margin 0", "font-size: 4pt; margin: 0", "font-size: 4pt; margin: 0", "\n"},
      {"4 pt wrapped, margin 0", "font-size: 4pt; margin: 0; margin-right: 660px", "font-size: 4pt; margin: 0; margin-right: 660px", " "},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Berichtsdaten daten;
    daten.datensaetze = {satzMitText(zeilen(400, f.trenner))};
    const Berichtsdokument vergleich(layoutAus(layoutText(QStringLiteral("<p style=\"%1\">{{Text}}</p>").arg(f.wie100))), daten, {}, nurPdf());
    const Berichtsdokument dok(layoutAus(layoutText(QStringLiteral("<p style=\"%1\">{{Text}}</p>").arg(f.stil))), daten, {}, nurPdf());
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
    EXPECT_LE(dok.seitenzahl(), vergleich.seitenzahl() + 1);
    const QString text = pdfGelesen(dok, ordner, {"-raw"});
    EXPECT_EQ(text.count(u'\f'), dok.seitenzahl());
    EXPECT_EQ(alsText(nichtEinmal(text, 400)), "");
  }
}

namespace {

// The most processor time the setting of the layout filled with daten earned beyond its bound
// (what Qt built of its parts, the pixels of the pictures it decoded), set here as the setting
// program sets it.
std::chrono::milliseconds verdient(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner = {}) {
  qint64 zugabe = 0;
  const Seitensatz satz(auftragVon(layout, daten, basisOrdner), [&](const Fortschritt& f) { zugabe = std::max(zugabe, f.zugabeMs); });
  return std::chrono::milliseconds(zugabe);
}

// The shares the setting of the layout filled with daten grants its pictures while each decodes,
// one for each picture decoded, set here as the setting program sets it.
std::vector<qint64> bildanteile(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner) {
  std::vector<qint64> anteile;
  const Seitensatz satz(auftragVon(layout, daten, basisOrdner), [&](const Fortschritt& f) {
    if (f.bildMs > 0)
      anteile.push_back(f.bildMs);
  });
  return anteile;
}

} // namespace

// The setting earns processor time by what Qt lays out, counted on the document it built, never by
// the markup: the record's text in attributes, comments and elements Qt does not show earns nothing
// (350 of them in a record block lifted the bound fourfold), and the document prints within the
// base; text in 350 spans a class of the style sheet gives display: none earns what Qt makes of it:
// this Qt lays it out and prints it (it does not hide them), so it earns about as much as the same
// spans shown. (An element's own style hides it: TextHiddenByItsOwnStyleIsNeitherPrintedNorCounted.)
TEST(Seitensatz, OnlyWhatQtLaysOutEarnsProcessorTime) {
  testsupport::TempDir ordner;
  Berichtsdaten daten;
  daten.datensaetze.assign(100, satzMitText(QStringLiteral("Fenster & Tür ").repeated(8)));
  auto satz = [](const QString& unsichtbar, const QString& span, const QString& wert) {
    return QStringLiteral("<style>.weg { display: none }</style><p>{{Text}}</p>\n") +
           QStringLiteral("<span title=\"%1\"></span><!-- %1 --><title>%1</title><script>%1</script>\n").arg(unsichtbar).repeated(350) +
           QStringLiteral("<span%1>%2</span>\n").arg(span, wert).repeated(350);
  };
  const Layout schlicht = layoutAus(layoutText(satz("", "", "")));
  const Layout unsichtbar = layoutAus(layoutText(satz("{{Text}}", "", "")));
  EXPECT_GT(berichtFuellen(unsichtbar, daten, {}).zeichen, 100 * 350 * 100) << "the values are filled in";
  const auto ohne = verdient(schlicht, daten);
  EXPECT_GT(ohne.count(), 0) << "the record's text earns";
  EXPECT_LE(verdient(unsichtbar, daten).count(), ohne.count());
  const Berichtsdokument dok(unsichtbar, daten, {}, nurPdf());
  EXPECT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();

  const Berichtsdaten einer{{}, {satzMitText("Fenster")}, {}, false};
  const Layout versteckt = layoutAus(layoutText(satz("", " class=\"weg\"", "{{Text}}")));
  const bool gedruckt = pdfGelesen(Berichtsdokument(versteckt, einer, {}, nurPdf()), ordner, {}).count("Fenster") > 1;
  // (Qt parts the spans it keeps as blocks, not by blanks: a few characters apart.)
  if (gedruckt)
    EXPECT_GT(verdient(versteckt, daten).count(), verdient(layoutAus(layoutText(satz("", "", "{{Text}}"))), daten).count() * 9 / 10);
  else
    EXPECT_LE(verdient(versteckt, daten).count(), ohne.count());
}

// Text the markup hides by an element's own style (display: none, however written, with all the
// element holds) is neither built nor printed, so it earns no processor time: 350 hidden elements
// in a record block leave the bound what it is without them, and the PDF's text shows none of
// theirs. Before, this Qt laid out and printed their text, and 350 such spans lifted a layout's
// bound from about 2.0 s to 8.2 s.
TEST(Seitensatz, TextHiddenByItsOwnStyleIsNeitherPrintedNorCounted) {
  testsupport::TempDir ordner;
  const struct {
    const char* name;
    QString element;
  } faelle[] = {
      {"a span", "<span style=\"display:none\">{{Verborgen}}</span>"},
      {"however written, with what it holds",
       "<DIV Style='color: red;  DISPLAY : None ; font-size: 9pt'><b>{{Verborgen}}</b><p>{{Verborgen}}</p></DIV>"},
  };
  Berichtsdaten daten;
  daten.datensaetze.assign(20, Wertliste{{"Text", "Fenster"}, {"Verborgen", QStringLiteral("Geheimnis ").repeated(20)}});
  // One a line, as a layout's lines are held short; without them the lines stay.
  const auto ohne = verdient(layoutAus(layoutText("<p>{{Text}}</p>" + QString("\n").repeated(350))), daten);
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const Layout mit = layoutAus(layoutText("<p>{{Text}}</p>" + ("\n" + f.element).repeated(350)));
    EXPECT_EQ(verdient(mit, daten), ohne);
    const Berichtsdokument dok(mit, daten, {}, nurPdf());
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    const QString text = pdfGelesen(dok, ordner, {});
    EXPECT_EQ(text.count("Fenster"), 20);
    EXPECT_FALSE(text.contains("Geheimnis"));
  }
}

// Text that shows as Qt reads the markup prints, however near a hidden element it stands: an end
// tag named as the element that holds nothing just before ends the hidden one there (the text
// after it shows, and printed not at all in the offer layout, as the hidden one's own end tag was
// taken for its end), and a semicolon CSS reads within a url(…), a string or what the references
// Qt knows make of the style ends no declaration (where this reading does not know a reference
// there, the print says that the element prints). What the hidden one holds up to there prints not
// ("Interne Notiz: Aufmass pruefen" printed on the offer).
TEST(Seitensatz, TextThatShowsBesideAHiddenElementPrints) {
  testsupport::TempDir ordner;
  const char* faelle[] = {
      "Vorne<br><span style=\"display:none\">Notiz</br>Mitte</span> Hinten",
      "Vorne<b>fett</b><br><span style=\"display:none\">Notiz</br>Mitte</span> Hinten",
      "Vorne<img><span style=\"display:none\">Notiz</img>Mitte</span> Hinten",
      "Vorne<hr><span style=\"display:none\">Notiz</hr>Mitte</span> Hinten",
      "Vorne<span style=\"background: url(a;display:none;b)\">Mitte</span> Hinten",
      "Vorne<span style=\"font-family: 'a\\';display:none;'\">Mitte</span> Hinten",
      "Vorne<span style=\"font-family: &QUOT;a;display:none;&QUOT;\">Mitte</span> Hinten",
  };
  const Berichtsdaten daten{{}, {satzMitText("x")}, {}, false};
  for (const char* fall : faelle) {
    SCOPED_TRACE(fall);
    const Berichtsdokument dok(layoutAus(layoutText(QString::fromUtf8(fall))), daten, {}, nurPdf());
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    const QString text = pdfGelesen(dok, ordner, {});
    for (const char* wort : {"Vorne", "Mitte", "Hinten"})
      EXPECT_EQ(text.count(wort), 1) << wort << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("Notiz")) << text.toStdString();
    // A style with a reference this reading does not know may hide the element: it prints, and
    // the print says so.
    EXPECT_EQ(dok.warnungen().join(u'\n').contains("Der Datensatz 1 enthält ein Element, dessen Stil „display: none“ sagen mag"),
              QString::fromUtf8(fall).contains("&QUOT;"));
  }
}

// Text a record's markup hides counts toward no bound: a record of 5,000 hidden spans, their values
// some 10 million characters in all, and one word that shows prints the word without a warning
// (it was left out as filling more than 1000 pages), and none of theirs.
TEST(Seitensatz, HiddenTextCountsTowardNoBound) {
  testsupport::TempDir ordner;
  const Layout layout = layoutAus(layoutText("<p>Sichtbar</p>" + QStringLiteral("\n<span style=\"display:none\">{{Text}}</span>").repeated(5000)));
  const Berichtsdaten daten{{}, {satzMitText(QStringLiteral("Geheim ").repeated(300))}, {}, false};
  const Berichtsdokument dok(layout, daten, {}, nurPdf());
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join(u'\n').toStdString();
  const QString text = pdfGelesen(dok, ordner, {});
  EXPECT_EQ(text.count("Sichtbar"), 1);
  EXPECT_FALSE(text.contains("Geheim"));
}

// A layout's text before a comment <!--StartFragment--> (which makes Qt read only what follows
// it) is no text lost without a word: the layout is refused naming the line, and where values
// form that comment, the part is read whole. The head ends at its own end tag, not at a "</head>"
// in a comment inside it or after it (which swallowed the letterhead and printed a stray "-->").
TEST(Layout, NoLayoutTextIsLostBeforeAStartFragmentOrAfterTheHead) {
  QString fehler;
  EXPECT_FALSE(layoutAusText(layoutText("<p>Satz</p>", "<p>Briefkopf</p>\n<!--StartFragment--><p>Kopf</p>"), "Test.tlay", fehler));
  EXPECT_EQ(fehler.toStdString(), "Das Layout „Test.tlay“ kann nicht verwendet werden: Zeile 3: Vor dem Kommentar <!--StartFragment--> würde "
                                  "nichts gedruckt. Bitte den Kommentar entfernen.");

  testsupport::TempDir ordner;
  const struct {
    const char* name;
    QByteArray layout;
  } faelle[] = {
      {"a value forms the comment", layoutText("<p>Vorne</p><!--Start{{Text}}--><p>Hinten</p>", "<p>Briefkopf</p>")},
      {"a head's end tag in a comment after it", layoutText("<p>Vorne {{Text}} Hinten</p>", "<p>Briefkopf</p>\n<!-- alter Kopf: </head> -->")},
      {"in a comment within it", layoutText("<p>Vorne {{Text}} Hinten</p>", "<p>Briefkopf</p>").replace("<head>", "<head><!-- </head> -->")},
  };
  const Berichtsdaten daten{{}, {satzMitText("Fragment")}, {}, false};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const Berichtsdokument dok(layoutAus(f.layout), daten, {}, nurPdf());
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    const QString text = pdfGelesen(dok, ordner, {});
    for (const char* wort : {"Briefkopf", "Vorne", "Hinten"})
      EXPECT_EQ(text.count(wort), 1) << wort << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("-->")) << text.toStdString();
  }
}

// A part's filling stops at its bound while it fills: a layout of 244 KB whose record block names
// a value of 40 KB at each of its 30,000 placeholders (1.2 billion characters) fills with the
// memory of some million characters, the record left out with the warning naming it and the head
// and the tail filled (it filled the whole record, 1.3 GB in 9.7 s, before it asked the bound).
// The CPU-time bound only guards against a hang (0.2 to 0.9 s, on a busy machine up to 1.2 s).
TEST(Berichtsfuellung, APartsFillingStopsAtItsBoundWhileItFills) {
  const QString zeile = QStringLiteral("{{Text}}").repeated(1800);
  const QByteArray text = layoutText((zeile + u'\n').repeated(17));
  ASSERT_GT(text.size(), 240000);
  const Layout layout = layoutAus(text);
  Berichtsdaten daten;
  daten.datensaetze = {satzMitText(QStringLiteral("Wort ").repeated(8000))};
  rusage vorher{}, nachher{};
  getrusage(RUSAGE_SELF, &vorher);
  const testsupport::Rechenzeit uhr(std::chrono::seconds(20));
  const Fuellung f = berichtFuellen(layout, daten, {});
  EXPECT_TRUE(uhr.innerhalb());
  getrusage(RUSAGE_SELF, &nachher);
  std::cout << "Fuellung: Rechenzeit " << uhr.verbraucht().count() << " ms, Spitze des Speichers " << nachher.ru_maxrss / 1024
            << " MB (vorher " << vorher.ru_maxrss / 1024 << " MB)" << std::endl;
  // What the bound lets it fill takes some 35 MB; the whole record took gigabytes.
  EXPECT_LT(nachher.ru_maxrss - vorher.ru_maxrss, 512 * 1024) << "kB more at the peak: the filling ran on past its bound";
  ASSERT_EQ(f.teile.size(), 3u);
  EXPECT_TRUE(f.teile[1].stuecke.empty());
  EXPECT_FALSE(f.teile[0].stuecke.empty());
  EXPECT_FALSE(f.teile[2].stuecke.empty());
  EXPECT_EQ(f.warnungen, QStringList{zuLangWarnung(QStringLiteral("Der Datensatz 1"), seitenmassVon(layout))});
  EXPECT_LE(f.zeichen, maxFuellzeichen);
}

// The frame goes where Qt's reader ends it, whatever quotes, comments and the style sheet hold:
// the demo layout without its "</head>" (optional in HTML; Qt ends the head at the body's start
// tag) prints what the layout prints whole (its letterhead, address, offer number and heading were
// read as the head and lost without a word), a ">" in a quoted value of the body's tag ends no tag
// (printed 'b" style=…>' at the page's top), a "</head>" in a comment of the style sheet no head
// (printed "*/"), text the head holds prints not where its end tag is left out, and the body's
// style counts in single quotes and none as in double.
TEST(Layout, TheFrameGoesWhereQtEndsIt) {
  testsupport::TempDir ordner;
  QFile f(QString::fromStdString(testsupport::sourcePath("data/Layouts/Angebot.tlay").string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray demo = f.readAll();
  ASSERT_EQ(demo.count("</head>"), 1);
  Berichtsdaten daten;
  daten.variablen = {{"Anw_Firma_1", "Glasbau Nord"}, {"Kun_Nachname", "Kundin Beispiel"}, {"Dok_Angebotsnummer", "A-4711"}, {"Dok_Datum", "1.2.2027"}};
  daten.datensaetze = {satzMitText("Fenster")};
  auto gedruckt = [&](const QByteArray& layout) {
    const Berichtsdokument dok(layoutAus(layout), daten, {}, nurPdf());
    EXPECT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    return pdfGelesen(dok, ordner, {});
  };
  const QString ganz = gedruckt(demo);
  ASSERT_TRUE(ganz.contains("Glasbau Nord") && ganz.contains("Kundin Beispiel") && ganz.contains("A-4711")) << ganz.toStdString();
  EXPECT_EQ(gedruckt(QByteArray(demo).replace("</head>", "")).toStdString(), ganz.toStdString());

  const struct {
    const char* name;
    QByteArray layout;
    const char* stil; // the body's style as read
  } faelle[] = {
      {"a quoted > in the body's tag", QByteArray(layoutText()).replace("<body ", "<body title=\"a>b\" "), "font-family: Arial; font-size: 10pt"},
      {"the head's end tag in a comment of the style sheet",
       QByteArray(layoutText()).replace("</head>", "<style>/* </head> */ p { margin: 0 }</style></head>"), "font-family: Arial; font-size: 10pt"},
      {"no head's end tag, the body in single quotes",
       QByteArray(layoutText()).replace("</head>", "<title>Titel</title>Kopftext").replace("\"font-family: Arial; font-size: 10pt\"", "'font-size: 10pt'"),
       "font-size: 10pt"},
      {"the body's style in no quotes", QByteArray(layoutText()).replace("\"font-family: Arial; font-size: 10pt\"", "font-size:10pt"),
       "font-size:10pt"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(layoutAus(fall.layout).koerperStil.toStdString(), fall.stil);
    const QString text = gedruckt(fall.layout).simplified();
    EXPECT_EQ(text.toStdString(), "Kopf Fenster Schluss Seite 1 von 1");
  }
}

// The most pages a document may have hold for any layout, however its markup makes the parts'
// height (letters spaced wide break each record into 300 lines, which its characters do not
// tell: ten records fill 45 pages), and for any page body, at most 1,000 (a small one, A5 with
// wide margins, set 4,849): the records past it are left out with a warning naming each, so the
// pages the budget pays for drawing grow no further.
TEST(Seitensatz, NoLayoutPassesTheMostPagesADocumentMayHave) {
  for (const char* seite : {"", "<meta name=\"seite\" content=\"A5\">"}) {
    SCOPED_TRACE(seite);
    QByteArray text = layoutText("<p style=\"letter-spacing: 300px\">{{Text}}</p>");
    if (*seite)
      text.replace("content=\"10 10 10 10\">", "content=\"70 30 70 30\">" + QByteArray(seite));
    const Layout layout = layoutAus(text);
    Berichtsdaten daten;
    daten.datensaetze.assign(300, satzMitText(QStringLiteral("a ").repeated(300)));
    const Berichtsdokument dok(layout, daten, {}, nurPdf());
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    const int hoechstens = seitenHoechstens(seitenmassVon(layout));
    EXPECT_LE(dok.seitenzahl(), hoechstens);
    EXPECT_GT(dok.seitenzahl(), hoechstens * 9 / 10);
    ASSERT_GT(dok.warnungen().size(), 10);
    const QRegularExpression weggelassen(QStringLiteral("^Der Datensatz \\d+ wird weggelassen: Das Dokument würde "
                                                        "mehr als %1 Seiten füllen\\.")
                                             .arg(hoechstens));
    for (const QString& w : dok.warnungen())
      EXPECT_TRUE(weggelassen.match(w).hasMatch()) << w.toStdString();
    EXPECT_LE(dok.seitenzahl(), 1000);
  }
}

// Rows of a table closer than their lines' height (a line height of 50 % or less, where a row's
// text overflows its cell's box) break into pages as they stand, in a table and in a table nested
// in another: every one of 400 rows prints exactly once, read back from the PDF's text (the row
// below a page break was on no page, the lines above it were printed twice).
TEST(Seitensatz, EveryTableRowPrintsOnceAtAnyLineHeight) {
  testsupport::TempDir ordner;
  auto tabelle = [](const QString& stil) {
    QString zeilenMarkup;
    for (int i = 1; i <= 400; ++i)
      zeilenMarkup += QStringLiteral("<tr><td style=\"%1\">Zeile&nbsp;%2</td></tr>\n").arg(stil).arg(i, 3, 10, QChar(u'0'));
    return QStringLiteral("<table>\n%1</table>").arg(zeilenMarkup);
  };
  const struct {
    const char* name;
    QString kopf;
  } faelle[] = {
      {"10 pt at 50 %", tabelle("font-size: 10pt; line-height: 50%")},
      {"10 pt at 40 %", tabelle("font-size: 10pt; line-height: 40%")},
      {"4 pt at 50 %", tabelle("font-size: 4pt; line-height: 50%")},
      {"4 pt at 40 %", tabelle("font-size: 4pt; line-height: 40%")},
      {"8 pt at 45 %", tabelle("font-size: 8pt; line-height: 45%")},
      {"nested, 10 pt at 50 %", "<table><tr><td>" + tabelle("font-size: 10pt; line-height: 50%") + "</td></tr></table>"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Berichtsdaten daten;
    daten.datensaetze = {satzMitText("x")};
    const Berichtsdokument dok(layoutAus(layoutText("<p>{{Text}}</p>", f.kopf)), daten, {}, nurPdf());
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
    const QString text = pdfGelesen(dok, ordner, {"-raw"});
    EXPECT_EQ(alsText(nichtEinmal(text, 400)), "") << dok.seitenzahl() << " Seiten";
  }
}

namespace {

// A photograph-like picture of this size: a gradient with fine grain, which no format packs small.
void fotoSchreiben(const std::filesystem::path& pfad, QSize groesse) {
  QImage b(groesse, QImage::Format_RGB32);
  quint32 zufall = 12345;
  for (int y = 0; y < b.height(); ++y) {
    auto* zeile = reinterpret_cast<QRgb*>(b.scanLine(y));
    for (int x = 0; x < b.width(); ++x) {
      zufall = zufall * 1664525u + 1013904223u;
      const int korn = int(zufall >> 28);
      zeile[x] = qRgb((x * 255 / b.width() + korn) & 255, (y * 255 / b.height() + korn) & 255, (x + y + korn) & 255);
    }
  }
  EXPECT_TRUE(b.save(QString::fromStdString(pfad.string())));
}

} // namespace

// Every picture a document prints earns processor time by its pixels, named by the layout's own
// markup as by a value: three photographs of 4000 x 3000 in the layout's Graphics folder (whose
// decoding takes 1.2 to 1.6 s, and earned nothing: "Der Kopf des Layouts braucht mehr als 2,029 s
// Rechenzeit" on a busy machine) earn their share and print, on a busy machine too (at twice
// what the setting took on a quiet one, every other print was refused: "… mehr als 3,933 s").
TEST(Seitensatz, PicturesOfTheLayoutsMarkupEarnTheirDecoding) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Graphics");
  QString kopf;
  for (const char* name : {"eins.png", "zwei.jpg", "drei.jpg"}) {
    fotoSchreiben(ordner / "Graphics" / name, QSize(4000, 3000));
    kopf += QStringLiteral("<p><img src=\"Graphics/%1\" width=\"600\"/></p>").arg(name);
  }
  Berichtsdaten daten;
  daten.datensaetze = {satzMitText("Fenster")};
  const Layout layout = layoutAus(layoutText("<p>{{Text}}</p>", kopf));
  // Each picture is granted its share while it decodes, in the bound of the helper and the program
  // alike.
  EXPECT_EQ(bildanteile(layout, daten, QString::fromStdString(ordner.str())), std::vector<qint64>(3, satzzugabe(0, 12.0).count()));
  const Berichtsdokument dok(layout, daten, QString::fromStdString(ordner.str()), nurPdf());
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
}

// A kept document's pictures are decoded when it is set, each once: a later request (the PDF after
// the preview of the first page) decodes none again and builds no part anew, so it earns nothing
// beyond its bound, however the layout names its pictures: in its markup by src (on the last page,
// its size given), by a cell's, a table's, the body's background or a style's url(), one that does
// not decode, and one in the footer, which is built for every page.
TEST(Seitensatz, ALaterRequestDecodesNoPictureAgain) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Graphics");
  for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"})
    bildSchreiben(ordner / "Graphics" / name, QSize(300, 200), Qt::darkBlue);
  testsupport::writeFile(ordner / "Graphics/kaputt.png", "\x89PNG kein Bild");
  const QString schluss = "<p><img src=\"Graphics/a.png\" width=\"40\" height=\"30\"/><img src=\"Graphics/kaputt.png\"/></p>"
                          "<table background=\"Graphics/b.png\"><tr><td background=\"Graphics/c.png\">Schluss</td></tr></table>"
                          "<p style=\"background-image: url(Graphics/d.png)\">x</p>";
  const Layout layout = layoutAus(layoutText()
                                      .replace("<p>Schluss</p>", schluss.toUtf8())
                                      .replace("<p>Seite", "<p><img src=\"Graphics/e.png\" width=\"20\" height=\"10\"/>Seite")
                                      .replace("<body ", "<body background=\"Graphics/f.png\" "));
  Berichtsdaten daten;
  daten.datensaetze.assign(60, satzMitText(QStringLiteral("Fenster & Tür ").repeated(20)));
  qint64 gesetzt = 0, spaeter = 0;
  auto hoechstens = [](qint64& z) { return [&z](const Fortschritt& f) { z = std::max(z, f.zugabeMs + f.bildMs); }; };
  Seitensatz satz(auftragVon(layout, daten, QString::fromStdString(ordner.str())), hoechstens(gesetzt));
  ASSERT_GT(satz.seiten(), 2);
  Satzanfrage vorschau;
  vorschau.bildbreite = 60;
  vorschau.bis = 1;
  satz.zeichnen(vorschau, hoechstens(gesetzt));
  EXPECT_GE(gesetzt, satzzugabe(0, 300 * 200 / 1e6).count()) << "the setting decodes the pictures, each granted its share";
  Satzanfrage pdf;
  pdf.pdf = true;
  const Satzergebnis e = satz.zeichnen(pdf, hoechstens(spaeter));
  EXPECT_TRUE(e.pdf.startsWith("%PDF"));
  EXPECT_EQ(e.warnungen.join('\n').toStdString(), "Die Datei „Graphics/kaputt.png“ ist kein lesbares Bild und wird weggelassen.");
  EXPECT_EQ(spaeter, 0);
}
