// The setting program as the program runs it: every way it can fail has its own German message
// and writes nothing; each bound it keeps (processor time, memory, the budget's growth with the
// document) ends the work with that bound's own message; a waiter can end it; no child is left.
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzprogramm.h"
#include "platform/common/Programmzustand.h"

#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string_view>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::report;

namespace {

Layout layoutAus(const QString& satz, const QString& kopf = "<p>Kopf</p>") {
  QString fehler;
  const QByteArray text = QStringLiteral("<html><head><meta name=\"raender\" content=\"10 10 10 10\"></head>"
                                         "<body style=\"font-family: Arial; font-size: 10pt\">\n%1\n<!--Datensatz-->\n%2\n"
                                         "<!--/Datensatz-->\n<p>Schluss</p>\n<!--Fuss--><p>Seite {{Seite}} von {{Seiten}}</p><!--/Fuss-->\n"
                                         "</body></html>\n")
                              .arg(kopf, satz)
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
  wunsch.grenzen = Satzgrenzen{ms(400), ms(30), budgetSpeicherMb, ms(30000)};
  const Berichtsdokument erstes(layout, datenMit(40, QStringLiteral("Fenster ").repeated(30)), {}, wunsch);
  ASSERT_TRUE(erstes.abbruch().isEmpty()) << erstes.abbruch().toStdString();
  const pid_t helfer = bereitesSatzprogramm();
  ASSERT_GT(helfer, 0);
  // Prints until the helper has used twice the bound in all.
  const auto vorher = testsupport::kinderverbrauch().zeit;
  for (int i = 0; i < 200 && testsupport::kinderverbrauch().zeit - vorher < 2 * ms(400); ++i) {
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

// The processor-time bound ends the helper at its bound (not later, as the system's processor
// limit behind it would) and names the part that passed it.
TEST(Satzprogramm, TheTimeBoundEndsTheHelperAndNamesThePart) {
  testsupport::TempDir ordner;
  // Qt's line breaker takes time with the square of a long run of short runs with no break.
  Berichtsdaten daten = datenMit(2, "Fenster");
  daten.datensaetze[1] = {{"Bezeichnung", "Lang"}, {"Text", QStringLiteral("aα").repeated(60000)}};
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{ms(400), {}, budgetSpeicherMb, ms(30000)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), daten, {}, wunsch);
  EXPECT_EQ(dok.abbruch(), QStringLiteral("Das Layout „Probe.tlay“ wird nicht gedruckt: Der Datensatz 2 („Lang“) braucht mehr als %1 s "
                                          "Rechenzeit. Bitte das Layout vereinfachen oder weniger Datensätze drucken.")
                               .arg(QString::number(0.4 * langsamerBau).replace('.', ',')));
  EXPECT_LT(dok.satzRechenzeit(), ms(400) + ms(500)) << "ended at its own bound";
  EXPECT_FALSE(pdfGeschrieben(dok, ordner));
}

// A helper that computes past its bound without ending itself (one that set no timer) is ended
// by the program two seconds of processor time past the bound, with the bound's message (the
// watchdog, which only a hang reaches, would give its own).
TEST(Satzprogramm, TheProgramEndsAHelperComputingPastItsBound) {
  testsupport::TempDir ordner;
  satzprogrammPfadSetzen(ersatzprogramm(ordner, "while :; do :; done"));
  Satzwunsch wunsch;
  wunsch.grenzen = Satzgrenzen{std::chrono::milliseconds(100), {}, budgetSpeicherMb, std::chrono::minutes(5)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"), {}, wunsch);
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Layout „Probe.tlay“ wird nicht gedruckt: Das Dokument braucht mehr als 0,1 s Rechenzeit. "
                                         "Bitte das Layout vereinfachen oder weniger Datensätze drucken.");
  EXPECT_GE(dok.satzRechenzeit(), std::chrono::milliseconds(2100));
  EXPECT_TRUE(keinKindUebrig());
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

// The budget grows with the document: a sound document that needs more than the base prints
// within the budget its records give it, and is refused with the base alone. What the document
// needs is measured in the build and on the machine at hand (a sanitized build is slower by a
// factor of its own for each kind of work), and the base set to a quarter of that.
TEST(Satzprogramm, TheBudgetGrowsWithWhatWasFilledIn) {
  const Layout layout = layoutAus("<table border=\"1\"><tr><td>{{Bezeichnung}}</td><td>{{Text}}</td></tr></table>");
  Berichtsdaten daten;
  for (int i = 0; i < 1000; ++i)
    daten.datensaetze.push_back({{"Bezeichnung", QStringLiteral("Position %1").arg(i)},
                                 {"Text", QStringLiteral("Fenster %1 x %2 mm, Dreh-Kipp, Glas Ug 1,1 ").arg(1000 + i).arg(1200).repeated(3)}});
  Satzwunsch nurGrund;
  nurGrund.bildbreite = 0;
  nurGrund.grenzen = Satzgrenzen{ms(30000), {}, budgetSpeicherMb, ms(60000)};
  const Berichtsdokument gemessen(layout, daten, {}, nurGrund);
  ASSERT_TRUE(gemessen.abbruch().isEmpty()) << gemessen.abbruch().toStdString();
  // The base as satzbudget takes it, before it is widened for the build.
  const auto grund = std::max(std::chrono::milliseconds(1), gemessen.satzRechenzeit() / (4 * langsamerBau));
  nurGrund.grenzen->rechenzeit = grund * langsamerBau;
  const Berichtsdokument ohne(layout, daten, {}, nurGrund);
  EXPECT_TRUE(ohne.abbruch().contains("Rechenzeit")) << "the document needs more than the base: " << ohne.abbruch().toStdString();
  Satzwunsch gewachsen = nurGrund;
  gewachsen.grenzen = satzbudget(berichtFuellen(layout, daten, {}), grund);
  const Berichtsdokument mit(layout, daten, {}, gewachsen);
  EXPECT_TRUE(mit.abbruch().isEmpty()) << mit.abbruch().toStdString();
  EXPECT_GT(mit.seitenzahl(), 20);
  // How much room the budget leaves on a slower computer is a matter of speed, which
  // bench/angebotsdruck_bench measures (the budget beside the setting program's processor time).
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
  const QByteArray bytes = auftragSchreiben(auftrag);
  const auto gelesen = auftragLesen(bytes);
  ASSERT_TRUE(gelesen);
  ASSERT_EQ(gelesen->teile.size(), 1u);
  EXPECT_EQ(gelesen->teile[0].stuecke[1].angabe, "a.png");
  EXPECT_EQ(gelesen->layout.seite, auftrag.layout.seite);
  for (int laenge : {0, 3, 20, int(bytes.size()) - 1})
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
  wunsch.grenzen = Satzgrenzen{ms(500), {}, budgetSpeicherMb, ms(500)};
  const Berichtsdokument dok(layoutAus("<p>{{Text}}</p>"), datenMit(1, "Fenster"), {}, wunsch);
  EXPECT_EQ(dok.abbruch().toStdString(), "Das Layout „Probe.tlay“ wird nicht gedruckt: Das Dokument braucht mehr als 0,5 s Rechenzeit. "
                                         "Bitte das Layout vereinfachen oder weniger Datensätze drucken.");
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
