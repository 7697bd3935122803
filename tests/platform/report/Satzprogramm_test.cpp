// The setting program as the program runs it: every way it can fail has its own German message
// and writes nothing; each bound it keeps (processor time, memory, the budget's growth with the
// document) ends the work with that bound's own message; a waiter can end it; no child is left.
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzprogramm.h"
#include "platform/common/PrivaterOrdner.h"
#include "platform/common/Programmzustand.h"

#include "platform/report/AuftragVon.h"
#include "support/Kindprozess.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::report;

namespace {

Layout layoutAus(const QString& satz, const QString& kopf = "<p>Kopf</p>", const QString& fuss = "<p>Seite {{Seite}} von {{Seiten}}</p>") {
  QString fehler;
  const QByteArray text = QStringLiteral("<html><head><meta name=\"raender\" content=\"10 10 10 10\"></head>"
                                         "<body style=\"font-family: Arial; font-size: 10pt\">\n%1\n<!--Datensatz-->\n%2\n"
                                         "<!--/Datensatz-->\n<p>Schluss</p>\n<!--Fuss-->%3<!--/Fuss-->\n"
                                         "</body></html>\n")
                              .arg(kopf, satz, fuss)
                              .toUtf8();
  auto layout = layoutAusText(text, "/x/Layouts/Probe.tlay", fehler);
  EXPECT_TRUE(layout) << fehler.toStdString();
  return layout.value_or(Layout{});
}

Berichtsdaten datenMit(int saetze, const QString& text) {
  Berichtsdaten daten;
  for (int i = 0; i < saetze; ++i)
    daten.datensaetze.push_back({{"Bezeichnung", ""}, {"Text", text}});
  return daten;
}

// No child of this process is left: each run reaps its helper.
bool keinKindUebrig() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// Saves the document's PDF to a fresh name; true when a file is there after.
bool pdfGeschrieben(const Berichtsdokument& dok, const testsupport::TempDir& ordner) {
  const QString pdf = QString::fromStdString((ordner / "probe.pdf").string());
  QFile::remove(pdf);
  QString fehler;
  const bool gespeichert = dok.alsPdfSpeichern(pdf, fehler);
  EXPECT_EQ(gespeichert, fehler.isEmpty()) << fehler.toStdString();
  return QFile::exists(pdf);
}

// A stand-in for the setting program: a shell script doing what befehl says.
QString ersatzprogramm(const testsupport::TempDir& ordner, const char* befehl) {
  const auto pfad = ordner / "ersatz-satz";
  testsupport::writeFile(pfad, std::string("#!/bin/sh\n") + befehl + "\n");
  std::filesystem::permissions(pfad, std::filesystem::perms::owner_all);
  return QString::fromStdString(pfad.string());
}

// Waits for the first progress, then ends the work.
class Abbrecher : public Satzwarten {
public:
  void fortschritt(const QString&, int, int) override { ++meldungen; }
  bool abgebrochen() override { return meldungen > 0; }
  int meldungen = 0;
};

std::chrono::milliseconds ms(int n) { return std::chrono::milliseconds(n * langsamerBau); }

} // namespace

// The helper cannot start, is crashed, killed from outside, hangs, exits oddly or says nothing
// readable: each its own message, nothing written, the helper reaped.
TEST(Satzprogramm, EachFailureOfTheHelperHasItsOwnMessageAndWritesNothing) {
  testsupport::TempDir ordner;
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  const Berichtsdaten daten = datenMit(2, "Fenster");
  const struct {
    const char* name;
    const char* befehl; // nullptr: a path where nothing is
    const char* erwartet;
  } faelle[] = {
      {"missing", nullptr, "Das Satzprogramm „fehlt-satz“ lässt sich nicht starten: Die Datei oder der Ordner ist nicht vorhanden. Es wurde nichts gedruckt."},
      {"crash", "kill -SEGV $$", "Das Satzprogramm ist abgestürzt (Signal 11: Speicherzugriffsfehler). Es wurde nichts gedruckt."},
      {"killed", "kill -KILL $$", "Das Satzprogramm wurde von außen beendet (Signal 9: hart beendet), etwa weil dem Rechner der Speicher ausging. Es wurde nichts gedruckt."},
      {"hang", "exec sleep 60", "Das Satzprogramm antwortet nicht mehr: Es hat 0,3 s lang weder gerechnet noch Seiten geliefert und wurde beendet. Es wurde nichts gedruckt."},
      {"exit code", "exit 7", "Das Satzprogramm endete unerwartet mit dem Code 7. Es wurde nichts gedruckt."},
      {"garbage", "echo Seiten", "Das Satzprogramm hat keine lesbaren Seiten geliefert. Es wurde nichts gedruckt."},
  };
  for (const auto& f : faelle) {
    satzprogrammPfadSetzen(f.befehl ? ersatzprogramm(ordner, f.befehl) : QString::fromStdString((ordner / "fehlt-satz").string()));
    Satzwunsch wunsch;
    wunsch.grenzen = Satzgrenzen{};
    // Only the stand-in that hangs meets the watchdog; the others end on their own, however
    // long a busy machine takes to start them.
    if (std::string_view(f.name) == "hang")
      wunsch.grenzen->wache = std::chrono::milliseconds(300);
    const Berichtsdokument dok(layout, daten, {}, wunsch);
    EXPECT_EQ(dok.abbruch().toStdString(), std::string(f.erwartet)) << f.name;
    EXPECT_FALSE(dok.abgebrochen()) << f.name;
    EXPECT_FALSE(pdfGeschrieben(dok, ordner)) << f.name;
    EXPECT_TRUE(keinKindUebrig()) << f.name;
  }
  ProgrammzustandZuruecksetzen();
}

// With no descriptor left to open, the helper is not started and the message says why; the
// limit of the process is restored after.
TEST(Satzprogramm, ADescriptorLimitGivesItsOwnMessage) {
#ifdef TALV_SANITIZED
  // The undefined-behaviour sanitizer opens a pipe to test whether an object's memory can be read
  // before it checks its type: under the limit that fails, and it reports a sound object as broken.
  GTEST_SKIP() << "the sanitizer's own type check needs descriptors the limit takes away";
#endif
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  rlimit vorher{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &vorher), 0);
  // The lowest free descriptor is the next one opened: the limit leaves the connection to the
  // helper one of the two descriptors it needs.
  const int frei = ::dup(0);
  ASSERT_GE(frei, 0);
  ::close(frei);
  const rlimit eng{rlim_t(frei + 1), vorher.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &eng), 0);
  const Berichtsdokument dok(layout, datenMit(1, "Fenster"));
  setrlimit(RLIMIT_NOFILE, &vorher);
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Satzprogramm „talvenor-satz“ lässt sich nicht starten: Es sind zu viele Dateien gleichzeitig "
                                         "geöffnet. Es wurde nichts gedruckt.");
  EXPECT_TRUE(dok.pdf().isEmpty());
}

// The helper stays for the next print: a second document and the pages drawn later take no new
// process, each request has a processor-time bound of its own (the prints take twice the bound
// together), and a document whose helper has set another since, or was ended, still gives its
// PDF and its pages: the document goes again with the request. A helper ended while it waits is
// replaced without a word.
TEST(Satzprogramm, TheHelperIsKeptBetweenPrintsAndStartedAnewAfterItEnded) {
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  Satzwunsch wunsch;
  // The first request has the helper's start in its processor time too (Qt and its fonts, which
  // took more than 0.4 s beside busy loops); the prints after it have a tenth of that.
  wunsch.grenzen = Satzgrenzen{ms(4000), ms(30), budgetSpeicherMb, ms(30000)};
  const Berichtsdokument erstes(layout, datenMit(40, QStringLiteral("Fenster ").repeated(30)), {}, wunsch);
  ASSERT_TRUE(erstes.abbruch().isEmpty()) << erstes.abbruch().toStdString();
  wunsch.grenzen->rechenzeit = ms(400);
  const pid_t helfer = bereitesSatzprogramm();
  ASSERT_GT(helfer, 0);
  // Prints until the helper has used twice the bound in all: the documents grow, so a fast computer
  // gets there too; the count only guards against a hang.
  const auto vorher = testsupport::kinderverbrauch().zeit;
  for (int i = 0; i < 5000 && testsupport::kinderverbrauch().zeit - vorher < 2 * ms(400); ++i) {
    const Berichtsdokument dok(layout, datenMit(40 + i, QStringLiteral("Fenster ").repeated(30)), {}, wunsch);
    ASSERT_TRUE(dok.pdf().startsWith("%PDF")) << i << ": " << dok.abbruch().toStdString();
  }
  EXPECT_GE(testsupport::kinderverbrauch().zeit - vorher, 2 * ms(400));
  EXPECT_EQ(bereitesSatzprogramm(), helfer) << "no new helper was started";
  // The first document again, after others were set in its helper, then after the helper ended.
  EXPECT_TRUE(erstes.pdf().startsWith("%PDF"));
  EXPECT_FALSE(erstes.seitenbild(erstes.seitenzahl() - 1).isNull());
  ASSERT_EQ(::kill(helfer, SIGKILL), 0);
  while (::kill(helfer, 0) == 0 && waitpid(helfer, nullptr, WNOHANG) == 0)
    usleep(1000);
  EXPECT_FALSE(erstes.seitenbild(0).isNull()) << erstes.seitenfehler(0).toStdString();
  EXPECT_NE(bereitesSatzprogramm(), helfer);
  EXPECT_GT(bereitesSatzprogramm(), 0);
}

// A waiter that ends the work: the helper is ended and reaped, nothing is printed, and that is no
// failure.
TEST(Satzprogramm, AnEndedPrintWritesNothingAndLeavesNoHelper) {
  testsupport::TempDir ordner;
  Abbrecher abbrecher;
  Satzwunsch wunsch;
  wunsch.warten = &abbrecher;
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(50, "Fenster"), {}, wunsch);
  EXPECT_GT(abbrecher.meldungen, 0);
  EXPECT_TRUE(dok.abgebrochen());
  EXPECT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  EXPECT_FALSE(pdfGeschrieben(dok, ordner));
  EXPECT_TRUE(dok.seitenbild(0).isNull());
  EXPECT_TRUE(keinKindUebrig());
}

