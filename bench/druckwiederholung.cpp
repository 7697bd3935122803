// Offer records filled by a build and printed again by this one: each case folder that
// angebotsdruck_bench --ablage=<Ordner> wrote (daten.json with the variables and records as the
// provider gave them, the pictures they name, the layout, laid out as the program folder is) is
// pulled through a list provider and printed to PDF with the report layer's API that builds of
// before and after the setting program share (the document from layout, records and program
// folder; the PDF written). bench/druckvergleich.sh builds it for this tree and an older one and
// runs both by turns.
//
//   druckwiederholung --ablage=<Ordner> [--pdf=<Ordner>] [--vorab=<n>] [--drucke=<n>] [--vorstarten] [benchmark options]
// With --pdf the last PDF of each case is kept there as <case>.pdf, to compare the builds' pages.
// --vorab prints each case so often before it is timed (a process's first print pays for what
// later ones find ready: the setting program's start, fonts, caches); --drucke times exactly so
// many prints (else as many as the benchmark library likes, some hundred for a quick case).
// --vorstarten starts the setting program ahead, as the program does at its start, where the build
// has one, and waits until it waits for its first request; what that took is "Vorstart_CPU_ms",
// not counted in the prints (a build that sets its pages in its own process starts nothing).
//
// Counters per print: Seiten, the processor time of this process and of the children it waited
// for ("CPU_ms" both, "Kinder_CPU_ms" the children alone), the document's warnings ("Warnungen",
// the first on stderr) and the prints refused ("Abgelehnt", the reason on stderr); after the
// prints, the memory the children still running hold ("Helfer_MB", resident: a setting program
// kept for the next print).
//
// Keep to what both builds have: no other header of the report layer, no newer call; the
// comparison copies this file, Druckfall.h and Rechenzeit.h into the older tree.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"

#if __has_include("platform/report/Satzprogramm.h")
#include "platform/report/Satzprogramm.h"
#define DRUCKWIEDERHOLUNG_SATZPROGRAMM 1
#endif

#include "Druckfall.h"
#include "Rechenzeit.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

namespace report = platform::report;

// Starts the setting program ahead where the build has one and waits until it waits: its
// processor time no longer grows (it waits for its request in a read). The children's processor
// time that took, in ms.
double vorstarten()
{
#ifdef DRUCKWIEDERHOLUNG_SATZPROGRAMM
  const benchzeit::Rechenzeitmesser zeit;
  platform::report::satzprogrammVorstarten();
  double vorher = -1;
  for (int i = 0; i < 400; ++i) { // at most 20 s
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double jetzt = zeit.kinderMs();
    if (jetzt > 0 && jetzt == vorher)
      return jetzt;
    vorher = jetzt;
  }
  return zeit.kinderMs();
#else
  return 0;
#endif
}

// Prints the case once; false with the reason where it was refused.
bool drucken(ListenAnbieter& anbieter, const report::Layout& layout, const QString& ordner, const QString& pdf, QString& fehler,
             int& seiten, int& warnungen)
{
  const report::Berichtsdaten daten = report::datenAbholen(anbieter);
  const report::Berichtsdokument dok(layout, daten, ordner);
  if (!dok.alsPdfSpeichern(pdf, fehler))
    return false;
  seiten = dok.seitenzahl();
  warnungen = int(dok.warnungen().size());
  return true;
}

void BM_Druck(benchmark::State& state, const QString& ordner, const QString& behalten, int vorab, bool vorstart)
{
  ListenAnbieter anbieter;
  if (!druckfall::laden(ordner, anbieter))
    return state.SkipWithError("daten.json fehlt oder ist unlesbar");
  QString fehler;
  const auto layout = report::layoutLesen(druckfall::layoutPfad(ordner), fehler);
  if (!layout)
    return state.SkipWithError(fehler.toStdString().c_str());
  QTemporaryDir ziel;
  const QString pdf = behalten.isEmpty() ? ziel.filePath(QStringLiteral("Angebot.pdf")) : behalten;
  int seiten = 0, warnungen = 0, abgelehnt = 0;
  auto einmal = [&] {
    if (!drucken(anbieter, *layout, ordner, pdf, fehler, seiten, warnungen) && abgelehnt++ == 0)
      std::fprintf(stderr, "abgelehnt: %s\n", qPrintable(fehler));
  };
  const double vorstartMs = vorstart ? vorstarten() : 0;
  for (int i = 0; i < vorab; ++i)
    einmal();
  abgelehnt = 0;
  const benchzeit::Rechenzeitmesser zeit;
  for (auto _ : state)
    einmal();
  const double n = double(state.iterations());
  const double eigen = zeit.eigenMs(), kind = zeit.kinderMs();
  state.counters["Seiten"] = seiten;
  state.counters["CPU_ms"] = (eigen + kind) / n;
  state.counters["Kinder_CPU_ms"] = kind / n;
  state.counters["Warnungen"] = warnungen;
  state.counters["Abgelehnt"] = abgelehnt;
  state.counters["Vorstart_CPU_ms"] = vorstartMs;
  state.counters["Helfer_MB"] = double(benchzeit::laufendeKinder().jetztKb) / 1024;
}

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString ablage, pdfOrdner;
  int vorab = 0, drucke = 0;
  bool vorstart = false;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a.startsWith(QStringLiteral("--vorab=")))
      vorab = a.mid(8).toInt();
    if (a.startsWith(QStringLiteral("--drucke=")))
      drucke = a.mid(9).toInt();
    if (a == QStringLiteral("--vorstarten"))
      vorstart = true;
    if (a.startsWith(QStringLiteral("--ablage=")))
      ablage = QDir(a.mid(9)).absolutePath();
    if (a.startsWith(QStringLiteral("--pdf=")))
      pdfOrdner = QDir(a.mid(6)).absolutePath();
  }
  if (ablage.isEmpty()) {
    std::fprintf(stderr, "Aufruf: druckwiederholung --ablage=<Ordner> [--pdf=<Ordner>] [--vorab=<n>] [--drucke=<n>] [Benchmark-Optionen]\n");
    return 2;
  }
  const QStringList faelle = QDir(ablage).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& fall : faelle) {
    auto* b = benchmark::RegisterBenchmark(("BM_Druck/" + fall).toStdString().c_str(), BM_Druck, ablage + '/' + fall,
                                           pdfOrdner.isEmpty() ? QString() : pdfOrdner + '/' + fall + QStringLiteral(".pdf"), vorab, vorstart);
    b->Unit(benchmark::kMillisecond);
    if (drucke > 0)
      b->Iterations(drucke);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
