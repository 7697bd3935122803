// Layouts made from the demo layout by flipped bytes, cuts and pasted pieces of markup, and
// layouts built from those pieces alone, from attribute values and CSS lengths of every size,
// inline markup nested deep and references to resources, and from the syntax Qt reads that a
// pattern over the text does not (quotes holding ">", numbers as character references, unquoted,
// upper-case and doubled attributes, tags left open or misspelt, cells and rows outside tables,
// pictures without sizes, style rules after a "<"), some with the record block filled up to the
// record bound; rich-text values with fonts of every size. The reader never crashes; a layout it refuses gets a message naming the file; a layout
// it takes fills and prints all its pages within the processor time of its budget (two seconds for a few records)
// promise and within a memory bound. The figures of each run (inputs, slowest, peak memory) are
// printed.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"

#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <sys/resource.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <iostream>
#include <cmath>
#include <random>

using namespace platform::report;

namespace {

// Pieces the generated layouts are made of: markup Qt lays out, the layout's own blocks and
// placeholders, with and without their ends.
const char* const stuecke[] = {
    "<table>", "</table>", "<tr>", "<td>", "</td>", "</tr>", "<div>", "</div>", "<ul><li>", "</li></ul>",
    "<p>", "</p>", "<br/>", "<b>", "</b>", "<span style=\"font-size: 40pt\">", "</span>", "<hr/>",
    "<style>p { margin: 3px }</style>", "<img src=\"x.png\" width=\"400\" height=\"900\"/>",
    "{{Text}}", "{{#Text}}", "{{/Text}}", "{{^Bezeichnung}}", "{{/Bezeichnung}}", "{{TextRTF:rtf}}",
    "{{Bilddatei:bild 80}}", "{{Bilddatei:bild}}", "{{Seite}}", "{{Seiten}}", "{{", "}}", "{{#",
    "<!--Datensatz-->", "<!--/Datensatz-->", "<!--Fuss-->", "<!--/Fuss-->", "\n", "\n", "Wort ", "&amp;", "&#",
    "<meta name=\"seite\" content=\"A5\">", "<meta name=\"raender\" content=\"40 40 40 40\">", "<td colspan=\"9\">",
};

class LayoutFuzz : public ::testing::Test {
protected:
  testsupport::TempDir ordner;
  QByteArray demo;
  Berichtsdaten daten;
  std::mt19937 zufall{4711};

  int laeufe = 0, genommen = 0, ungeprueft = 0; // inputs, filled and printed, of them refused by the reader
  int seitenGrenze = 200;
  std::chrono::milliseconds langsamste{}; // processor time
  int langsamsteNummer = -1;

  int saetze = 4; // records filled, of the record bound's prepared