namespace {

// The bound a time bound's message for part teil of Probe.tlay names (any part where teil is
// empty); none where the message is another. The bound is the request's and what the setting
// earned until it ended (what Qt built, the pictures decoded): from the request's to that and
// what all the document's text may earn.
std::optional<std::chrono::milliseconds> genannteGrenze(const QString& abbruch, const QString& teil = {}) {
  const QRegularExpression muster(QStringLiteral("^Das Layout „Probe\\.tlay“ wird nicht gedruckt: %1 braucht mehr als ([0-9]+(,[0-9]+)?) s "
                                                 "Rechenzeit\\. Bitte das Layout vereinfachen oder weniger Datensätze drucken\\.$")
                                      .arg(teil.isEmpty() ? QStringLiteral(".*") : QRegularExpression::escape(teil)));
  const QRegularExpressionMatch m = muster.match(abbruch);
  if (!m.hasMatch())
    return std::nullopt;
  return std::chrono::milliseconds(qRound64(m.captured(1).replace(u',', u'.').toDouble() * 1000)); // as named, never scaled again
}

// Whether abbruch is a time bound's message naming a bound from grenze to grenze and what zeichen
// characters and the pictures' megapixel may earn.
::testing::AssertionResult zeitgrenzeGenannt(const QString& abbruch, std::chrono::milliseconds grenze, qint64 zeichen,
                                             const QString& teil = {}, double megapixel = 0) {
  const auto genannt = genannteGrenze(abbruch, teil);
  if (genannt && *genannt >= grenze && *genannt <= grenze + satzzugabe(zeichen, megapixel))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (abbruch.isEmpty() ? std::string("no bound was passed: the document printed") : abbruch.toStdString());
}

} // namespace

// The processor-time bound ends the helper at its bound, by its timer (SIGPROF; not later, as the
// system's processor limit behind it would, with SIGXCPU), and names the part that passed it.
TEST(Satzprogramm, TheTimeBoundEndsTheHelperAndNamesThePart) {
  testsupport::TempDir ordner;
  // Qt's line breaker takes time with the square of a long run of short runs with no break. The
  // bound leaves the helper's start and the layout's head far below it also on a busy machine,
  // where they took more than 0.4 s of processor time: the long record is the part that passes it.
  Berichtsdaten daten = datenMit(2, "Fenster");
  daten.datensaetze[1] = {{"Bezeichnung", "Lang"}, {"Text", QStringLiteral("aα").repeated(60000)}};
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{ms(1000), {}, budgetSpeicherMb, ms(30000)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), daten, {}, wunsch);
  EXPECT_TRUE(zeitgrenzeGenannt(dok.abbruch(), ms(1000), 130000, "Der Datensatz 2 („Lang“)"));
  EXPECT_EQ(dok.satzEndsignal(), SIGPROF) << "ended at its own bound";
  EXPECT_FALSE(pdfGeschrieben(dok, ordner));
}

// What the pictures earn pays for their decoding, never for another part's setting: beside three
// plain photographs of 4000 x 3000 in the layout's head, whose shares come to 21.6 s of processor
// time while decoding them takes a small part of a second, the long record ends at its own bound
// and what the pictures' decoding took, far within one picture's share. Before, their shares
// were one pool the whole document spent, and the record ran on into it: "Der Datensatz 2 braucht
// mehr als 24,065 s Rechenzeit", against 2.3 s without the pictures.
TEST(Satzprogramm, WhatThePicturesEarnPaysForNoRecordsSetting) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Graphics");
  QImage foto(4000, 3000, QImage::Format_RGB32);
  foto.fill(QColor(90, 140, 60));
  QString kopf;
  for (const char* name : {"eins.jpg", "zwei.jpg", "drei.jpg"}) {
    ASSERT_TRUE(foto.save(QString::fromStdString((ordner / "Graphics" / name).string())));
    kopf += QStringLiteral("<p><img src=\"Graphics/%1\" width=\"600\"/></p>").arg(name);
  }
  Berichtsdaten daten = datenMit(2, "Fenster");
  daten.datensaetze[1] = {{"Bezeichnung", "Lang"}, {"Text", QStringLiteral("aα").repeated(60000)}};
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{ms(1000), {}, budgetSpeicherMb, ms(30000)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>", kopf), daten, QString::fromStdString(ordner.str()), wunsch);
  EXPECT_TRUE(zeitgrenzeGenannt(dok.abbruch(), ms(1000), 130000, "Der Datensatz 2 („Lang“)", 12.0)) << "at most one picture's share";
}

// A document of many small parts keeps the bound it names, however each part moves it on with
// what it earns: the helper that passed it ends at the next part. Before, each part armed the timer
// again a moment ahead, before the system's next clock tick looked at it, and the bound slipped to
// the program's own end of the helper (1,000 records at a 20 ms base used 1.5 s against 0.16 s).
// The bound is passed in every build and on any machine: a record here is a small table in a
// table, which takes Qt some 200 to 400 µs to set (an optimised build) and earns what its few
// characters do (some 8 µs); receiving it takes some 5 µs. The bound, widened as the build's are,
// grants each record 45 µs, between the two by a wide margin either way, so the document is
// received within it and its records pass it.
TEST(Satzprogramm, ADocumentOfManySmallPartsKeepsTheBoundItNames) {
  const auto grenze = ms(200);
  const auto saetze = grenze / std::chrono::microseconds(45 * langsamerBau);
  Berichtsdaten daten;
  for (int i = 0; i < saetze; ++i)
    daten.datensaetze.push_back({{"Bezeichnung", QStringLiteral("P%1").arg(i)}, {"Text", ""}});
  const Layout layout = layoutAus("<table border=\"1\"><tr><td><table border=\"1\"><tr><td>{{Bezeichnung}}</td></tr></table></td></tr></table>");
  // A helper kept from a small print first: the start of one started for the request would count.
  const Berichtsdokument klein(layout, datenMit(1, "Fenster"));
  ASSERT_TRUE(klein.abbruch().isEmpty()) << klein.abbruch().toStdString();
  Satzwunsch wunsch;
  wunsch.bildbreite = 0;
  wunsch.grenzen = Satzgrenzen{grenze, {}, budgetSpeicherMb, ms(60000)};
  const Berichtsdokument dok(layout, daten, {}, wunsch);
  const auto genannt = genannteGrenze(dok.abbruch());
  ASSERT_TRUE(genannt) << dok.abbruch().toStdString();
  EXPECT_TRUE(dok.abbruch().contains(QStringLiteral("Der Datensatz "))) << "ended at the record that passed it: " << dok.abbruch().toStdString();
  // Past the bound by a part and the signal's way at most (1.00 to 1.03 times it, measured); a
  // bound that slipped only a little would be 1.4 times it.
  EXPECT_LE(dok.satzRechenzeit(), *genannt * 6 / 5) << dok.abbruch().toStdString();
}

// A helper that computes past its bound without ending itself (one that set no timer) is ended
// by the program three seconds of processor time past the bound, with the bound's message (the
// watchdog, which only a hang reaches, would give its own). The program counts a request's pages
// as the helper does, each with ten times what the document's setting measured a page to cost: a
// helper that says it draws a page measured at 250 ms has 2,6 s, not the request's own 0,1 s.
TEST(Satzprogramm, TheProgramEndsAHelperComputingPastItsBound) {
  struct Fall {
    const char* name;
    std::optional<Fortschritt> gesagt; // what the stand-in says before it computes
    const char* abbruch;
    std::chrono::milliseconds mindestens; // the bound and the program's grace past it
  } faelle[] = {
      {"the request's bound", std::nullopt, "Das Dokument braucht mehr als 0,1 s", std::chrono::milliseconds(100) + satzNachspielzeit},
      {"a page measured when set", Fortschritt{"Die Seite 1", 0, 1, 1, 250}, "Die Seite 1 braucht mehr als 2,6 s", std::chrono::milliseconds(2600) + satzNachspielzeit},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    testsupport::TempDir ordner;
    const auto gesagt = ordner / "gesagt";
    testsupport::writeFile(gesagt, f.gesagt ? rahmen(Nachricht::Fortschritt, fortschrittSchreiben(*f.gesagt)).toStdString() : "");
    satzprogrammPfadSetzen(ersatzprogramm(ordner, ("cat '" + gesagt.string() + "'\nwhile :; do :; done").c_str()));
    Satzwunsch wunsch;
    // The stand-in is a shell of any build: its bounds are not widened for this one.
    wunsch.grenzen = Satzgrenzen{std::chrono::milliseconds(100), {}, budgetSpeicherMb, std::chrono::minutes(5)};
    const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"), {}, wunsch);
    EXPECT_EQ(dok.abbruch().toStdString(), std::string("Das Layout „Probe.tlay“ wird nicht gedruckt: ") + f.abbruch +
                                               " Rechenzeit. Bitte das Layout vereinfachen oder weniger Datensätze drucken.");
    EXPECT_GE(dok.satzRechenzeit(), f.mindestens);
    EXPECT_TRUE(keinKindUebrig());
  }
}

// The memory bound ends a helper that would take more, with its own message naming the part.
TEST(Satzprogramm, TheMemoryBoundEndsTheHelperAndNamesThePart) {
#ifdef TALV_SANITIZED
  GTEST_SKIP() << "the address sanitizer's shadow memory counts as address space: no memory bound there";
#endif
  testsupport::TempDir ordner;
  Berichtsdaten daten = datenMit(1, "Fenster");
  daten.datensaetze.push_back({{"Bezeichnung", "Viel"}, {"Text", QStringLiteral("Wintergarten ").repeated(300000)}});
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{ms(30000), {}, 32, ms(60000)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), daten, {}, wunsch);
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Layout „Probe.tlay“ wird nicht gedruckt: Der Datensatz 2 („Viel“) braucht mehr als 32 MB "
                                         "Speicher. Bitte das Layout vereinfachen oder kleinere Bilder verwenden.");
  EXPECT_FALSE(pdfGeschrieben(dok, ordner));
}

