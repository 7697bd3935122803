#include "platform/report/Satzhauptprogramm.h"

#include "platform/report/Satzauftrag.h"
#include "platform/report/Seitensatz.h"

#include <QGuiApplication>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform::report {

namespace {

[[noreturn]] void speicherErschoepft() { _exit(satzSpeicherErschoepft); }

// The number after name on the command line; 0 when it is not there.
long long zahlNach(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0)
      return std::strtoll(argv[i + 1], nullptr, 10);
  return 0;
}

// The address space the process takes now, in bytes.
long long adressraumJetzt() {
  long seiten = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &seiten) != 1)
      seiten = 0;
    std::fclose(f);
  }
  return (long long)seiten * sysconf(_SC_PAGESIZE);
}

// The processor time the process has used, in milliseconds.
long long verbraucht() {
  rusage nutzung{};
  getrusage(RUSAGE_SELF, &nutzung);
  return (nutzung.ru_utime.tv_sec + nutzung.ru_stime.tv_sec) * 1000LL + (nutzung.ru_utime.tv_usec + nutzung.ru_stime.tv_usec) / 1000;
}

// Bounds the processor time at ms from now: the profiling timer counts the processor time of
// every thread, and at its end the system ends the process (SIGPROF's default). The processor
// limit stands behind it, two seconds later. 0 lifts the bound (between requests, the helper
// waits and uses none).
void rechenzeitAb(long long ms) {
  itimerval uhr{};
  uhr.it_value.tv_sec = ms / 1000;
  uhr.it_value.tv_usec = (ms % 1000) * 1000;
  setitimer(ITIMER_PROF, &uhr, nullptr);
  rlimit cpu{};
  getrlimit(RLIMIT_CPU, &cpu);
  cpu.rlim_cur = ms > 0 ? rlim_t((verbraucht() + ms) / 1000 + 2) : RLIM_INFINITY;
  cpu.rlim_cur = std::min(cpu.rlim_cur, cpu.rlim_max);
  setrlimit(RLIMIT_CPU, &cpu);
}

void grenzenSetzen(long long rechenzeitMs, long long speicherMb) {
  if (rechenzeitMs > 0)
    rechenzeitAb(rechenzeitMs); // its start: Qt and the fonts
  if (speicherMb > 0) {
    // (A sanitized build sets no memory limit: its shadow memory counts as address space.)
#ifndef __SANITIZE_ADDRESS__
    const rlim_t grenze = rlim_t(adressraumJetzt() + speicherMb * 1024 * 1024);
    const rlimit as{grenze, grenze};
    setrlimit(RLIMIT_AS, &as);
#endif
  }
  // Each thread's own allocation arena reserves 64 MB of address space: two suffice here.
  mallopt(M_ARENA_MAX, 2);
  std::set_new_handler(speicherErschoepft);
  std::set_terminate([] {
    // Qt reports a failed allocation by throwing; any other fault ends as a crash.
    if (std::exception_ptr e = std::current_exception()) {
      try {
        std::rethrow_exception(e);
      } catch (const std::bad_alloc&) {
        speicherErschoepft();
      } catch (...) {
      }
    }
    std::abort();
  });
}

// Exactly n bytes of standard input; false at its end or on a failure.
bool eingabeLesen(char* ziel, qint64 n) {
  while (n > 0) {
    const ssize_t gelesen = ::read(0, ziel, size_t(std::min<qint64>(n, 1 << 20)));
    if (gelesen < 0 && errno == EINTR)
      continue;
    if (gelesen <= 0)
      return false;
    ziel += gelesen;
    n -= gelesen;
  }
  return true;
}

enum class Eingang { Anfrage, Ende, Unlesbar };

