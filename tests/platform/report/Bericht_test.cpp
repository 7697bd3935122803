#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"

#include "platform/report/ListenAnbieter.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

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

Layout layoutAus(const QByteArray& text) {
  QString fehler;
  auto layout = layoutAusText(text, "Test.tlay", fehler);
  EXPECT_TRUE(layout) << fehler.toStdString();
  return layout.value_or(Layout{});
}

// The text of each page of the document's PDF.
QStringList seitentexte(const Berichtsdokument& dok, const testsupport::TempDir& ordner) {
  const QString pdf = QString::fromStdString((ordner / "bericht.pdf").string());
  QString fehler;
  EXPECT_TRUE(dok.alsPdfSpeichern(pdf, fehler)) << fehler.toStdString();
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(20000);
  QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
  if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
    seiten.removeLast();
  return seiten;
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
      {"too large", gross, "5 MB"},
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
}