// The budget grows with the document: on the least base (a millisecond) a document of 1,000
// records is refused, as receiving and reading it alone takes more, and the same base with what
// its records give prints it. Before, the base was a quarter of the document's measured need; but
// the text Qt builds and the pages earn their time as they are counted, which on a busy machine
// covered the rest, and the document printed on its base alone.
// The records' share is granted Reichlich times over, so that the setting takes a tenth of it at
// most and a busy machine never reaches it, while a budget that does not grow with the records
// stays at the base and is still refused. How much room the program's own share leaves on a
// slower computer is a matter of speed, which bench/angebotsdruck_bench measures (the budget beside
// the setting program's processor time).
TEST(Satzprogramm, TheBudgetGrowsWithWhatWasFilledIn) {
  const Layout layout = layoutAus("<table border=\"1\"><tr><td>{{Bezeichnung}}</td><td>{{Text}}</td></tr></table>");
  Berichtsdaten daten;
  for (int i = 0; i < 1000; ++i)
    daten.datensaetze.push_back({{"Bezeichnung", QStringLiteral("Position %1").arg(i)},
                                 {"Text", QStringLiteral("Fenster %1 x %2 mm, Dreh-Kipp, Glas Ug 1,1 ").arg(1000 + i).arg(1200).repeated(3)}});
  const auto grund = std::chrono::milliseconds(1);
  Satzwunsch nurGrund;
  nurGrund.bildbreite = 0;
  nurGrund.grenzen = Satzgrenzen{grund * langsamerBau, {}, budgetSpeicherMb, ms(60000)};
  const Berichtsdokument ohne(layout, daten, {}, nurGrund);
  EXPECT_TRUE(ohne.abbruch().contains("Rechenzeit")) << "the document needs more than the base: " << ohne.abbruch().toStdString();

  constexpr int Reichlich = 10;
  const Satzgrenzen nurBasis = satzbudget(Fuellung{}, grund);
  Satzwunsch gewachsen = nurGrund;
  gewachsen.grenzen = satzbudget(berichtFuellen(layout, daten, {}), grund);
  gewachsen.grenzen->rechenzeit = nurBasis.rechenzeit + Reichlich * (gewachsen.grenzen->rechenzeit - nurBasis.rechenzeit);
  const Berichtsdokument mit(layout, daten, {}, gewachsen);
  EXPECT_TRUE(mit.abbruch().isEmpty()) << mit.abbruch().toStdString();
  EXPECT_GT(mit.seitenzahl(), 20);
}

// Each share of the budget grows in step with what it measures, from the records a print's own
// bound counts to the pixels of the pictures decoded and the pages drawn: twice as much earns
// twice the share, and none is its base alone. A budget held at its base (every document 2 s,
// whatever its size) kept every other test green; a large offer then no longer printed on a
// computer half as fast.
TEST(Satzprogramm, EachShareOfTheBudgetGrowsInStepWithWhatItMeasures) {
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  const Satzgrenzen eigene = Berichtsdokument(layout, datenMit(1, "Fenster")).grenzen();
  const struct {
    const char* name;
    std::function<std::chrono::milliseconds(int)> budget; // for k times as much
  } faelle[] = {
      {"records (the print's own bound)", [&](int k) { return Berichtsdokument(layout, datenMit(100 * k, "Fenster")).grenzen().rechenzeit; }},
      {"characters Qt built", [](int k) { return satzzugabe(100000 * k, 0); }},
      {"megapixels decoded", [](int k) { return satzzugabe(0, 12.0 * k); }},
      {"pages drawn", [&](int k) { return anfragegrenze({}, eigene.jeSeite, Fortschritt{{}, 0, 0, 10 * k, 40}); }},
      {"what the heaviest page took when set", [&](int k) { return anfragegrenze({}, eigene.jeSeite, Fortschritt{{}, 0, 0, 10, 40 * k}); }},
      {"printer pixels of a page", [&](int k) { return druckbudget(eigene, 2480 * k, 3508).jeSeite; }},
  };
  for (const auto& fall : faelle) {
    const auto eins = fall.budget(1), zwei = fall.budget(2), drei = fall.budget(3);
    EXPECT_GT(zwei, eins) << fall.name << " grows the budget";
    EXPECT_NEAR(double((drei - zwei).count()), double((zwei - eins).count()), langsamerBau) << fall.name << " grows it in step";
  }
}

// The budget's figures, each ten times what its work takes on a quiet machine: a photograph of 12
// megapixels is granted 7.2 s to decode (600 ms a megapixel), the pictures together at most two
// minutes, and a page set for the printer 760 ms a megapixel of its picture (6.6 s an A4 page at
// 300 dpi), however small the document's own page share.
TEST(Satzprogramm, TheBudgetGrantsItsFigures) {
  const struct {
    const char* name;
    std::chrono::milliseconds budget, erwartet;
  } faelle[] = {
      {"a photograph of 12 megapixels", satzzugabe(0, 12.0), std::chrono::milliseconds(7200)},
      {"pictures of 400 megapixels", satzzugabe(0, 400.0), std::chrono::minutes(2)},
      {"an A4 page for the printer at 300 dpi", druckbudget(Satzgrenzen{}, 2480, 3508).jeSeite, std::chrono::milliseconds(6612)},
      {"a page of 1000 x 1000 for the printer", druckbudget(Satzgrenzen{}, 1000, 1000).jeSeite, std::chrono::milliseconds(760)},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(fall.budget.count(), (fall.erwartet * langsamerBau).count()) << fall.name;
}

// A letterhead picture given only its width prints every time (a forked trial parse used to wait
// for good in Qt's picture-scaling threads).
TEST(Satzprogramm, ALetterheadWithOnlyAWidthPrintsEveryTime) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Graphics");
  QImage kopf(2480, 600, QImage::Format_RGB32);
  kopf.fill(Qt::darkBlue);
  ASSERT_TRUE(kopf.save(QString::fromStdString((ordner / "Graphics/briefkopf.png").string())));
  const Layout layout = layoutAus("<p>{{Text}}</p>", "<p><img src=\"Graphics/briefkopf.png\" width=\"600\"/></p>");
  for (int i = 0; i < 20; ++i) {
    Satzwunsch wunsch;
    wunsch.bildbreite = 0;
    const Berichtsdokument dok(layout, datenMit(11, "Fenster"), QString::fromStdString(ordner.str()), wunsch);
    ASSERT_TRUE(dok.abbruch().isEmpty()) << i << ": " << dok.abbruch().toStdString();
    ASSERT_TRUE(dok.pdf().startsWith("%PDF")) << i;
  }
}

// A page picture crosses the pipe as its size and compressed rows and comes back pixel for pixel;
// bytes that are not such a picture (cut, a size beyond a page, rows that do not fill it, a length
// claimed for the rows that is not the picture's) are refused before anything is unpacked.
TEST(Satzauftrag, APagePictureComesBackWholeAndMalformedOnesAreRefused) {
  QImage bild(37, 23, QImage::Format_RGB32);
  bild.fill(Qt::white);
  for (int x = 0; x < bild.width(); ++x)
    bild.setPixel(x, x % bild.height(), qRgb(x * 7, 255 - x, 40));
  const QByteArray bytes = seitenbildSchreiben(bild);
  EXPECT_EQ(seitenbildAus(bytes), bild);
  auto mitZahl = [&](int stelle, quint32 zahl) {
    QByteArray b = bytes;
    qToBigEndian<quint32>(zahl, b.data() + stelle);
    return b;
  };
  const struct {
    const char* name;
    QByteArray bytes;
  } faelle[] = {
      {"empty", {}},
      {"cut in the head", bytes.left(10)},
      {"cut in the rows", bytes.left(bytes.size() - 5)},
      {"no width", mitZahl(0, 0)},
      {"wider than a page", mitZahl(0, 1u << 30)},
      {"more pixels than a page", mitZahl(0, 4000).replace(4, 4, QByteArray("\0\0\x4e\x21", 4))},
      {"rows claimed longer", mitZahl(8, 37 * 23 * 4 + 4)},
      {"rows claimed of two gigabytes", mitZahl(8, 0x7fffffff)},
      {"a taller picture than the rows fill", mitZahl(4, 24)},
      // Rows that unpack to far more than the picture, their length claimed as the picture's.
      {"rows that unpack to more than the picture", bytes.left(12) + qCompress(QByteArray(1 << 24, 'x'), 9).mid(4)},
  };
  for (const auto& f : faelle)
    EXPECT_TRUE(seitenbildAus(f.bytes).isNull()) << f.name;
}

// A malformed job or answer is refused by the reader, never misread.
TEST(Satzauftrag, MalformedMessagesAreRefused) {
  Satzauftrag auftrag;
  auftrag.layout = layoutAus("<p>{{Text}}</p>");
  auftrag.teile = {{"Der Kopf", {{Fuellstueck::Art::Html, "<p>x</p>", {}, 0}, {Fuellstueck::Art::Bild, "/a.png", "a.png", 50}}}};
  QByteArray datei(1000, '\0');
  for (int i = 0; i < datei.size(); ++i)
    datei[i] = char(i * 7);
  auftrag.bilder.werte.insert("/a.png", {Bilddatei::Stand::Gelesen, {}, "/a.png", datei});
  auftrag.bilder.werte.insert("/fehlt.png", {});
  const QByteArray bytes = auftragSchreiben(auftrag);
  const auto gelesen = auftragLesen(bytes);
  ASSERT_TRUE(gelesen);
  ASSERT_EQ(gelesen->teile.size(), 1u);
  EXPECT_EQ(gelesen->teile[0].stuecke[1].angabe, "a.png");
  EXPECT_EQ(gelesen->layout.seite, auftrag.layout.seite);
  EXPECT_EQ(gelesen->bilder.werte.value("/fehlt.png").stand, Bilddatei::Stand::Fehlt);
  EXPECT_TRUE(gelesen->bilder.werte.value("/fehlt.png").bytes.isEmpty());
  // The pictures are read where they lie in the request: they stay whole when the request's own
  // bytes are changed or given up.
  {
    QByteArray anfrage = auftragSchreiben(auftrag);
    const auto job = auftragLesen(anfrage);
    ASSERT_TRUE(job);
    anfrage.fill('x');
    anfrage = QByteArray();
    const QByteArray ueber(2 * bytes.size(), 'y'); // what might take the memory given up
    EXPECT_EQ(job->bilder.werte.value("/a.png").bytes, datei);
    EXPECT_EQ(job->bilder.werte.value("/a.png").echt, "/a.png");
  }
  // Cut anywhere, the picture's bytes among them, a job is refused.
  for (int laenge : {0, 3, 20, int(bytes.size()) - 500, int(bytes.size()) - 1})
    EXPECT_FALSE(auftragLesen(bytes.left(laenge))) << laenge;
  EXPECT_FALSE(auftragLesen(bytes + "x"));
  QByteArray falscheArt = bytes;
  falscheArt[4] = 9; // a piece of an unknown kind or a list claiming billions of items
  EXPECT_FALSE(auftragLesen(falscheArt));
  Rahmenleser leser;
  const QByteArray rahmenBytes = rahmen(Nachricht::Fortschritt, fortschrittSchreiben({"Die Seite 1", 1, 2}));
  leser.anfuegen(rahmenBytes.constData(), 5);
  EXPECT_FALSE(leser.naechster());
  leser.anfuegen(rahmenBytes.constData() + 5, rahmenBytes.size() - 5);
  const auto r = leser.naechster();
  ASSERT_TRUE(r);
  EXPECT_EQ(fortschrittLesen(r->second)->text, "Die Seite 1");
  leser.anfuegen("\0\0\0\x09\0\0\0\0", 8);
  EXPECT_FALSE(leser.naechster());
  EXPECT_TRUE(leser.kaputt());
}