// The next request's bytes: a frame of kind Anfrage, at most maxAuftragBytes long.
Eingang anfrageEmpfangen(QByteArray& bytes) {
  char kopf[8];
  if (!eingabeLesen(kopf, 1))
    return Eingang::Ende; // the program closed the connection: nothing more to do
  if (!eingabeLesen(kopf + 1, 7))
    return Eingang::Unlesbar;
  const quint32 art = qFromBigEndian<quint32>(kopf), laenge = qFromBigEndian<quint32>(kopf + 4);
  if (art != quint32(Nachricht::Anfrage) || laenge > maxAuftragBytes)
    return Eingang::Unlesbar;
  bytes.resize(qsizetype(laenge));
  return eingabeLesen(bytes.data(), laenge) ? Eingang::Anfrage : Eingang::Unlesbar;
}

[[noreturn]] void unlesbar(const QString& warum) {
  allesSchreiben(1, rahmen(Nachricht::Fehler, warum.toUtf8()));
  _exit(satzAuftragUnlesbar);
}

// Past this much more address space than at its first request the helper ends after its
// answer, so the next request starts with a fresh one (and the whole memory bound).
constexpr long long hoechstensGewachsen = 256LL * 1024 * 1024;

} // namespace

int satzHauptprogramm(int argc, char** argv) {
  grenzenSetzen(zahlNach(argc, argv, satzArgRechenzeit), zahlNach(argc, argv, satzArgSpeicher));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's remarks on its environment (no runtime folder, a font replaced) are not the print's: only
  // its errors reach the program's standard error.
  qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
    if (art == QtCriticalMsg || art == QtFatalMsg)
      std::fprintf(stderr, "talvenor-satz: %s\n", qPrintable(text));
  });
  QGuiApplication app(argc, argv);
  rechenzeitAb(0);
  std::unique_ptr<Seitensatz> satz; // the document it holds
  quint64 gehalten = 0;
  long long anfangsraum = 0;
  QByteArray bytes;
  for (;;) {
    const long long anfang = verbraucht(); // waiting for the request takes none
    const Eingang eingang = anfrageEmpfangen(bytes);
    if (eingang == Eingang::Ende)
      _exit(0);
    const std::optional<Satzanfrage> anfrage = eingang == Eingang::Anfrage ? anfrageLesen(bytes) : std::nullopt;
    if (!anfrage)
      unlesbar(QStringLiteral("Der Auftrag ist unvollständig oder von einer anderen Fassung des Programms."));
    bytes = QByteArray();
    if (anfrage->rechenzeitMs > 0)
      rechenzeitAb(anfrage->rechenzeitMs);
    auto melden = [&](const Fortschritt& f) {
      // The pages to draw, once counted, each add their drawing to the bound (the program counts
      // them the same).
      if (f.seiten > 0 && anfrage->rechenzeitMs > 0 && anfrage->jeSeiteMs > 0)
        rechenzeitAb(std::max(1LL, anfang + anfrage->rechenzeitMs + f.seiten * anfrage->jeSeiteMs - verbraucht()));
      allesSchreiben(1, rahmen(Nachricht::Fortschritt, fortschrittSchreiben(f)));
    };
    if (anfrage->auftrag) {
      satz.reset(); // the document held before goes first
      gehalten = 0;
      satz = std::make_unique<Seitensatz>(std::move(*anfrage->auftrag), melden);
      gehalten = anfrage->dokument;
    } else if (!satz || gehalten != anfrage->dokument) {
      unlesbar(QStringLiteral("Das Satzprogramm hält das Dokument nicht, dessen Seiten es zeichnen soll."));
    }
    Satzergebnis ergebnis = satz->zeichnen(*anfrage, melden);
    rechenzeitAb(0);
    ergebnis.rechenzeitMs = verbraucht() - anfang;
    if (anfangsraum == 0)
      anfangsraum = adressraumJetzt();
    ergebnis.bleibt = adressraumJetzt() - anfangsraum < hoechstensGewachsen;
    if (!allesSchreiben(1, rahmen(Nachricht::Ergebnis, ergebnisSchreiben(ergebnis))) || !ergebnis.bleibt)
      _exit(ergebnis.bleibt ? 1 : 0);
  }
}

} // namespace platform::report
