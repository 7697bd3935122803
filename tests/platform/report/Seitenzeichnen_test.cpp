// Drawing a set document's pages: what a page is measured at, and which failed page is asked for
// again.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzauftrag.h"
#include "platform/report/Satzprogramm.h"

#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace platform::report;

namespace {

// One record a line of text; a page holds some sixty lines.
Layout zeilenlayout() {
  QString fehler;
  auto layout = layoutAusText("<html><head><meta name=\"raender\" content=\"10 10 10 10\"></head>"
                              "<body style=\"font-family: Arial; font-size: 10pt\">\n<p>Kopf</p>\n"
                              "<!--Datensatz-->\n<p>{{Text}}</p>\n<!--/Datensatz-->\n<p>Schluss</p>\n"
                              "<!--Fuss--><p>Seite {{Seite}} von {{Seiten}}</p><!--/Fuss-->\n</body></html>\n",
                              "/x/Layouts/Zeilen.tlay", fehler);
  EXPECT_TRUE(layout) << fehler.toStdString();
  return layout.value_or(Layout{});
}

// A record of n lines, each the text given.
Wertliste zeilensatz(int n, const QString& zeile) {
  QStringList zeilen;
  for (int i = 0; i < n; ++i)
    zeilen << zeile;
  return {{"Bezeichnung", ""}, {"Text", zeilen.join('\n')}};
}

// Runs the events until bedingung holds; false after a minute (a guard against a hang).
bool ereignisseBis(const std::function<bool()>& bedingung) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung()) {
    if (uhr.elapsed() > 60000 * testsupport::Grenzfaktor)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

} // namespace

// What a page is granted to draw follows what drawing the document's heaviest page took: the page
// measured is the one with the most characters, here the middle one of three (short lines on the
// first and the third page, long ones on the second), and the setting program says which it
// measures.
TEST(Seitensatz, TheHeaviestPageIsTheOneMeasured) {
  Berichtsdaten daten;
  daten.datensaetze = {zeilensatz(30, "a"), zeilensatz(56, "Isolierverglasung mit warmer Kante und Rahmen aus Aluminium"),
                       zeilensatz(50, "c")};
  struct Mithoerer : Satzwarten {
    void fortschritt(const QString& text, int, int) override {
      if (text.startsWith("Die Seite "))
        gemessen << text;
    }
    bool abgebrochen() override { return false; }
    QStringList gemessen;
  } mithoerer;
  Satzwunsch wunsch;
  wunsch.warten = &mithoerer;
  const Berichtsdokument dok(zeilenlayout(), daten, {}, wunsch);
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  ASSERT_EQ(dok.seitenzahl(), 3);
  EXPECT_EQ(mithoerer.gemessen.join(" | ").toStdString(), "Die Seite 2");
}

// A preview page that the user ended or whose helper was lost says so, and is asked for again
// (and drawn) when it comes into sight anew; asked for while it stays in sight, it is not. A page
// refused at its own bound keeps its message: asked again, it would end so again.
TEST(Berichtsdokument, APageEndedByTheUserOrALostHelperIsAskedForAgainWhenItComesIntoSight) {
  testsupport::TempDir ordner;
  const struct {
    const char* name;
    std::string helfer;  // what the setting program does with the page's request
    bool abbrechen;      // the user ends the page
    const char* meldung; // what the page says then
    bool nochmal;        // asked for again when it comes into sight
  } faelle[] = {
      {"Abbrechen", "exec sleep 600", true, "Das Zeichnen der Seite 2 wurde abgebrochen.", true},
      {"verlorenes Satzprogramm", "kill -KILL $$", false, "Das Satzprogramm wurde von außen beendet (Signal 9: hart beendet)", true},
      {"eigene Grenze", "exit " + std::to_string(satzSpeicherErschoepft), false, "braucht mehr als 1024 MB Speicher", false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Berichtsdaten daten;
    for (int i = 0; i < 3; ++i)
      daten.datensaetze.push_back(zeilensatz(50, QStringLiteral("Zeile %1").arg(i)));
    Satzwunsch wunsch;
    wunsch.vorab = 1; // the first page drawn with the setting: looking there asks for nothing
    const Berichtsdokument dok(zeilenlayout(), daten, {}, wunsch);
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    ASSERT_GE(dok.seitenzahl(), 3);
    ASSERT_TRUE(dok.seiteGezeichnet(0));

    const auto ersatz = ordner / "ersatz-satz";
    testsupport::writeFile(ersatz, "#!/bin/sh\n" + fall.helfer + "\n");
    std::filesystem::permissions(ersatz, std::filesystem::perms::owner_all);
    satzprogrammPfadSetzen(QString::fromStdString(ersatz.string()));
    dok.seitenAnfordern(1, 2);
    if (fall.abbrechen)
      dok.seitenAbbrechen();
    ASSERT_TRUE(ereignisseBis([&] { return !dok.seitenfehler(1).isEmpty(); }));
    EXPECT_TRUE(dok.seitenfehler(1).contains(QString::fromUtf8(fall.meldung))) << dok.seitenfehler(1).toStdString();
    satzprogrammPfadSetzen({}); // the setting program draws again

    const QString meldung = dok.seitenfehler(1);
    dok.seitenAnfordern(1, 2); // still in sight
    EXPECT_FALSE(dok.seitenstand()) << "asked for again while it stayed in sight";
    EXPECT_EQ(dok.seitenfehler(1).toStdString(), meldung.toStdString());

    dok.seitenAnfordern(0, 1);
    dok.seitenAnfordern(1, 2); // in sight anew
    if (!fall.nochmal) {
      EXPECT_FALSE(dok.seitenstand());
      EXPECT_EQ(dok.seitenfehler(1).toStdString(), meldung.toStdString());
      continue;
    }
    ASSERT_TRUE(dok.seitenstand());
    EXPECT_EQ(dok.seitenstand()->seite, 1);
    EXPECT_TRUE(dok.seitenfehler(1).isEmpty());
    ASSERT_TRUE(ereignisseBis([&] { return dok.seiteGezeichnet(1) || !dok.seitenfehler(1).isEmpty(); }));
    EXPECT_TRUE(dok.seiteGezeichnet(1)) << dok.seitenfehler(1).toStdString();
  }
}