namespace {

// The watchdog's message for a request of processor-time bound grenze.
QString antwortetNicht(std::chrono::milliseconds grenze) {
  const std::chrono::milliseconds wache = 2 * grenze + wacheZugabe * langsamerBau;
  return QStringLiteral("Das Satzprogramm antwortet nicht mehr: Es hat %1 s lang weder gerechnet noch Seiten geliefert und wurde beendet. "
                        "Es wurde nichts gedruckt.")
      .arg(QString::number(double(wache.count()) / 1000).replace('.', ','));
}

} // namespace

// A helper that stops answering is ended when twice the request's own bound and a little more
// have passed, not minutes later, and the message says so.
TEST(Satzprogramm, TheWatchdogFollowsTheRequestsOwnBound) {
  testsupport::TempDir ordner;
  satzprogrammPfadSetzen(ersatzprogramm(ordner, "exec sleep 600"));
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{ms(100), {}, budgetSpeicherMb};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"), {}, wunsch);
  EXPECT_EQ(dok.abbruch(), antwortetNicht(ms(100)));
  EXPECT_TRUE(keinKindUebrig());
  ProgrammzustandZuruecksetzen();
}

// Only time the helper stands still counts for the watchdog: one that computes, however small its
// share of a busy machine, runs to its own processor-time bound and is ended with that bound's
// message, never taken for one that stopped answering.
TEST(Satzprogramm, AComputingHelperIsNeverTakenForAStoppedOne) {
  testsupport::TempDir ordner;
  satzprogrammPfadSetzen(ersatzprogramm(ordner, "while :; do :; done"));
  Satzwunsch wunsch;
  // The stand-in is a shell of any build: its bounds are not widened for this one.
  wunsch.grenzen = Satzgrenzen{std::chrono::milliseconds(500), {}, budgetSpeicherMb, std::chrono::milliseconds(500)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"), {}, wunsch);
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Layout „Probe.tlay“ wird nicht gedruckt: Das Dokument braucht mehr als 0,5 s Rechenzeit. "
                                         "Bitte das Layout vereinfachen oder weniger Datensätze drucken.");
  EXPECT_TRUE(keinKindUebrig());
}

namespace {

// The number a stand-in wrote to datei (a line of its own); 0 while the line is not there whole.
pid_t nummerAus(const std::filesystem::path& datei) {
  std::ifstream ein(datei);
  std::string zeile;
  if (!std::getline(ein, zeile) || ein.eof())
    return 0;
  return pid_t(std::atol(zeile.c_str()));
}

// How long the process pid has waited in the run queue for a processor, in nanoseconds (its
// scheduler statistics); 0 once it is gone.
unsigned long long wartezeitNs(pid_t pid) {
  std::ifstream ein("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long aufKern = 0, inSchlange = 0;
  ein >> aufKern >> inSchlange;
  return inSchlange;
}

} // namespace

// A helper that is runnable but kept from the processor is never taken for a stopped one: the
// stand-in computes at the idle scheduling class on a core a thread of this test keeps busy, so it
// gets next to no processor time (far less than a tick in the watchdog's window) while it waits
// for the core. Once it has waited in the run queue for four of the watchdog's windows, the core
// is left to it, and it ends as it was told to, with its own code.
TEST(Satzprogramm, AHelperKeptFromTheProcessorIsNotTakenForAStoppedOne) {
  if (!std::filesystem::exists("/proc/self/schedstat"))
    GTEST_SKIP() << "the system keeps no scheduler statistics";
  testsupport::TempDir ordner;
  const auto nummer = ordner / "nummer", frei = ordner / "frei";
  const std::string befehl = "echo $$ > '" + nummer.string() + "'; while [ ! -e '" + frei.string() + "' ]; do :; done; exit 7";
  satzprogrammPfadSetzen(ersatzprogramm(ordner, befehl.c_str()));
  const auto wache = std::chrono::milliseconds(500);
  cpu_set_t erlaubt, kern;
  ASSERT_EQ(sched_getaffinity(0, sizeof erlaubt, &erlaubt), 0);
  CPU_ZERO(&kern);
  for (int k = 0; k < CPU_SETSIZE; ++k)
    if (CPU_ISSET(k, &erlaubt)) {
      CPU_SET(k, &kern);
      break;
    }
  std::atomic<bool> fertig{false};
  std::atomic<int> verschoben{-1}; // 0 once the helper is moved, else why not
  std::thread besetzer([&] {
    // This thread computes on the core throughout, at the normal class: the helper waits.
    pthread_setaffinity_np(pthread_self(), sizeof kern, &kern);
    pid_t helfer = 0;
    while (!fertig && !(helfer = nummerAus(nummer))) {
    }
    if (helfer > 0) {
      const sched_param leerlauf{0};
      verschoben = sched_setscheduler(helfer, SCHED_IDLE, &leerlauf) == 0 && sched_setaffinity(helfer, sizeof kern, &kern) == 0 ? 0 : errno;
      const unsigned long long anfang = wartezeitNs(helfer);
      const auto genug = static_cast<unsigned long long>(4 * std::chrono::nanoseconds(wache).count());
      while (!fertig && verschoben == 0 && wartezeitNs(helfer) - anfang < genug) {
      }
    }
    testsupport::writeFile(frei, "");
  });
  Satzwunsch wunsch;
  // The stand-in is a shell of any build: its bounds are not widened for this one.
  wunsch.grenzen = Satzgrenzen{std::chrono::milliseconds(500), {}, budgetSpeicherMb, wache};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"), {}, wunsch);
  fertig = true;
  besetzer.join();
  ASSERT_EQ(verschoben, 0) << "the helper could not be moved: " << std::strerror(verschoben);
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Satzprogramm endete unerwartet mit dem Code 7. Es wurde nichts gedruckt.");
  EXPECT_TRUE(keinKindUebrig());
}

// A page is asked for without waiting for it: with the helper stopped, the call returns with the
// page neither drawn nor failed, and the document announces it once the watchdog of that request
// (a page of a document the helper holds) ended the helper; the next page takes a new helper.
TEST(Satzprogramm, APageIsAskedForWithoutWaitingAndAnnouncedWhenItArrives) {
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(80, QStringLiteral("Fenster ").repeated(30)));
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  ASSERT_GE(dok.seitenzahl(), 3);
  std::vector<int> angekuendigt;
  QObject::connect(&dok.bote(), &Seitenbote::seiteDa, [&](int seite) { angekuendigt.push_back(seite); });
  const pid_t helfer = bereitesSatzprogramm();
  ASSERT_GT(helfer, 0);
  ASSERT_EQ(::kill(helfer, SIGSTOP), 0);
  dok.seitenAnfordern(1, 2);
  EXPECT_FALSE(dok.seiteGezeichnet(1));
  EXPECT_TRUE(dok.seitenfehler(1).isEmpty()) << "the call waited";
  QElapsedTimer uhr;
  uhr.start();
  while (angekuendigt.empty() && uhr.elapsed() < 60000 * testsupport::Grenzfaktor)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(angekuendigt, std::vector<int>{1});
  EXPECT_EQ(dok.seitenfehler(1), antwortetNicht(budgetJeAnfrage * langsamerBau));
  EXPECT_TRUE(::kill(helfer, 0) == -1 && errno == ESRCH) << "the stopped helper was ended and reaped";
  EXPECT_FALSE(dok.seitenbild(2).isNull()) << dok.seitenfehler(2).toStdString();
  EXPECT_NE(bereitesSatzprogramm(), helfer);
}

// The process's end by exit() while a document's thread waits on its setting program (Qt ends the
// program so when its display goes away during a print): the thread is ended before the statics it
// uses are destroyed, and the process ends with exit's code, its private folder removed.

namespace {

// A file of the child's, in its own temporary folder.
std::filesystem::path kindDatei(const char* name) { return std::filesystem::path(std::getenv("TMPDIR")) / name; }

size_t fadenzahl() {
  return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

size_t fadenVorDemDokument = 0;

// Runs after the statics made during the test are destroyed (it is registered before them): the
// stand-in ends its request, and a document's thread still there goes on to its next request among
// the destroyed statics. The end waits until the threads there before the document are all left.
void nachDenStatics() {
  testsupport::writeFile(kindDatei("frei"), "");
  const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::Wartefrist);
  while (fadenzahl() > fadenVorDemDokument) {
    if (std::chrono::steady_clock::now() > bis)
      _exit(5); // the document's thread outlived the exit
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

} // namespace

TEST(Satzprogramm, AnExitWhileAPageIsDrawnEndsTheDocumentsThreadBeforeTheStaticsItUses) {
  if (std::getenv(testsupport::KindVariable)) {
    std::atexit(nachDenStatics);
    const std::string ordner = platform::privaterOrdner();
    fadenVorDemDokument = fadenzahl();
    const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(80, QStringLiteral("Fenster ").repeated(30)));
    if (dok.seitenzahl() < 2)
      std::exit(4);
    // The pages are drawn by a stand-in that holds the first until the exit has begun, or until
    // this process is gone without freeing it (ended from outside as hanging): it outlives nothing.
    const std::filesystem::path ersatz = kindDatei("ersatz-satz"), gestartet = kindDatei("gestartet");
    testsupport::writeFile(ersatz, "#!/bin/sh\n: > '" + gestartet.string() + "'\nwhile [ ! -e '" + kindDatei("frei").string() +
                                       "' ] && kill -0 $PPID 2>/dev/null; do sleep 0.01; done\n");
    std::filesystem::permissions(ersatz, std::filesystem::perms::owner_all);
    satzprogrammPfadSetzen(QString::fromStdString(ersatz.string()));
    dok.seitenAnfordern(0, 2);
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::Wartefrist);
    while (!std::filesystem::exists(gestartet))
      if (std::chrono::steady_clock::now() > bis)
        std::exit(6);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::exit(ordner.empty() ? 4 : 3);
  }
  testsupport::TempDir tmp;
  EXPECT_TRUE(testsupport::endeteMit(testsupport::kindZuEndeLaufen("exit", tmp.path()), 3));
  for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_NE(e.path().filename().string().rfind("talvenor-", 0), 0u) << "the private folder was left: " << e.path();
}

// What a document is set from and how the setting program is kept: a document keeps the picture
// files as they were read when it was filled, so a setting again (in another helper, after other
// documents) gives the same pages and warnings; the helper holds a few documents, so documents
// used in turn are each set once; an ended kept helper is reaped at once, and the helper gets
// only the environment it needs.

