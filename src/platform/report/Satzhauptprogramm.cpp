#include "platform/report/Satzhauptprogramm.h"

#include "platform/report/Aufwaermen.h"
#include "platform/report/Satzauftrag.h"
#include "platform/report/Satzprogramm.h"
#include "platform/report/Seitensatz.h"

#include <QGuiApplication>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform::report {

namespace {

// How the helper ends when an allocation fails: the system's limit where it is below its own,
// then with a frame naming that limit in MB, written ahead (nothing can be allocated then).
int speicherEnde = satzSpeicherErschoepft;
char systemgrenzeRahmen[32];
size_t systemgrenzeLaenge = 0;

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
// limit stands behind it, one to two seconds later (it counts whole seconds), should the timer's
// signal not end the process (ignored, or blocked in every thread); the program's own end of a
// helper past its bound stands behind both. 0 lifts the bound (between requests, the helper waits
// and uses none).
void rechenzeitAb(long long ms) {
  itimerval uhr{};
  uhr.it_value.tv_sec = ms / 1000;
  uhr.it_value.tv_usec = (ms % 1000) * 1000;
  setitimer(ITIMER_PROF, &uhr, nullptr);
  rlimit cpu{};
  getrlimit(RLIMIT_CPU, &cpu);
  cpu.rlim_cur = ms > 0 ? rlim_t((verbraucht() + ms + 999) / 1000 + 1) : RLIM_INFINITY;
  cpu.rlim_cur = std::min(cpu.rlim_cur, cpu.rlim_max);
  setrlimit(RLIMIT_CPU, &cpu);
}

// Bounds the processor time the process has used in all at bisMs (at once where it is past).
void rechenzeitBis(long long bisMs) { rechenzeitAb(std::max(1LL, bisMs - verbraucht())); }

// Ends the process as its timer would where it has used its time up to bisMs. The system looks at
// the timer only at its clock ticks while the process runs: receiving a request in short bursts,
// each woken by the program's next piece and done before the next tick, passed a bound by 50 ms
// beside other work, unseen until the first part was set.
void rechenzeitPruefen(long long bisMs) {
  if (bisMs > 0 && verbraucht() >= bisMs)
    std::raise(SIGPROF);
}

void grenzenSetzen(long long rechenzeitMs, long long speicherMb) {
  if (rechenzeitMs > 0)
    rechenzeitBis(rechenzeitMs); // its start (loading, Qt and the fonts), counted from the process's own
  if (speicherMb > 0) {
    // (A sanitized build sets no memory limit: its shadow memory counts as address space.)
#ifndef TALV_SATZ_SANITIZER_SPEICHER
    rlim_t grenze = rlim_t(adressraumJetzt() + speicherMb * 1024 * 1024);
    rlimit system{};
    getrlimit(RLIMIT_AS, &system);
    if (system.rlim_max != RLIM_INFINITY && system.rlim_max < grenze) {
      grenze = system.rlim_max; // the system's limit (ulimit -v) cannot be raised: it is the bound
      speicherEnde = satzSystemspeicherErschoepft;
      const QByteArray rahmenBytes = rahmen(Nachricht::Fehler, QByteArray::number(qint64(grenze / (1024 * 1024))));
      systemgrenzeLaenge = size_t(rahmenBytes.size());
      std::memcpy(systemgrenzeRahmen, rahmenBytes.constData(), systemgrenzeLaenge);
    }
    const rlimit as{grenze, grenze};
    setrlimit(RLIMIT_AS, &as);
#endif
  }
  // Ended by the system's processor limit (SIGXCPU), the helper would leave a core file of up to
  // its memory bound in the user's folder: it leaves none.
  const rlimit keinAbbild{0, 0};
  setrlimit(RLIMIT_CORE, &keinAbbild);
  // Each thread's own allocation arena reserves 64 MB of address space: two suffice here.
  mallopt(M_ARENA_MAX, 2);
  // Memory freed is kept for the next request, not given back and taken afresh: a job's pictures,
  // their decoded pixels and the pages run to megabytes each time, and memory new to the process
  // costs far more than its reuse (each page is cleared by the system as it is first touched).
  // The memory bound stands: the address space is what the system limit and the growth check
  // count, freed memory kept included.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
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

// The next request's bytes: a frame of kind Anfrage, at most maxAuftragBytes long. Its fixed
// fields go to kopfDa as soon as they are in, before the rest is received.
template <typename KopfDa>
Eingang anfrageEmpfangen(QByteArray& bytes, KopfDa kopfDa) {
  char kopf[8];
  if (!eingabeLesen(kopf, 1))
    return Eingang::Ende; // the program closed the connection: nothing more to do
  if (!eingabeLesen(kopf + 1, 7))
    return Eingang::Unlesbar;
  const quint32 art = qFromBigEndian<quint32>(kopf), laenge = qFromBigEndian<quint32>(kopf + 4);
  if (art != quint32(Nachricht::Anfrage) || laenge > maxAuftragBytes)
    return Eingang::Unlesbar;
  const qsizetype vorn = std::min<qsizetype>(laenge, anfrageKopfLaenge());
  bytes.resize(vorn);
  if (!eingabeLesen(bytes.data(), vorn))
    return Eingang::Unlesbar;
  kopfDa(bytes);
  bytes.resize(qsizetype(laenge));
  return eingabeLesen(bytes.data() + vorn, laenge - vorn) ? Eingang::Anfrage : Eingang::Unlesbar;
}

[[noreturn]] void unlesbar(const QString& warum) {
  allesSchreiben(1, rahmen(Nachricht::Fehler, warum.toUtf8()));
  _exit(satzAuftragUnlesbar);
}

// Past this much more address space than at its first request the helper ends after its
// answer, so the next request starts with a fresh one (and the whole memory bound).
constexpr long long hoechstensGewachsen = 256LL * 1024 * 1024;

// The documents the helper holds, so that switching between a few open documents does not set
// them again on every request: at most a few, the one used longest ago ended first.
class Gehaltene {
public:
  static constexpr size_t hoechstens = 4;

  // The document set from auftrag (one of that number held before goes first).
  Seitensatz* setzen(quint64 nummer, Satzauftrag auftrag, const Meldung& melden) {
    std::erase_if(m_saetze, [&](const auto& g) { return g.first == nummer; });
    if (m_saetze.size() >= hoechstens)
      m_saetze.erase(m_saetze.begin()); // before the new one takes its memory
    auto satz = std::make_unique<Seitensatz>(std::move(auftrag), melden);
    m_saetze.emplace_back(nummer, std::move(satz));
    return m_saetze.back().second.get();
  }
  // The document held as nummer, now the last used; null when it is not held.
  Seitensatz* nehmen(quint64 nummer) {
    const auto it = std::find_if(m_saetze.begin(), m_saetze.end(), [&](const auto& g) { return g.first == nummer; });
    if (it == m_saetze.end())
      return nullptr;
    std::rotate(it, it + 1, m_saetze.end());
    return m_saetze.back().second.get();
  }
  // Gives up the documents the program has ended.
  void vergessen(const std::vector<quint64>& nummern) {
    std::erase_if(m_saetze, [&](const auto& g) { return std::find(nummern.begin(), nummern.end(), g.first) != nummern.end(); });
  }
  void nurLetztes() {
    if (m_saetze.size() > 1)
      m_saetze.erase(m_saetze.begin(), m_saetze.end() - 1);
  }
  std::vector<quint64> nummern() const {
    std::vector<quint64> n;
    for (const auto& g : m_saetze)
      n.push_back(g.first);
    return n;
  }

private:
  std::vector<std::pair<quint64, std::unique_ptr<Seitensatz>>> m_saetze; // the last used last
};

} // namespace

void speicherErschoepft() {
  if (systemgrenzeLaenge > 0)
    [[maybe_unused]] const ssize_t n = ::write(1, systemgrenzeRahmen, systemgrenzeLaenge);
  _exit(speicherEnde);
}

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
  // Started ahead, it warms up within its start's bound, before anyone waits for it.
  if (std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, satzArgAufwaermen) == 0; }))
    satzAufwaermen();
  rechenzeitAb(0);
  Gehaltene gehalten;
  long long anfangsraum = 0;
  QByteArray bytes;
  for (;;) {
    const long long bereit = verbraucht(); // waiting for the request takes none
    // The request's bound counts from where the program began counting it (its start, for a
    // helper started for it), never from later than the helper waited from; it is set once the
    // request's fixed fields are in, so receiving and reading a document of many pictures count
    // on both sides.
    auto anfangVon = [&](const Satzanfrage& a) { return std::min(a.abMs, bereit); };
    long long bis = 0; // the request's bound, once its fixed fields are in
    const Eingang eingang = anfrageEmpfangen(bytes, [&](const QByteArray& kopf) {
      if (const std::optional<Satzanfrage> k = anfrageKopfLesen(kopf); k && k->rechenzeitMs > 0)
        rechenzeitBis(bis = anfangVon(*k) + k->rechenzeitMs);
    });
    if (eingang == Eingang::Ende)
      _exit(0);
    rechenzeitPruefen(bis);
    std::optional<Satzanfrage> anfrage = eingang == Eingang::Anfrage ? anfrageLesen(bytes) : std::nullopt;
    if (!anfrage)
      unlesbar(QStringLiteral("Der Auftrag ist unvollständig oder von einer anderen Fassung des Programms."));
    bytes = QByteArray();
    gehalten.vergessen(anfrage->beendet); // before the next document takes its memory
    const long long anfang = anfangVon(*anfrage);
    Fortschritt bisher; // the most each count of the request reached
    // The request's bound with what the setting earned (what Qt built, the pictures decoded) and
    // the pages to draw, once counted, each at least at what the document's setting measured (the
    // program counts them the same, from the frames it got).
    auto bisMs = [&] {
      return anfang + anfragegrenze(std::chrono::milliseconds(anfrage->rechenzeitMs), std::chrono::milliseconds(anfrage->jeSeiteMs), bisher).count();
    };
    auto melden = [&](const Fortschritt& f) {
      // A bound passed ends the helper here, at the bound the program knows and naming the part
      // that passed it; only then does it move on. Armed a moment ahead instead, a document of many
      // small parts, each reported before the system's next clock tick looked at the timer, moved
      // its bound on with every part (1,000 records at a 20 ms base used 1.5 s against 0.16 s).
      if (anfrage->rechenzeitMs > 0)
        rechenzeitPruefen(bisMs());
      const long long vorher = bisMs();
      fortschrittFolgen(bisher, f);
      if (bisMs() != vorher && anfrage->rechenzeitMs > 0)
        rechenzeitBis(bisMs()); // grown, or lowered once a picture is decoded
      allesSchreiben(1, rahmen(Nachricht::Fortschritt, fortschrittSchreiben(f)));
    };
    const bool setzen = anfrage->auftrag.has_value();
    Seitensatz* satz = setzen ? gehalten.setzen(anfrage->dokument, std::move(*anfrage->auftrag), melden) : gehalten.nehmen(anfrage->dokument);
    if (!satz)
      unlesbar(QStringLiteral("Das Satzprogramm hält das Dokument nicht, dessen Seiten es zeichnen soll."));
    Satzergebnis ergebnis = satz->zeichnen(*anfrage, melden);
    rechenzeitAb(0);
    ergebnis.rechenzeitMs = verbraucht() - anfang;
    ergebnis.gesetzt = setzen;
    if (anfangsraum == 0)
      anfangsraum = adressraumJetzt();
    // Grown too much: the documents held besides this one go first; still grown, the helper ends.
    if (adressraumJetzt() - anfangsraum >= hoechstensGewachsen) {
      gehalten.nurLetztes();
      malloc_trim(0);
    }
    ergebnis.bleibt = adressraumJetzt() - anfangsraum < hoechstensGewachsen;
    ergebnis.gehalten = gehalten.nummern();
    if (!allesSchreiben(1, ergebnisRahmen(ergebnis)) || !ergebnis.bleibt)
      _exit(ergebnis.bleibt ? 1 : 0);
  }
}

} // namespace platform::report