  void SetUp() override {
    QFile f(QString::fromStdString(testsupport::sourcePath("data/Layouts/Angebot.tlay").string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    demo = f.readAll();
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::gray);
    ASSERT_TRUE(bild.save(QString::fromStdString((ordner / "bild.png").string())));
    std::filesystem::create_directories(ordner / "Graphics");
    QImage gross(1000, 1400, QImage::Format_RGB32);
    gross.fill(Qt::gray);
    ASSERT_TRUE(gross.save(QString::fromStdString((ordner / "Graphics/gross.png").string())));
    QString lang;
    for (int i = 0; i < 400; ++i)
      lang += QStringLiteral("Zeile %1 einer langen Positionsbeschreibung\n").arg(i);
    const QString rtf = "{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0 Pos.   1       100,00\\par\\b fett\\b0\\par}";
    daten.variablen = {{"Anw_Firma_1", "Glasbau"}, {"Anw_Logopfad", "bild.png"}, {"Dok_Datum", "1.1.2027"}};
    for (int i = 0; i < maxDatensaetze; ++i)
      daten.datensaetze.push_back({{"Bezeichnung", i % 2 ? "" : QStringLiteral("Position %1").arg(i)},
                                   {"Bilddatei", "bild.png"},
                                   {"Text", i == 2 ? lang : QStringLiteral("kurz")},
                                   {"TextRTF", rtf}});
  }

  // A number of any size from 0 to 10^7, as layouts write them.
  QByteArray zahl() {
    const double wert = std::pow(10.0, double(zufall() % 7000) / 1000.0) - 1;
    return zufall() % 4 == 0 ? QByteArray::number(wert, 'e', 1) : QByteArray::number(qRound64(wert));
  }

  // Markup whose values set the size of what Qt lays out: attributes, CSS lengths and font sizes.
  QByteArray wertStueck() {
    static const char* const einheiten[] = {"", "px", "pt", "mm", "cm", "in", "em", "%"};
    const QByteArray laenge = zahl() + einheiten[zufall() % std::size(einheiten)];
    switch (zufall() % 8) {
    case 0: return "<td colspan=\"" + zahl() + "\" rowspan=\"" + zahl() + "\">";
    case 1: return "<table cellpadding=\"" + zahl() + "\" cellspacing=\"" + zahl() + "\" border=\"" + zahl() + "\"><tr><td>";
    case 2: return "<img src=\"bild.png\" width=\"" + laenge + "\" height=\"" + laenge + "\"/>";
    case 3: return "<p style=\"margin-top: " + laenge + "; padding-bottom: " + laenge + "\">";
    case 4: return "<span style=\"font-size: " + laenge + "\">";
    case 5: return "<p style=\"line-height: " + laenge + "\">";
    case 6: return "<style>p { margin-bottom: " + laenge + " } td { padding: " + laenge + " }</style>";
    default: return "<table width=\"" + laenge + "\"><tr><td height=\"" + laenge + "\">";
    }
  }

  // A number as Qt reads it and a pattern over the text may not: in character references.
  QByteArray verschluesselt(const QByteArray& zahl) {
    QByteArray text;
    for (char c : zahl)
      text += zufall() % 2 ? "&#" + QByteArray::number(int(c)) + ";" : "&#x" + QByteArray::number(int(c), 16) + ";";
    return text;
  }

  // Markup as Qt reads it: quotes holding ">", character references, unquoted, upper-case and
  // doubled attributes, tags left open or misspelt, cells and rows outside tables, pictures
  // without sizes, style rules after a "<".
  QByteArray qtSyntax() {
    switch (zufall() % 10) {
    case 0: return "<td title=\">\" colspan=\"" + zahl() + "\" rowspan=\"" + zahl() + "\">";
    case 1: return "<td colspan=\"" + verschluesselt(zahl()) + "\"><p style=\"margin-top: " + verschluesselt(zahl()) + "px\">";
    case 2: return "<TABLE CELLPADDING=" + zahl() + " BORDER=" + zahl() + "><TR><TD COLSPAN=" + zahl() + " WIDTH=" + zahl() + ">";
    case 3: return "<td colspan=\"1\" colspan=\"" + zahl() + "\" style=\"padding: 1px\" style=\"padding: " + zahl() + "px\">";
    case 4: return QByteArray(zufall() % 2 ? "<table><tr><td>x</tdd>" : "<table><tr><td>x</tabel>").repeated(1 + int(zufall() % 30));
    case 5: return QByteArray(zufall() % 2 ? "<td>" : "<tr>").repeated(1 + int(zufall() % 3000));
    case 6: return QByteArray("<img src=\"Graphics/gross.png\">").repeated(1 + int(zufall() % 300));
    case 7: return "<img src=\"Graphics/gross.png\" width=\"" + zahl() + "\">";
    case 8: return "<style>/* < */ td { padding: " + zahl() + "px } p { margin-top: " + zahl() + "mm; font-size: " + zahl() + "pt }</style>";
    default: return "<p STYLE=\"LINE-HEIGHT: " + zahl() + "%\"><SPAN STYLE=FONT-SIZE:" + zahl() + "PT>";
    }
  }

  // Inline markup nested up to a few hundred deep, closed or not.
  QByteArray verschachtelt() {
    static const char* const marken[] = {"b", "i", "u", "span", "font", "a", "sub", "em"};
    const char* marke = marken[zufall() % std::size(marken)];
    const int tiefe = 1 + int(zufall() % 200);
    const QByteArray auf = "<" + QByteArray(marke) + ">", zu = "</" + QByteArray(marke) + ">";
    return auf.repeated(tiefe) + "x" + (zufall() % 2 ? zu.repeated(tiefe) : QByteArray());
  }

  // References to resources that are there, missing, far away or made up.
  QByteArray verweis() {
    static const char* const ziele[] = {"bild.png", "fehlt.png", "../../../../bild.png", "file:bild.png", "http://example.invalid/x.png",
                                        "data:image/png;base64,iVBORw0KGgo=", "bild:1", "qrc:/x.png", "", "%00", "/dev/zero", "file:///dev/zero"};
    const QByteArray ziel = ziele[zufall() % std::size(ziele)];
    return zufall() % 2 ? "<img src=\"" + ziel + "\"/>" : "<table background=\"" + ziel + "\"><tr><td>x</td></tr></table>";
  }

  void zahlenZeigen(const char* name, const rusage& vorher, const rusage& nachher) const {
    std::cout << name << ": " << laeufe << " Eingaben, " << genommen - ungeprueft << " genommen (" << ungeprueft
              << " abgelehnte ungeprüft gedruckt), langsamste Eingabe " << langsamsteNummer << " mit "
              << langsamste.count() << " ms Prozessorzeit, Spitzenspeicher " << nachher.ru_maxrss / 1024 << " MB (vorher "
              << vorher.ru_maxrss / 1024 << " MB)\n";
  }

  QByteArray stueck() {
    switch (zufall() % 8) {
    case 0: return wertStueck();
    case 1: return zufall() % 8 == 0 ? verschachtelt() : verweis();
    case 2: return qtSyntax();
    default: return stuecke[zufall() % std::size(stuecke)];
    }
  }

  QByteArray veraendert() {
    QByteArray text = demo;
    switch (zufall() % 3) {
    case 0: // flipped bytes
      for (unsigned k = 0; k <= zufall() % 8; ++k)
        text[zufall() % text.size()] ^= char(1u << (zufall() % 8));
      break;
    case 1: // cut
      text.truncate(zufall() % text.size());
      break;
    default: // pieces pasted in, some of them many times
      for (unsigned k = 0; k <= zufall() % 20; ++k)
        text.insert(zufall() % text.size(), stueck().repeated(zufall() % 4 == 0 ? 1 + zufall() % 300 : 1));
    }
    return text;
  }

  QByteArray erzeugt() {
    QByteArray text = "<html><body>";
    const unsigned n = 20 + zufall() % 2000;
    for (unsigned k = 0; k < n; ++k)
      text += stueck();
    if (zufall() % 2) {
      text += "<!--Datensatz-->{{Text}}";
      for (unsigned k = 0; k < zufall() % 8; ++k)
        text += stueck();
      text += "<!--/Datensatz-->";
    }
    return text + "</body></html>";
  }

  // A rich-text value: text in fonts of every size, up to 32 KB, with paragraphs and groups.
  QString rtfWert() {
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}";
    const int laenge = int(std::pow(2.0, double(zufall() % 15)));
    while (rtf.size() < laenge) {
      switch (zufall() % 6) {
      case 0: rtf += "\\fs" + zahl() + " "; break;
      case 1: rtf += "\\par "; break;
      case 2: rtf += "{\\b\\fs" + zahl() + " fett} "; break;
      default: rtf += "Fenster 1000 x 1200 ";
      }
    }
    return QString::fromLatin1(rtf + "}");
  }