namespace {

void bildSchreiben(const std::filesystem::path& pfad, QSize groesse, QColor farbe) {
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(farbe);
  ASSERT_TRUE(bild.save(QString::fromStdString(pfad.string())));
}

// Every page of document nummer as a small picture, set from auftrag where the helper does not hold it.
Satzlauf seiten(quint64 nummer, const Satzauftrag& auftrag, int bis = 50) {
  return satzprogrammAusfuehren(nummer, auftrag, {false, 120, 0, bis}, satzbudget(Fuellung{}), "Probe.tlay");
}

// True once the process pid is gone from the system, reaped (a zombie stays listed), within a
// generous bound.
bool verschwindet(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  for (int i = 0; i < 20000 && std::filesystem::exists(proc); ++i)
    usleep(1000);
  return !std::filesystem::exists(proc);
}

} // namespace

// Its letterhead (named by the layout's markup) and a value's picture are read when the document
// is filled: replaced by taller ones, then removed, before the document is set again (under another
// number, so the helper sets it anew), the pages and warnings stay the ones it was first set with.
// Before, a setting again read the files again: the document grew a page, or lost its letterhead
// without a word.
TEST(Satzdokument, ADocumentSetAgainShowsThePicturesItWasSetFrom) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Graphics");
  const auto briefkopf = ordner / "Graphics/briefkopf.png", stempel = ordner / "stempel.png";
  bildSchreiben(briefkopf, {600, 100}, Qt::darkBlue);
  bildSchreiben(stempel, {50, 50}, Qt::red);
  const Layout layout = layoutAus("<p>{{Text}}</p><p>{{bild:bild 20}}</p>",
                                  "<p><img src=\"Graphics/briefkopf.png\" width=\"600\"/></p><img src=\"Graphics/fehlt.png\"/>");
  Berichtsdaten daten;
  daten.datensaetze.push_back({{"Text", "Wintergarten"}, {"bild", QString::fromStdString(stempel.string())}});
  const Satzauftrag auftrag = auftragVon(layout, daten, QString::fromStdString(ordner.str()));
  const Berichtsdokument dok(layout, daten, QString::fromStdString(ordner.str()));
  ASSERT_EQ(dok.seitenzahl(), 1);
  const Satzlauf erst = seiten(neueDokumentnummer(), auftrag);
  ASSERT_TRUE(erst.ergebnis) << erst.fehler.toStdString();
  ASSERT_EQ(erst.ergebnis->seiten, 1);
  ASSERT_EQ(erst.ergebnis->warnungen.size(), 1) << "the missing one alone";
  ASSERT_FALSE(erst.ergebnis->seitenbilder.empty());
  const QImage erstesBild = seitenbildAus(erst.ergebnis->seitenbilder[0]);
  int rot = 0;
  for (int y = 0; y < erstesBild.height(); ++y)
    for (int x = 0; x < erstesBild.width(); ++x)
      rot += qRed(erstesBild.pixel(x, y)) > 200 && qGreen(erstesBild.pixel(x, y)) < 60;
  EXPECT_GT(rot, 20) << "the value's picture is on the page";

  bildSchreiben(briefkopf, {600, 3000}, Qt::darkBlue); // taller: a second page
  bildSchreiben(stempel, {50, 50}, Qt::green);
  for (const char* stand : {"replaced", "removed"}) {
    const Satzlauf wieder = seiten(neueDokumentnummer(), auftrag);
    ASSERT_TRUE(wieder.ergebnis) << stand << ": " << wieder.fehler.toStdString();
    EXPECT_TRUE(wieder.ergebnis->gesetzt) << stand;
    EXPECT_EQ(wieder.ergebnis->seiten, erst.ergebnis->seiten) << stand;
    EXPECT_EQ(wieder.ergebnis->warnungen, erst.ergebnis->warnungen) << stand;
    EXPECT_EQ(wieder.ergebnis->seitenbilder, erst.ergebnis->seitenbilder) << stand;
    std::filesystem::remove(briefkopf);
    std::filesystem::remove(stempel);
  }
  // A document whose helper ended (killed) is set again in a new one, just as it was.
  const pid_t helfer = bereitesSatzprogramm();
  ASSERT_EQ(::kill(helfer, SIGKILL), 0);
  ASSERT_TRUE(verschwindet(helfer));
  const QImage seite = dok.seitenbild(0);
  ASSERT_FALSE(seite.isNull()) << dok.seitenfehler(0).toStdString();
  int blau = 0;
  for (int y = 0; y < seite.height(); ++y)
    for (int x = 0; x < seite.width(); ++x)
      blau += seite.pixel(x, y) == QColor(Qt::darkBlue).rgb();
  EXPECT_GT(blau, 100) << "the letterhead as it was read";
  EXPECT_TRUE(dok.pdf().startsWith("%PDF"));
}

namespace {

// The pieces of a frame as one buffer.
QByteArray verbunden(const std::vector<QByteArray>& stuecke) {
  QByteArray alle;
  for (const QByteArray& stueck : stuecke)
    alle += stueck;
  return alle;
}

// Sends stuecke through a connection that takes a few KB at a time, the other end read between the
// sends, as the program's loop does; what arrived, and how many sends took something.
QByteArray durchVerbindung(std::vector<QByteArray> stuecke, int& sendungen) {
  int paar[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar) != 0)
    return {};
  const int klein = 4096;
  setsockopt(paar[0], SOL_SOCKET, SO_SNDBUF, &klein, sizeof klein);
  for (const int fd : paar)
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  Rahmensender sender(std::move(stuecke));
  QByteArray angekommen;
  std::vector<char> puffer(1 << 16);
  sendungen = 0;
  for (int runde = 0; runde < 1'000'000; ++runde) {
    if (!sender.fertig() && sender.senden(paar[0]) > 0)
      ++sendungen;
    for (ssize_t n; (n = ::read(paar[1], puffer.data(), puffer.size())) > 0;)
      angekommen.append(puffer.data(), n);
    if (sender.fertig())
      break;
  }
  EXPECT_TRUE(sender.fertig());
  ::close(paar[0]);
  ::close(paar[1]);
  return angekommen;
}

} // namespace

// The request goes out as pieces: its fields, and each large picture file's bytes as the document
// holds them (read from the file straight into them, never copied on the program's side). Joined,
// the pieces are the bytes of the request written in one buffer, for a request with its document
// (pictures large and small, of 0 bytes, missing) and without, so the setting program reads them
// alike; and sent through a connection that takes a few KB at a time, they arrive whole, each send
// going on where the last stopped. The setting program shows the large pictures so sent.
TEST(Satzdokument, TheRequestGoesOutInPiecesThatJoinToItsFrame) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Graphics");
  bildSchreiben(ordner / "Graphics/briefkopf.bmp", {600, 100}, Qt::darkBlue); // some 180 KB, named by the markup
  bildSchreiben(ordner / "stempel.bmp", {200, 200}, Qt::darkGreen);           // some 160 KB, named by a value
  bildSchreiben(ordner / "klein.png", {8, 8}, Qt::red);
  testsupport::writeFile(ordner / "leer.png", "");
  const Layout layout = layoutAus("<p>{{Text}}</p><p>{{bild:bild 40}}</p>",
                                  "<p><img src=\"Graphics/briefkopf.bmp\" width=\"600\"/></p><img src=\"Graphics/fehlt.png\"/>");
  Berichtsdaten daten;
  for (const char* bild : {"stempel.bmp", "klein.png", "leer.png", "fehlt.png"})
    daten.datensaetze.push_back({{"Text", "Fenster"}, {"bild", QString::fromStdString((ordner / bild).string())}});
  const Satzauftrag auftrag = auftragVon(layout, daten, QString::fromStdString(ordner.str()));
  std::vector<QByteArray> gross;
  for (const auto* bilder : {&auftrag.bilder.werte, &auftrag.bilder.verweise})
    for (const Bilddatei& d : *bilder)
      if (d.bytes.size() > 100 * 1024)
        gross.push_back(d.bytes);
  ASSERT_EQ(gross.size(), 2u);

  Satzanfrage anfrage;
  anfrage.dokument = 17;
  anfrage.rechenzeitMs = 2000;
  Satzanfrage mitBeendeten = anfrage;
  mitBeendeten.beendet = {3, 5, 8};
  const struct {
    const char* name;
    const Satzanfrage& anfrage;
    const Satzauftrag* auftrag;
  } faelle[] = {{"with its document", anfrage, &auftrag}, {"and documents ended", mitBeendeten, &auftrag}, {"without", mitBeendeten, nullptr}};
  for (const auto& f : faelle) {
    const std::vector<QByteArray> stuecke = anfrageStuecke(f.anfrage, f.auftrag);
    const QByteArray rahmenBytes = anfrageRahmen(f.anfrage, f.auftrag);
    EXPECT_EQ(verbunden(stuecke), rahmenBytes) << f.name;
    int sendungen = 0;
    EXPECT_EQ(durchVerbindung(stuecke, sendungen), rahmenBytes) << f.name;
    if (!f.auftrag)
      continue;
    EXPECT_GT(sendungen, 2) << f.name << ": each send took part of it";
    for (const QByteArray& bytes : gross)
      EXPECT_TRUE(std::any_of(stuecke.begin(), stuecke.end(), [&](const QByteArray& s) { return s.constData() == bytes.constData(); }))
          << f.name << ": a large picture is a piece of its own, shared with the document";
    const auto gelesen = anfrageLesen(rahmenBytes.mid(8));
    ASSERT_TRUE(gelesen && gelesen->auftrag) << f.name;
    EXPECT_EQ(gelesen->auftrag->bilder.werte.size(), auftrag.bilder.werte.size());
    for (auto it = auftrag.bilder.werte.cbegin(); it != auftrag.bilder.werte.cend(); ++it) {
      const Bilddatei d = gelesen->auftrag->bilder.werte.value(it.key());
      EXPECT_TRUE(d.stand == it->stand && d.bytes == it->bytes && d.bytes.isNull() == it->bytes.isNull()) << qPrintable(it.key());
    }
  }
  // Many small pieces and empty ones, more than one send takes.
  std::vector<QByteArray> viele;
  QByteArray erwartet;
  for (int i = 0; i < 3000; ++i) {
    viele.push_back(i % 7 == 0 ? QByteArray() : QByteArray(i % 5 + 1, char('a' + i % 26)));
    erwartet += viele.back();
  }
  int sendungen = 0;
  EXPECT_EQ(durchVerbindung(viele, sendungen), erwartet);
  EXPECT_EQ(durchVerbindung({}, sendungen), QByteArray());

  const Satzlauf lauf = seiten(neueDokumentnummer(), auftrag);
  ASSERT_TRUE(lauf.ergebnis) << lauf.fehler.toStdString();
  const QImage seite = seitenbildAus(lauf.ergebnis->seitenbilder.at(0));
  int blau = 0, gruen = 0;
  for (int y = 0; y < seite.height(); ++y)
    for (int x = 0; x < seite.width(); ++x) {
      blau += seite.pixel(x, y) == QColor(Qt::darkBlue).rgb();
      gruen += seite.pixel(x, y) == QColor(Qt::darkGreen).rgb();
    }
  EXPECT_GT(blau, 20) << "the letterhead";
  EXPECT_GT(gruen, 20) << "the value's picture";
}

