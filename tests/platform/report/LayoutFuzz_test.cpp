// Layouts made from the demo layout by flipped bytes, cuts and pasted pieces of markup, and
// layouts built from those pieces alone. The reader never crashes; a layout it refuses gets a
// message naming the file; a layout it takes fills and prints all its pages within a second and
// within a memory bound. The figures of the run (inputs, slowest, peak memory) are printed.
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

#include <chrono>
#include <iostream>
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

  int laeufe = 0, genommen = 0;
  std::chrono::milliseconds langsamste{};
  int langsamsteNummer = -1;

  void SetUp() override {
    QFile f(QString::fromStdString(testsupport::sourcePath("data/Layouts/Angebot.tlay").string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    demo = f.readAll();
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::gray);
    ASSERT_TRUE(bild.save(QString::fromStdString((ordner / "bild.png").string())));
    QString lang;
    for (int i = 0; i < 400; ++i)
      lang += QStringLiteral("Zeile %1 einer langen Positionsbeschreibung\n").arg(i);
    const QString rtf = "{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0 Pos.   1       100,00\\par\\b fett\\b0\\par}";
    daten.variablen = {{"Anw_Firma_1", "Glasbau"}, {"Anw_Logopfad", "bild.png"}, {"Dok_Datum", "1.1.2027"}};
    for (int i = 0; i < 4; ++i)
      daten.datensaetze.push_back({{"Bezeichnung", i % 2 ? "" : QStringLiteral("Position %1").arg(i)},
                                   {"Bilddatei", "bild.png"},
                                   {"Text", i == 2 ? lang : QStringLiteral("kurz")},
                                   {"TextRTF", rtf}});
  }

  QByteArray stueck() { return stuecke[zufall() % std::size(stuecke)]; }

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
    if (zufall() % 2)
      text += "<!--Datensatz-->{{Text}}<!--/Datensatz-->";
    return text + "</body></html>";
  }

  // Reads, fills and prints one layout; each within its bounds.
  void pruefen(const QByteArray& text) {
    const testsupport::Rechenzeit uhr;
    QString fehler;
    const auto layout = layoutAusText(text, "/x/Layouts/Fuzz.tlay", fehler);
    if (layout) {
      ++genommen;
      Berichtsdokument dok(*layout, daten, QString::fromStdString(ordner.str()));
      QImage seite(105, 148, QImage::Format_RGB32);
      QPainter p(&seite);
      for (int s = 0; s < dok.seitenzahl(); ++s)
        dok.seiteZeichnen(p, s, seite.size());
      EXPECT_LT(dok.seitenzahl(), 200) << laeufe;
    } else {
      EXPECT_TRUE(fehler.contains("„Fuzz.tlay“")) << fehler.toStdString();
    }
    const auto dauer = uhr.verbraucht();
    EXPECT_TRUE(uhr.innerhalb(std::chrono::seconds(1))) << "input " << laeufe << ": " << text.left(200).toStdString();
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
  for (int i = 0; i < 250 && !HasFailure(); ++i)
    pruefen(i % 3 == 2 ? erzeugt() : veraendert());
  rusage nachher{};
  getrusage(RUSAGE_SELF, &nachher);
  // The peak of the whole process (what came before included): 1 GB at most.
  EXPECT_LT(nachher.ru_maxrss, 1024L * 1024 * testsupport::Grenzfaktor) << "kB";
  EXPECT_GT(genommen, 25);
  std::cout << "Layout-Fuzz: " << laeufe << " Eingaben, " << genommen << " genommen, langsamste Eingabe " << langsamsteNummer
            << " mit " << langsamste.count()
            << " ms, Spitzenspeicher " << nachher.ru_maxrss / 1024 << " MB (vorher " << vorher.ru_maxrss / 1024 << " MB)\n";
}

} // namespace