  // The processor time of the setting program.
  static std::chrono::milliseconds kinderzeit() { return testsupport::kinderverbrauch().zeit; }

  // Reads, fills and prints one layout; each within its bounds.
  void pruefen(const QByteArray& text) {
    // Only a guard against a hang: the slowest input takes some 0.2 s, beside other work 0.7 s.
    const testsupport::Rechenzeit uhr(std::chrono::seconds(5));
    const auto kinderVorher = kinderzeit();
    std::chrono::milliseconds budget{};
    QString fehler;
    auto layout = layoutAusText(text, "/x/Layouts/Fuzz.tlay", fehler);
    if (!layout) {
      EXPECT_TRUE(fehler.contains("„Fuzz.tlay“")) << fehler.toStdString();
    }
    if (!layout && zufall() % 4 == 0) {
      // The reader's checks of the text are no guard: the markup it refused goes to Qt as the
      // head of the demo layout all the same (its placeholders taken apart, whose sections the
      // fill follows only once they are checked).
      layout = layoutAusText(demo, "/x/Layouts/Fuzz.tlay", fehler);
      layout->kopf = QString::fromUtf8(text).replace(QStringLiteral("{{"), QStringLiteral("{ {"));
      ++ungeprueft;
    }
    if (layout) {
      ++genommen;
      Berichtsdaten gefuellt = daten;
      gefuellt.datensaetze.resize(size_t(saetze));
      Satzwunsch nurPdf;
      nurPdf.bildbreite = 0;
      Berichtsdokument dok(*layout, gefuellt, QString::fromStdString(ordner.str()), nurPdf);
      EXPECT_LT(dok.seitenzahl(), seitenGrenze) << laeufe;
      dok.pdf();
      // The setting, then the PDF drawn.
      budget = dok.grenzen().rechenzeit + (budgetJeAnfrage * langsamerBau + dok.seitenzahl() * dok.grenzen().jeSeite);
    }
    const auto dauer = uhr.verbraucht() + kinderzeit() - kinderVorher;
    EXPECT_TRUE(uhr.innerhalb()) << "input " << laeufe << ": " << text.left(200).toStdString();
    // The document's budget (two seconds for four records), and the program's own work with the
    // helper's end past its bound: some 100 ms on a quiet machine, 670 ms seen at a load of 60. A
    // helper its bound did not end runs on to the program's grace, three seconds more.
    EXPECT_LE(dauer, budget + std::chrono::milliseconds(1500) * testsupport::Grenzfaktor) << "input " << laeufe << " with the setting program";
    if (dauer > langsamste) {
      langsamste = dauer;
      langsamsteNummer = laeufe;
    }
    ++laeufe;
  }
};

TEST_F(LayoutFuzz, ReadFillAndPrintStayWithinTimeAndMemory) {
  rusage vorher{};
  getrusage(RUSAGE_SELF, &vorher);
  // A sanitized build runs each input many times slower; it checks fewer of them for memory faults.
  const int eingaben = testsupport::Grenzfaktor == 1 ? 250 : 50;
  for (int i = 0; i < eingaben && !HasFailure(); ++i) {
    saetze = i % 3 == 2 && zufall() % 8 == 0 ? maxDatensaetze : 4;
    pruefen(i % 3 == 2 ? erzeugt() : veraendert());
  }
  rusage nachher{};
  getrusage(RUSAGE_SELF, &nachher);
  // The peak of the whole process (what came before included): 1 GB at most.
  EXPECT_LT(nachher.ru_maxrss, 1024L * 1024 * testsupport::Grenzfaktor) << "kB";
  EXPECT_GT(genommen - ungeprueft, eingaben / 10);
  zahlenZeigen("Layout-Fuzz", vorher, nachher);
}

// The demo layout filled with rich-text values of every font size and length.
TEST_F(LayoutFuzz, RichTextValuesFillAndPrintWithinTimeAndMemory) {
  rusage vorher{};
  getrusage(RUSAGE_SELF, &vorher);
  seitenGrenze = 2000; // four values of 32 KB in the largest font fill a few hundred pages each
  // A sanitized build sets each of these documents of hundreds of pages many times slower; it
  // checks fewer of them for memory faults.
  const int eingaben = testsupport::Grenzfaktor == 1 ? 30 : 8;
  for (int i = 0; i < eingaben && !HasFailure(); ++i) {
    for (int k = 0; k < saetze; ++k)
      daten.datensaetze[size_t(k)].back().second = rtfWert();
    pruefen(demo);
  }
  rusage nachher{};
  getrusage(RUSAGE_SELF, &nachher);
  EXPECT_LT(nachher.ru_maxrss, 1024L * 1024 * testsupport::Grenzfaktor) << "kB";
  zahlenZeigen("RTF-Fuzz", vorher, nachher);
}

} // namespace