// Two documents used in turn (two previews open side by side) are each set once in the kept
// helper: every later request only draws. Before, the helper held one document, and each switch
// set the other again.
TEST(Satzdokument, TwoDocumentsUsedInTurnAreEachSetOnce) {
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  Berichtsdaten eins, zwei;
  for (int i = 0; i < 30; ++i) {
    eins.datensaetze.push_back({{"Text", QStringLiteral("Fenster %1 ").arg(i).repeated(20)}});
    zwei.datensaetze.push_back({{"Text", QStringLiteral("Tür %1 ").arg(i).repeated(30)}});
  }
  const Satzauftrag a = auftragVon(layout, eins, {}), b = auftragVon(layout, zwei, {});
  const quint64 na = neueDokumentnummer(), nb = neueDokumentnummer();
  int gesetzt = 0;
  pid_t helfer = 0;
  for (int runde = 0; runde < 4; ++runde)
    for (const auto& [nummer, auftrag] : {std::pair{na, &a}, std::pair{nb, &b}}) {
      const Satzlauf lauf = seiten(nummer, *auftrag, runde + 1);
      ASSERT_TRUE(lauf.ergebnis) << lauf.fehler.toStdString();
      gesetzt += lauf.ergebnis->gesetzt;
      if (runde == 0)
        helfer = bereitesSatzprogramm();
      EXPECT_EQ(bereitesSatzprogramm(), helfer) << "the same helper throughout";
    }
  EXPECT_EQ(gesetzt, 2);
}

// The kept helper gives up the documents the program has ended (their pictures, pages and layout)
// with its next request: after prints one after the other it holds the document still open and
// the one it sets now. Before, it held the last four whatever became of them, and grew by a
// document's pictures and pages with each print until it did.
TEST(Satzdokument, TheKeptHelperGivesUpTheDocumentsThatEnded) {
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  const Berichtsdokument offen(layout, datenMit(3, "Offen"));
  ASSERT_TRUE(offen.abbruch().isEmpty()) << offen.abbruch().toStdString();
  for (int i = 0; i < 4; ++i) {
    const Berichtsdokument gedruckt(layout, datenMit(3, "Fenster"));
    ASSERT_TRUE(gedruckt.pdf().startsWith("%PDF")) << gedruckt.abbruch().toStdString();
  }
  const quint64 nummer = neueDokumentnummer();
  const Satzlauf lauf = seiten(nummer, auftragVon(layout, datenMit(1, "Tür"), {}));
  ASSERT_TRUE(lauf.ergebnis) << lauf.fehler.toStdString();
  EXPECT_EQ(lauf.ergebnis->gehalten.size(), 2u);
  EXPECT_EQ(lauf.ergebnis->gehalten.back(), nummer);
  EXPECT_FALSE(offen.seitenbild(0).isNull()) << offen.seitenfehler(0).toStdString();
}

// A kept helper that ends while it waits (killed from outside) is reaped at once, not left a
// zombie until the next print.
TEST(Satzdokument, AKeptHelperThatEndsIsReapedAtOnce) {
  satzprogrammVorstarten();
  const pid_t helfer = bereitesSatzprogramm();
  ASSERT_GT(helfer, 0);
  ASSERT_EQ(::kill(helfer, SIGKILL), 0);
  EXPECT_TRUE(verschwindet(helfer));
  EXPECT_EQ(bereitesSatzprogramm(), 0);
  ProgrammzustandZuruecksetzen();
}

// True once the process pid waits in a read of its standard input (its request), within a generous
// bound; what it maps then in mapped.
bool wartetAufAnfrage(pid_t pid, std::string& mapped) {
  const std::string proc = "/proc/" + std::to_string(pid);
  for (int i = 0; i < 120000; ++i) {
    std::ifstream aufruf(proc + "/syscall");
    std::string nummer, fd;
    if (aufruf >> nummer >> fd && nummer == "0" && fd == "0x0") {
      std::stringstream karte;
      karte << std::ifstream(proc + "/maps").rdbuf();
      mapped = karte.str();
      return true;
    }
    usleep(1000);
  }
  return false;
}

// A helper started ahead warms up before it waits for its first request: its fonts and the picture
// plugin its PDFs compress views with are loaded, and it said nothing on its connection (the
// watcher would take that for its end). It then prints as any kept helper.
TEST(Satzdokument, AHelperStartedAheadIsWarmWhenItWaits) {
  satzprogrammVorstarten();
  const pid_t helfer = bereitesSatzprogramm();
  ASSERT_GT(helfer, 0);
  std::string karte;
  ASSERT_TRUE(wartetAufAnfrage(helfer, karte));
  EXPECT_NE(karte.find("Liberation"), std::string::npos) << karte;
  EXPECT_NE(karte.find("libqjpeg"), std::string::npos) << karte;
  EXPECT_EQ(bereitesSatzprogramm(), helfer);
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(2, "Fenster"));
  EXPECT_TRUE(dok.pdf().startsWith("%PDF")) << dok.abbruch().toStdString();
  EXPECT_EQ(bereitesSatzprogramm(), helfer) << "the warm helper served the print";
  ProgrammzustandZuruecksetzen();
}

// The helper gets its locale and what it needs to find its fonts and plugin, nothing else of the
// program's environment.
TEST(Satzdokument, TheHelperGetsOnlyTheEnvironmentItNeeds) {
  testsupport::TempDir ordner;
  const auto ersatz = ordner / "ersatz-satz", umgebung = ordner / "umgebung";
  testsupport::writeFile(ersatz, "#!/bin/sh\nenv > '" + umgebung.string() + "'\nexit 7\n");
  std::filesystem::permissions(ersatz, std::filesystem::perms::owner_all);
  satzprogrammPfadSetzen(QString::fromStdString(ersatz.string()));
  ASSERT_EQ(setenv("TALV_GEHEIM", "1", 1), 0);
  ASSERT_EQ(setenv("LC_TIME", "de_DE.UTF-8", 1), 0);
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), Berichtsdaten{});
  unsetenv("TALV_GEHEIM");
  unsetenv("LC_TIME");
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Satzprogramm endete unerwartet mit dem Code 7. Es wurde nichts gedruckt.");
  const QByteArray env = testsupport::readFile(umgebung).c_str();
  EXPECT_TRUE(env.contains("LC_TIME=de_DE.UTF-8\n")) << env.toStdString();
  EXPECT_TRUE(env.contains("QT_QPA_PLATFORM=offscreen\n")) << env.toStdString();
  EXPECT_FALSE(env.contains("TALV_GEHEIM")) << env.toStdString();
  ProgrammzustandZuruecksetzen();
}

// A helper that cannot be run, one ended from outside, and a document past a system memory limit
// lower than the helper's own each say what happened.
TEST(Satzdokument, EachEndOfTheHelperSaysWhatItIs) {
  testsupport::TempDir ordner;
  const std::string echt = satzprogrammPfad().toStdString();
  const auto ersatz = ordner / "ersatz-satz";
  auto mitBefehl = [&](const std::string& befehl, std::filesystem::perms rechte) {
    testsupport::writeFile(ersatz, "#!/bin/sh\n" + befehl + "\n");
    std::filesystem::permissions(ersatz, rechte);
    satzprogrammPfadSetzen(QString::fromStdString(ersatz.string()));
  };
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  mitBefehl("exit 0", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Berichtsdokument(layout, Berichtsdaten{}).abbruch().toStdString(),
            "Das Satzprogramm „ersatz-satz“ lässt sich nicht starten: Die Datei ist nicht ausführbar. Es wurde nichts gedruckt.");
  mitBefehl("kill -TERM $$", std::filesystem::perms::owner_all);
  EXPECT_EQ(Berichtsdokument(layout, Berichtsdaten{}).abbruch().toStdString(),
            "Das Satzprogramm wurde von außen beendet (Signal 15: beendet). Es wurde nichts gedruckt.");
#ifndef TALV_SANITIZED // (a sanitized helper has no memory bound)
  // The system's limit (as ulimit -v sets it) below what the helper would allow itself.
  mitBefehl("ulimit -v 400000 && exec '" + echt + "' \"$@\"", std::filesystem::perms::owner_all);
  // A thousand records, each with a picture without sizes.
  std::filesystem::create_directories(ordner / "Graphics");
  bildSchreiben(ordner / "Graphics/gross.png", {1500, 1000}, Qt::darkGreen);
  Berichtsdaten viel;
  for (int i = 0; i < 1000; ++i)
    viel.datensaetze.push_back({{"Text", "Fenster"}});
  // Processor time far beyond what the document takes, on any machine however busy: only the
  // memory limit can end it (with the document's own budget, a busy machine ended it by time).
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{std::chrono::minutes(10) * langsamerBau, {}, budgetSpeicherMb, std::chrono::minutes(20) * langsamerBau};
  const QString abbruch =
      Berichtsdokument(layoutAus("<p>{{Text}}</p><img src=\"Graphics/gross.png\">"), viel, QString::fromStdString(ordner.str()), wunsch)
          .abbruch();
  EXPECT_TRUE(abbruch.startsWith("Das Layout „Probe.tlay“ wird nicht gedruckt: Der Datensatz ") &&
              abbruch.endsWith(" braucht mehr Speicher, als das System dem Satzprogramm lässt (390 MB Adressraum, weniger als seine "
                               "eigene Grenze von 1024 MB). Bitte das Layout vereinfachen, kleinere Bilder verwenden oder die Grenze "
                               "des Systems (ulimit -v) anheben."))
      << abbruch.toStdString();
#endif
  ProgrammzustandZuruecksetzen();
}

