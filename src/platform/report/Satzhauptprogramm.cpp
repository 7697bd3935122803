#include "platform/report/Satzhauptprogramm.h"

#include "platform/report/Satzauftrag.h"
#include "platform/report/Seitensatz.h"

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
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

#ifndef __SANITIZE_ADDRESS__
// The address space the process takes now, in bytes. (A sanitized build sets no limit: its shadow
// memory counts as address space.)
long long adressraum() {
  long seiten = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &seiten) != 1)
      seiten = 0;
    std::fclose(f);
  }
  return (long long)seiten * sysconf(_SC_PAGESIZE);
}
#endif

// The most pages a document has (its height is held to maxHoehe), for the processor limit's hard end.
constexpr long long hoechstensSeiten = 2000;

// Bounds the processor time at ms in all (what was used counts), the processor limit's hard end
// (set once, hart) room for the most pages at jeSeiteMs each.
void rechenzeitSetzen(long long ms, long long jeSeiteMs, bool hart) {
  // The profiling timer counts the processor time of every thread; at its end the system ends
  // the process (SIGPROF's default). The processor limit stands behind it, two seconds later.
  itimerval uhr{};
  getitimer(ITIMER_PROF, &uhr);
  rusage nutzung{};
  getrusage(RUSAGE_SELF, &nutzung);
  const long long verbraucht = (nutzung.ru_utime.tv_sec + nutzung.ru_stime.tv_sec) * 1000LL +
                               (nutzung.ru_utime.tv_usec + nutzung.ru_stime.tv_usec) / 1000;
  const long long rest = std::max(1LL, ms - verbraucht);
  uhr = {};
  uhr.it_value.tv_sec = rest / 1000;
  uhr.it_value.tv_usec = (rest % 1000) * 1000;
  setitimer(ITIMER_PROF, &uhr, nullptr);
  rlimit cpu{};
  getrlimit(RLIMIT_CPU, &cpu);
  cpu.rlim_cur = rlim_t(ms / 1000 + 2);
  if (hart)
    cpu.rlim_max = rlim_t((ms + hoechstensSeiten * jeSeiteMs) / 1000 + 3);
  cpu.rlim_cur = std::min(cpu.rlim_cur, cpu.rlim_max);
  setrlimit(RLIMIT_CPU, &cpu);
}

void grenzenSetzen(long long rechenzeitMs, long long jeSeiteMs, long long speicherMb) {
  if (rechenzeitMs > 0)
    rechenzeitSetzen(rechenzeitMs, jeSeiteMs, true);
  if (speicherMb > 0) {
#ifndef __SANITIZE_ADDRESS__
    const rlim_t grenze = rlim_t(adressraum() + speicherMb * 1024 * 1024);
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

// Standard input to its end, at most maxAuftragBytes; nothing past that.
std::optional<QByteArray> eingabeLesen() {
  QByteArray bytes;
  char puffer[65536];
  for (;;) {
    const ssize_t n = ::read(0, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return std::nullopt;
    if (n == 0)
      return bytes;
    if (bytes.size() + n > maxAuftragBytes)
      return std::nullopt;
    bytes.append(puffer, n);
  }
}

} // namespace

int satzHauptprogramm(int argc, char** argv) {
  const long long rechenzeitMs = zahlNach(argc, argv, satzArgRechenzeit);
  const long long jeSeiteMs = std::max(0LL, zahlNach(argc, argv, satzArgJeSeite));
  grenzenSetzen(rechenzeitMs, jeSeiteMs, zahlNach(argc, argv, satzArgSpeicher));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's remarks on its environment (no runtime folder, a font replaced) are not the print's: only
  // its errors reach the program's standard error.
  qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
    if (art == QtCriticalMsg || art == QtFatalMsg)
      std::fprintf(stderr, "talvenor-satz: %s\n", qPrintable(text));
  });
  QGuiApplication app(argc, argv);
  const std::optional<QByteArray> eingabe = eingabeLesen();
  const std::optional<Satzauftrag> auftrag = eingabe ? auftragLesen(*eingabe) : std::nullopt;
  if (!auftrag) {
    allesSchreiben(1, rahmen(Nachricht::Fehler, QStringLiteral("Der Auftrag ist unvollständig oder von einer anderen Fassung des Programms.").toUtf8()));
    _exit(satzAuftragUnlesbar);
  }
  const Satzergebnis ergebnis = seitenSetzen(*auftrag, [&](const Fortschritt& f) {
    // The pages, once set, each add their drawing to the bound (the program counts them the same).
    if (f.seiten > 0 && rechenzeitMs > 0 && jeSeiteMs > 0)
      rechenzeitSetzen(rechenzeitMs + std::min<long long>(f.seiten, hoechstensSeiten) * jeSeiteMs, jeSeiteMs, false);
    allesSchreiben(1, rahmen(Nachricht::Fortschritt, fortschrittSchreiben(f)));
  });
  if (!allesSchreiben(1, rahmen(Nachricht::Ergebnis, ergebnisSchreiben(ergebnis))))
    _exit(1);
  // Nothing to tidy: the process ends here, and Qt's clean-up would only cost time.
  _exit(0);
}

} // namespace platform::report