// The setting program's own checks of what reaches it, each through the real helper reading a
// request made here: a request of another version of the messages, one for a document it does not
// hold, a frame of another kind, and one claiming more bytes than any request has. Each is refused
// with its reason (none is misread, none ends as a crash or a failed allocation).
TEST(Satzdokument, TheHelperRefusesWhatIsNoRequestOfItsOwn) {
  testsupport::TempDir ordner;
  const std::string echt = satzprogrammPfad().toStdString();
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  Satzauftrag auftrag;
  auftrag.layout = layout;
  auftrag.teile = {{"Der Kopf", {{Fuellstueck::Art::Html, "<p>x</p>", {}, 0}}}};
  Satzanfrage anfrage;
  anfrage.dokument = 4711;
  anfrage.rechenzeitMs = ms(30000).count();
  const QByteArray gut = anfrageRahmen(anfrage, &auftrag);
  QByteArray andereFassung = gut, andereArt = gut, zuLang = gut;
  andereFassung[8 + 3] = char(99);
  andereArt[3] = char(Nachricht::Fortschritt);
  qToBigEndian<quint32>(0xffffffffu, zuLang.data() + 4);
  const QString fremd = "Der Auftrag ist unvollständig oder von einer anderen Fassung des Programms.";
  const struct {
    const char* name;
    QByteArray eingabe;
    QString grund;
  } faelle[] = {
      {"another version", andereFassung, fremd},
      {"a document it does not hold", anfrageRahmen(anfrage), "Das Satzprogramm hält das Dokument nicht, dessen Seiten es zeichnen soll."},
      {"a frame of another kind", andereArt, fremd},
      {"a frame of four gigabytes", zuLang, fremd},
  };
  const auto eingabe = ordner / "eingabe";
  satzprogrammPfadSetzen(ersatzprogramm(ordner, ("exec '" + echt + "' \"$@\" < '" + eingabe.string() + "'").c_str()));
  for (const auto& f : faelle) {
    testsupport::writeFile(eingabe, f.eingabe.toStdString());
    const Berichtsdokument dok(layout, datenMit(1, "Fenster"));
    EXPECT_EQ(dok.abbruch().toStdString(),
              QStringLiteral("Das Satzprogramm hat den Auftrag nicht angenommen: %1 Es wurde nichts gedruckt.").arg(f.grund).toStdString())
        << f.name;
  }
  ProgrammzustandZuruecksetzen();
}

// The helper kept for the next request serves only requests of its own program and memory bound:
// a print that names another setting program (here a stand-in that says so by its exit) or a
// lower memory bound starts a helper of its own, which keeps that bound.
TEST(Satzdokument, AKeptHelperServesOnlyRequestsOfItsProgramAndBound) {
  testsupport::TempDir ordner;
  const Layout layout = layoutAus("<p>{{Text}}</p>");
  // Another program.
  ProgrammzustandZuruecksetzen();
  satzprogrammVorstarten();
  ASSERT_GT(bereitesSatzprogramm(), 0);
  satzprogrammPfadSetzen(ersatzprogramm(ordner, "exit 7"));
  const Berichtsdokument anderesProgramm(layout, datenMit(1, "Fenster"));
  EXPECT_EQ(anderesProgramm.abbruch().toStdString(), "Das Satzprogramm endete unerwartet mit dem Code 7. Es wurde nichts gedruckt.");
  ProgrammzustandZuruecksetzen();
#ifndef TALV_SANITIZED
  // A lower memory bound (none in a sanitized build).
  satzprogrammVorstarten();
  ASSERT_GT(bereitesSatzprogramm(), 0);
  Berichtsdaten daten = datenMit(1, "Fenster");
  daten.datensaetze.push_back({{"Bezeichnung", "Viel"}, {"Text", QStringLiteral("Wintergarten ").repeated(300000)}});
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{ms(30000), {}, 32, ms(60000)};
  const Berichtsdokument wenigSpeicher(layout, daten, {}, wunsch);
  EXPECT_TRUE(wenigSpeicher.abbruch().contains(QStringLiteral("braucht mehr als 32 MB Speicher"))) << wenigSpeicher.abbruch().toStdString();
  ProgrammzustandZuruecksetzen();
#endif
}

// A request whose bound has passed once its fixed fields are in (its count began before the
// helper's own start) ends at its bound as soon as it is received, before anything of it is read:
// here the rest of it is cut short, which read would be refused as unreadable instead.
TEST(Satzdokument, ARequestPastItsBoundWhenItIsInIsEndedAtOnce) {
  testsupport::TempDir ordner;
  const std::string echt = satzprogrammPfad().toStdString();
  Satzauftrag auftrag;
  auftrag.layout = layoutAus("<p>{{Text}}</p>");
  auftrag.teile = {{"Der Kopf", {{Fuellstueck::Art::Html, "<p>x</p>", {}, 0}}}};
  Satzanfrage anfrage;
  anfrage.dokument = 4711;
  anfrage.rechenzeitMs = 1;
  anfrage.abMs = 0;
  const QByteArray ganz = anfrageRahmen(anfrage, &auftrag);
  const auto eingabe = ordner / "eingabe";
  testsupport::writeFile(eingabe, ganz.left(8 + anfrageKopfLaenge() + 4).toStdString());
  satzprogrammPfadSetzen(ersatzprogramm(ordner, ("exec '" + echt + "' \"$@\" < '" + eingabe.string() + "'").c_str()));
  const Berichtsdokument dok(auftrag.layout, datenMit(1, "Fenster"));
  EXPECT_TRUE(dok.abbruch().startsWith(QStringLiteral("Das Layout „Probe.tlay“ wird nicht gedruckt: Das Dokument braucht mehr als ")))
      << dok.abbruch().toStdString();
  ProgrammzustandZuruecksetzen();
}

// The readers' own bounds: a piece of an unknown kind, a frame longer than any message, a page
// picture of more pixels than a page (its rows consistent with it), and rows that unpack to less
// than the picture they claim to fill.
TEST(Satzdokument, TheReadersRefuseWhatPassesTheirBounds) {
  Satzauftrag auftrag;
  auftrag.teile = {{"Der Kopf", {{Fuellstueck::Art::Bild, "/a.png", "a.png", 50}}}};
  QByteArray bytes = auftragSchreiben(auftrag);
  ASSERT_TRUE(auftragLesen(bytes));
  const qsizetype name = bytes.indexOf(QByteArray("\0\0\0\x0c\0/\0a\0.\0p\0n\0g", 16));
  ASSERT_GT(name, 0);
  ASSERT_EQ(bytes[name - 1], char(Fuellstueck::Art::Bild));
  bytes[name - 1] = char(quint8(Fuellstueck::Art::Bild) + 1);
  EXPECT_FALSE(auftragLesen(bytes)) << "a piece of an unknown kind";

  Rahmenleser leser;
  QByteArray kopf(8, '\0');
  qToBigEndian<quint32>(quint32(Nachricht::Ergebnis), kopf.data());
  qToBigEndian<quint32>(quint32(maxRahmenBytes + 1), kopf.data() + 4);
  leser.anfuegen(kopf.constData(), kopf.size());
  EXPECT_FALSE(leser.naechster());
  EXPECT_TRUE(leser.kaputt()) << "a frame longer than any message";

  auto seitenbild = [](quint32 breite, quint32 hoehe, const QByteArray& zeilen) {
    QByteArray b(12, '\0');
    qToBigEndian<quint32>(breite, b.data());
    qToBigEndian<quint32>(hoehe, b.data() + 4);
    qToBigEndian<quint32>(breite * hoehe * 4, b.data() + 8);
    return b + qCompress(zeilen, 1).mid(4);
  };
  ASSERT_FALSE(seitenbildAus(seitenbild(37, 23, QByteArray(37 * 23 * 4, '\0'))).isNull());
  EXPECT_TRUE(seitenbildAus(seitenbild(37, 23, QByteArray(37 * 23 * 4 - 4, '\0'))).isNull()) << "rows short of the picture";
  const quint32 breit = 4001, hoch = quint32(maxSeitenbildPunkte / 4000);
  EXPECT_TRUE(seitenbildAus(seitenbild(breit, hoch, QByteArray(qsizetype(breit) * hoch * 4, '\0'))).isNull()) << "more pixels than a page";
}

// Nothing the program has open reaches the helper: a descriptor opened without close-on-exec is
// closed in it.
TEST(Satzdokument, TheHelperGetsNoDescriptorOfTheProgram) {
  testsupport::TempDir ordner;
  const int offen = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(offen, 0);
  satzprogrammPfadSetzen(ersatzprogramm(ordner, ("[ -e /proc/$$/fd/" + std::to_string(offen) + " ] && exit 9; exit 7").c_str()));
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"));
  ::close(offen);
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Satzprogramm endete unerwartet mit dem Code 7. Es wurde nichts gedruckt.");
  ProgrammzustandZuruecksetzen();
}


// The processor-time bound as the helper keeps it: it counts what the program counts, from where
// the program counts (receiving and reading a document of many picture bytes, and the start of a
// helper started for it), so picture-heavy work ends at the bound the message names; the system's
// processor limit behind the helper's timer; and a helper that grew much is not kept.

namespace {

// A picture file of some mb MB: a small picture, then filler that its reader passes over (a PNG
// ends with its last chunk).
void gepolstertesBild(const std::filesystem::path& pfad, int mb) {
  bildSchreiben(pfad, {200, 100}, Qt::darkGreen);
  std::ofstream(pfad, std::ios::app | std::ios::binary) << std::string(size_t(mb) << 20, '\0');
}

} // namespace

// A document bringing 60 MB of pictures, whose last record passes a bound of half a second, ends
// at its bound as the program counts it, in a helper started for it and in a kept one. Before, the
// helper counted from after its start and after it had read the request, which the program
// counted too: such a bound ended some 20 to 200 % past it. On a quiet machine it now ends within
// 2 %; what the helper spends once its timer ended it (its exit, giving back the pictures' memory)
// counts too, and a busy machine stretched that to 1.8 times the bound, as far as the old counting
// went: the ceiling only guards against a bound not kept at all. What tells the counting apart is
// where a bound far below what receiving the pictures takes ends a kept helper: while it receives
// the document, before it names any part of it (counted from after the reading, the bound ended it
// in a part). Beside other work the helper received the whole document between the clock ticks at
// which the system looks at its timer, past the bound unseen until its last record: it checks the
// bound once the request is in.
TEST(Satzprogramm, PictureHeavyWorkEndsAtTheBoundTheMessageNames) {
  testsupport::TempDir ordner;
  Berichtsdaten daten;
  for (int i = 0; i < 2; ++i) {
    const auto pfad = ordner / ("bild" + std::to_string(i) + ".png");
    gepolstertesBild(pfad, 30);
    daten.datensaetze.push_back({{"Text", "Fenster"}, {"bild", QString::fromStdString(pfad.string())}});
  }
  daten.datensaetze.push_back({{"Text", QStringLiteral("aα").repeated(100000)}, {"bild", ""}});
  const Layout layout = layoutAus("<p>{{Text}}</p><p>{{bild:bild 50}}</p>");
  auto drucken = [&](std::chrono::milliseconds grenze, bool behalten) {
    ProgrammzustandZuruecksetzen();
    if (behalten)
      satzprogrammVorstarten();
    Satzwunsch wunsch;
    wunsch.grenzen = Satzgrenzen{grenze, {}, budgetSpeicherMb, ms(60000)};
    const Berichtsdokument dok(layout, daten, {}, wunsch);
    // The two pictures of 200 x 100 pixels earn their decoding once they were read.
    EXPECT_TRUE(zeitgrenzeGenannt(dok.abbruch(), grenze, 210000, {}, 2 * 200 * 100 / 1e6)) << behalten;
    return std::pair{dok.abbruch(), dok.satzRechenzeit()};
  };
  const std::chrono::milliseconds grenze = ms(500);
  for (const bool behalten : {false, true}) {
    const auto [abbruch, zeit] = drucken(grenze, behalten);
    const auto genannt = genannteGrenze(abbruch).value_or(grenze);
    EXPECT_LE(zeit, genannt * 2) << behalten;
    EXPECT_GE(zeit, genannt * 8 / 10) << behalten;
  }
  // Receiving 60 MB takes some tens of milliseconds.
  const QString frueh = drucken(ms(5), true).first;
  EXPECT_TRUE(frueh.contains(": Das Dokument braucht mehr als")) << "ended while it received the document: " << frueh.toStdString();
  ProgrammzustandZuruecksetzen();
}

// Where the timer's signal does not end the helper (ignored, here by a stand-in that starts the real
// helper so), the system's processor limit ends it (SIGXCPU), one to two seconds past its bound as
// the system counts and before the program would end it (SIGKILL), with the bound's message. What
// ended it is told by its signal: the system charges a process its processor time by the clock
// ticks it was running at, which beside much other work ran some 5 to 8 % ahead of the time it
// reports, so the limit came less than a second past the bound by the time the program reads.
TEST(Satzprogramm, TheSystemsProcessorLimitEndsAHelperThatIgnoresItsTimer) {
  testsupport::TempDir ordner;
  const std::string echt = satzprogrammPfad().toStdString();
  satzprogrammPfadSetzen(ersatzprogramm(ordner, ("trap '' PROF; exec '" + echt + "' \"$@\"").c_str()));
  Berichtsdaten daten = datenMit(2, "Fenster");
  daten.datensaetze[1] = {{"Bezeichnung", "Lang"}, {"Text", QStringLiteral("aα").repeated(100000)}};
  const std::chrono::milliseconds grenze = ms(1000);
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{grenze, {}, budgetSpeicherMb, ms(60000)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), daten, {}, wunsch);
  EXPECT_TRUE(zeitgrenzeGenannt(dok.abbruch(), grenze, 210000, "Der Datensatz 2 („Lang“)"));
  EXPECT_EQ(dok.satzEndsignal(), SIGXCPU) << "by the system's limit, not by its timer (SIGPROF) nor by the program (SIGKILL)";
  EXPECT_TRUE(keinKindUebrig());
  ProgrammzustandZuruecksetzen();
}

// Ended by that limit (SIGXCPU), a helper would leave a core file of up to its memory bound where
// the system puts them: the kept helper allows itself none, whatever the program's own limit.
TEST(Satzprogramm, AHelperLeavesNoCoreFile) {
  ProgrammzustandZuruecksetzen();
  // The program allows core files as far as the system lets it (a helper inherits that).
  rlimit vorher{};
  getrlimit(RLIMIT_CORE, &vorher);
  const rlimit erlaubt{vorher.rlim_max, vorher.rlim_max};
  setrlimit(RLIMIT_CORE, &erlaubt);
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"));
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  const pid_t helfer = bereitesSatzprogramm();
  ASSERT_GT(helfer, 0);
  std::ifstream grenzen("/proc/" + std::to_string(helfer) + "/limits");
  std::string zeile;
  while (std::getline(grenzen, zeile) && zeile.rfind("Max core file size", 0) != 0) {
  }
  std::istringstream werte(zeile.substr(std::string("Max core file size").size()));
  std::string weich, hart;
  werte >> weich >> hart;
  EXPECT_EQ(weich, "0") << zeile;
  EXPECT_EQ(hart, "0") << zeile;
  ProgrammzustandZuruecksetzen();
  setrlimit(RLIMIT_CORE, &vorher);
}

// A helper left 256 MB larger by a request than after its first answers it and ends: a document
// holding some 300 MB (thirteen tall pictures decoded, and its picture files) prints, its helper is not
// kept, and the next document gets a new one.
TEST(Satzprogramm, AHelperThatGrewMuchIsNotKept) {
#ifdef TALV_SANITIZED
  GTEST_SKIP() << "the address sanitizer's allocator reserves and keeps memory of its own: the address space does not follow a document";
#endif
  testsupport::TempDir ordner;
  ProgrammzustandZuruecksetzen();
  const Layout layout = layoutAus("<p>{{Text}}</p><p>{{bild:bild 150}}</p>");
  const Berichtsdokument erstes(layout, datenMit(1, "Fenster"));
  ASSERT_TRUE(erstes.abbruch().isEmpty()) << erstes.abbruch().toStdString();
  const pid_t gewachsen = bereitesSatzprogramm();
  ASSERT_GT(gewachsen, 0);
  // One tall picture (of the size it prints at) under thirteen names, each decoded on its own, and
  // a file of filler.
  bildSchreiben(ordner / "hoch.png", {1700, 2800}, Qt::darkGreen);
  Berichtsdaten viel;
  for (int i = 0; i < 14; ++i) {
    const auto pfad = ordner / ("bild" + std::to_string(i) + ".png");
    if (i < 13)
      std::filesystem::copy_file(ordner / "hoch.png", pfad);
    else
      gepolstertesBild(pfad, 50);
    viel.datensaetze.push_back({{"Text", "Fenster"}, {"bild", QString::fromStdString(pfad.string())}});
  }
  Satzwunsch wunsch; // (what such a document takes is no matter here)
  wunsch.grenzen = Satzgrenzen{ms(60000), ms(1000), budgetSpeicherMb, ms(60000)};
  const Berichtsdokument gross(layout, viel, {}, wunsch);
  EXPECT_TRUE(gross.abbruch().isEmpty()) << gross.abbruch().toStdString();
  EXPECT_TRUE(gross.warnungen().isEmpty()) << gross.warnungen().join('\n').toStdString();
  EXPECT_TRUE(verschwindet(gewachsen)) << "the grown helper ended after its answer";
  const Berichtsdokument danach(layout, datenMit(1, "Tür"));
  EXPECT_TRUE(danach.abbruch().isEmpty()) << danach.abbruch().toStdString();
  EXPECT_GT(bereitesSatzprogramm(), 0);
  EXPECT_NE(bereitesSatzprogramm(), gewachsen);
  ProgrammzustandZuruecksetzen();
}

// A document that sets within its budget prints: its setting measured what drawing its heaviest
// page costs, and every later request grants each page that with room, so its preview pages, its
// PDF and its printer pages are never refused for time. The shapes: one page of a letter with tens
// of thousands of marks stacked on it (each shaped and drawn anew whenever the page is drawn), and
// a footer as heavy on each of several pages. Before, a page was granted a fixed share: the
// preview's page and the PDF were refused after the setting showed the document.
TEST(Satzdokument, ADocumentSetWithinItsBudgetPrintsItsPdf) {
  const QString akzente = QStringLiteral("a") + QString(QChar(0x0301)).repeated(80000);
  struct Fall {
    const char* name;
    Layout layout;
    Berichtsdaten daten;
  } faelle[] = {
      {"stacked marks", layoutAus("<p style=\"font-family: Courier New\">{{Text}}</p>"), datenMit(1, akzente)},
      {"a heavy footer on each page", layoutAus("<p>{{Text}}</p>", "<p>Kopf</p>", "<p style=\"font-family: Courier New\">{{Akzente}}</p>"),
       datenMit(40, QStringLiteral("Fenster ").repeated(60))},
  };
  faelle[1].daten.variablen = {{"Akzente", akzente.left(15000)}};
  for (Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    testsupport::TempDir ordner;
    // Room for the setting (how long it takes is the machine's matter); each page its usual share.
    Satzwunsch wunsch;
    wunsch.grenzen = Satzgrenzen{ms(30000), budgetJeSeite * langsamerBau, budgetSpeicherMb};
    const Berichtsdokument dok(f.layout, f.daten, {}, wunsch);
    ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
    EXPECT_FALSE(dok.seitenbild(dok.seitenzahl() - 1).isNull()) << dok.seitenfehler(dok.seitenzahl() - 1).toStdString();
    EXPECT_TRUE(pdfGeschrieben(dok, ordner));
    QString fehler;
    const auto druck = dok.seitenbilderFuer(300, nullptr, fehler);
    ASSERT_TRUE(druck) << fehler.toStdString();
    EXPECT_EQ(int(druck->size()), dok.seitenzahl());
  }
}

// A document whose pages would together cost more to draw than the most pages a document may have
// at twice its page share is refused while it is set, with its own message, before a page is shown:
// each page's footer costs more than its share, on many pages.
TEST(Satzdokument, ADocumentTooCostlyToDrawIsRefusedWhileItIsSet) {
  testsupport::TempDir ordner;
  const Layout layout = layoutAus("<p>{{Text}}</p>", "<p>Kopf</p>", "<p style=\"font-family: Courier New\">{{Akzente}}</p>");
  Berichtsdaten daten = datenMit(600, QStringLiteral("Fenster ").repeated(60));
  daten.variablen = {{"Akzente", QStringLiteral("a") + QString(QChar(0x0301)).repeated(15000)}};
  // A page share of a millisecond in any build: less than the footer alone takes.
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{ms(30000), std::chrono::milliseconds(1), budgetSpeicherMb};
  const Berichtsdokument dok(layout, daten, {}, wunsch);
  const QString hoechstens = QString::number(2 * seitenHoechstens(seitenmassVon(layout)) / 1000.0).replace('.', ',');
  EXPECT_TRUE(dok.abbruch().startsWith("Das Layout „Probe.tlay“ wird nicht gedruckt: Das Zeichnen seiner ")) << dok.abbruch().toStdString();
  EXPECT_TRUE(dok.abbruch().contains(QStringLiteral(" Seiten braucht mehr als %1 s Rechenzeit (eine Seite bis zu ").arg(hoechstens)))
      << dok.abbruch().toStdString();
  EXPECT_TRUE(dok.abbruch().endsWith(" s). Bitte das Layout vereinfachen oder weniger Datensätze drucken.")) << dok.abbruch().toStdString();
  EXPECT_TRUE(dok.seitenbild(0).isNull());
  EXPECT_FALSE(pdfGeschrieben(dok, ordner));
}
