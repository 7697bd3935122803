#include "platform/report/Satzprogramm.h"

#include "platform/common/ErrorText.h"
#include "platform/common/Programmzustand.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::report {

namespace {

// The place of the setting program a test named; empty: the default.
struct Satzort {
  QString pfad;
};

// How often the wait looks at the waiter and the watchdog, in milliseconds.
constexpr int schrittMs = 20;

// Milliseconds as seconds the way the messages give them ("0,23").
QString sekunden(std::chrono::milliseconds zeit) { return QString::number(double(zeit.count()) / 1000).replace(u'.', u','); }

QString grund(int fehlernummer) {
  return QString::fromStdString(platform::errnoMessage(fehlernummer));
}

QString signalName(int signal) {
  switch (signal) {
  case SIGSEGV: return QStringLiteral("Speicherzugriffsfehler");
  case SIGBUS: return QStringLiteral("Busfehler");
  case SIGABRT: return QStringLiteral("abgebrochen");
  case SIGFPE: return QStringLiteral("Rechenfehler");
  case SIGILL: return QStringLiteral("ungültiger Befehl");
  case SIGKILL: return QStringLiteral("hart beendet");
  case SIGTERM: return QStringLiteral("beendet");
  default: return QString::fromLocal8Bit(strsignal(signal));
  }
}

struct Beendet {
  int status = 0;
  std::chrono::milliseconds rechenzeit{};
};

Beendet ernten(pid_t pid) {
  Beendet b;
  rusage nutzung{};
  while (wait4(pid, &b.status, 0, &nutzung) < 0 && errno == EINTR) {
  }
  const auto ms = [](const timeval& t) { return std::chrono::milliseconds(qint64(t.tv_sec) * 1000 + t.tv_usec / 1000); };
  b.rechenzeit = ms(nutzung.ru_utime) + ms(nutzung.ru_stime);
  return b;
}

// The descriptors a run holds; closed however it ends.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { schliessen(); }
  void schliessen() {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
};

// A setting program started by this program, with the one connection to it (its standard input
// and output), ended and reaped when it goes.
struct Helfer {
  pid_t pid = -1;
  Descriptor verbindung;
  QString programm;
  qint64 speicherMb = 0;
  std::vector<quint64> gehalten; // the documents it holds, as its last answer said
  Helfer() = default;
  Helfer(const Helfer&) = delete;
  Helfer& operator=(const Helfer&) = delete;
  ~Helfer() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ernten(pid);
    }
  }
  // False when it has ended meanwhile (it is reaped then, if no one else reaped it).
  bool lebt() {
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, WNOHANG) != 0)
      pid = -1;
    return pid > 0;
  }
};

// The setting program kept between requests: the next request takes it (no process to start, Qt
// and its fonts ready) and gives it back when it answered well. A request while it is taken, by
// another thread or from within a wait, starts one of its own. A kept helper that ends meanwhile
// (killed, crashed) is reaped at once by a watcher thread, so no ended process lingers until the
// next print; the watcher waits on the helper's connection (a kept helper says nothing, so any
// sign there is its end) and takes no signal handler of the program's.
struct Helferablage {
  std::mutex sperre;
  std::unique_ptr<Helfer> bereit;
  std::vector<quint64> beendet; // documents ended since the last request that told a helper
  bool ende = false;
  Descriptor weckerLesen, weckerSchreiben; // wakes the watcher when bereit changes
  std::thread waechter;

  Helferablage() = default;
  Helferablage(const Helferablage&) = delete;
  Helferablage& operator=(const Helferablage&) = delete;
  ~Helferablage() {
    if (waechter.joinable()) {
      {
        const std::lock_guard<std::mutex> gesperrt(sperre);
        ende = true;
      }
      wecken();
      waechter.join();
    }
  }

  void wecken() {
    const char zeichen = 0;
    [[maybe_unused]] const ssize_t n = ::write(weckerSchreiben.fd, &zeichen, 1);
  }

  // With sperre held: keeps helfer and starts the watcher where it does not run yet (where no
  // thread can start, an ended helper is reaped when the next request looks at it).
  void ablegen(std::unique_ptr<Helfer> helfer) {
    bereit = std::move(helfer);
    if (!waechter.joinable()) {
      int paar[2];
      if (pipe2(paar, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
      weckerLesen.fd = paar[0];
      weckerSchreiben.fd = paar[1];
      try {
        waechter = std::thread([this] { wachen(); });
      } catch (const std::system_error&) {
        return;
      }
    }
    wecken();
  }

  void wachen() {
    for (;;) {
      const Helfer* beobachtet = nullptr;
      int fd = -1;
      {
        const std::lock_guard<std::mutex> gesperrt(sperre);
        if (ende)
          return;
        if (bereit) {
          beobachtet = bereit.get();
          fd = bereit->verbindung.fd;
        }
      }
      pollfd p[2] = {{weckerLesen.fd, POLLIN, 0}, {fd, POLLIN, 0}};
      if (poll(p, 2, -1) <= 0)
        continue;
      char leeren[64];
      while (::read(weckerLesen.fd, leeren, sizeof leeren) > 0) {
      }
      if (fd < 0 || !p[1].revents)
        continue;
      std::unique_ptr<Helfer> geendet;
      {
        const std::lock_guard<std::mutex> gesperrt(sperre);
        // Still the one kept, and its connection at its end (not a request's answer, read by
        // the request that had it meanwhile)?
        char zeichen;
        if (bereit.get() == beobachtet && !(::recv(fd, &zeichen, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN))
          geendet = std::move(bereit);
      }
      // Ended and reaped here, outside the lock.
    }
  }
};

std::unique_ptr<Helfer> ausleihen(const QString& programm, qint64 speicherMb) {
  std::unique_ptr<Helfer> helfer;
  {
    Helferablage& ablage = Programmzustand::Einzeln<Helferablage>();
    const std::lock_guard<std::mutex> gesperrt(ablage.sperre);
    helfer = std::move(ablage.bereit);
    if (helfer)
      ablage.wecken(); // the watcher leaves its connection to the request
  }
  if (helfer && (helfer->programm != programm || helfer->speicherMb != speicherMb || !helfer->lebt()))
    helfer.reset();
  return helfer;
}

// The documents ended that helfer holds, to be given up with its next request; the list is
// cleared (what the helper does not hold is held by none kept).
std::vector<quint64> beendeteFuer(const Helfer& helfer) {
  Helferablage& ablage = Programmzustand::Einzeln<Helferablage>();
  const std::lock_guard<std::mutex> gesperrt(ablage.sperre);
  std::vector<quint64> gehalten;
  for (const quint64 n : std::exchange(ablage.beendet, {}))
    if (std::find(helfer.gehalten.begin(), helfer.gehalten.end(), n) != helfer.gehalten.end())
      gehalten.push_back(n);
  return gehalten;
}

// Keeps helfer for the next request; one already kept stays, and helfer is ended.
void zuruecklegen(std::unique_ptr<Helfer> helfer) {
  Helferablage& ablage = Programmzustand::Einzeln<Helferablage>();
  const std::lock_guard<std::mutex> gesperrt(ablage.sperre);
  if (!ablage.bereit)
    ablage.ablegen(std::move(helfer));
}

// The start of the file pfad (a line of /proc) in zeile, ended by a zero; false where it cannot be read.
template <size_t N>
bool procLesen(const char* pfad, char (&zeile)[N]) {
  zeile[0] = 0;
  const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  ssize_t n;
  while ((n = ::read(fd, zeile, N - 1)) < 0 && errno == EINTR) {
  }
  ::close(fd);
  zeile[std::max<ssize_t>(0, n)] = 0;
  return n > 0;
}

// The processor time a running process has used so far (as the system counts it, in its ticks).
std::chrono::milliseconds rechenzeitVon(pid_t pid) {
  char pfad[64];
  std::snprintf(pfad, sizeof pfad, "/proc/%d/stat", int(pid));
  char zeile[1024];
  procLesen(pfad, zeile);
  // After the name in parentheses: state, then ten fields, then user and system time.
  const char* rest = std::strrchr(zeile, ')');
  unsigned long long nutzer = 0, system = 0;
  if (!rest || std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &nutzer, &system) != 2)
    return {};
  return std::chrono::milliseconds(qint64((nutzer + system) * 1000 / std::max(1L, sysconf(_SC_CLK_TCK))));
}

// What the system tells of whether a process computes: a thread of it runnable (on a core, or
// waiting for one: R in its stat line), and the time its threads were on a core or waited in the
// run queue so far, in nanoseconds (their scheduler statistics; 0 where the system keeps none).
struct Laufstand {
  bool lauffaehig = false;
  unsigned long long ns = 0;
};

Laufstand laufstandVon(pid_t pid) {
  Laufstand stand;
  char pfad[96];
  std::snprintf(pfad, sizeof pfad, "/proc/%d/task", int(pid));
  DIR* faeden = ::opendir(pfad);
  if (!faeden)
    return stand;
  while (const dirent* faden = ::readdir(faeden)) {
    if (faden->d_name[0] == '.')
      continue;
    char zeile[512];
    std::snprintf(pfad, sizeof pfad, "/proc/%d/task/%.20s/stat", int(pid), faden->d_name);
    if (procLesen(pfad, zeile)) {
      const char* rest = std::strrchr(zeile, ')'); // the state follows the name in parentheses
      stand.lauffaehig = stand.lauffaehig || (rest && rest[1] == ' ' && rest[2] == 'R');
    }
    std::snprintf(pfad, sizeof pfad, "/proc/%d/task/%.20s/schedstat", int(pid), faden->d_name);
    unsigned long long aufKern = 0, inSchlange = 0;
    if (procLesen(pfad, zeile) && std::sscanf(zeile, "%llu %llu", &aufKern, &inSchlange) == 2)
      stand.ns += aufKern + inSchlange;
  }
  ::closedir(faeden);
  return stand;
}

// Whether the helper computes, however little of a processor a busy machine gives it: a thread of
// it runnable, or its threads' time on a core or in the run queue changed since the last look
// (laufNs). A helper stopped from outside, or asleep waiting on what does not come, does neither.
bool rechnetOderWartet(pid_t pid, unsigned long long& laufNs) {
  const Laufstand stand = laufstandVon(pid);
  const bool bewegt = stand.ns != laufNs;
  laufNs = stand.ns;
  return stand.lauffaehig || bewegt;
}

// What the setting program gets of the program's environment: its locale, where its fonts, its
// platform plugin and its libraries are, and a sanitized build's options. Nothing else of the
// program's reaches it; its platform is the one without a display.
std::vector<std::string> helferUmgebung() {
  static constexpr const char* namen[] = {"LANG",           "LANGUAGE",        "HOME",           "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME",
                                          "XDG_CACHE_HOME", "XDG_DATA_HOME",   "XDG_DATA_DIRS",  "XDG_CONFIG_DIRS", "FONTCONFIG_FILE",
                                          "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH",
                                          "QT_QPA_FONTDIR", "LD_LIBRARY_PATH", "TZ"};
  static constexpr const char* anfaenge[] = {"LC_", "ASAN_", "UBSAN_", "LSAN_", "GCOV_", "LLVM_PROFILE_"};
  std::vector<std::string> umgebung = {"QT_QPA_PLATFORM=offscreen"};
  for (char** e = environ; e && *e; ++e) {
    const std::string_view eintrag(*e);
    const std::string_view name = eintrag.substr(0, eintrag.find('='));
    if (name.size() < eintrag.size() &&
        (std::any_of(std::begin(namen), std::end(namen), [&](const char* n) { return name == n; }) ||
         std::any_of(std::begin(anfaenge), std::end(anfaenge), [&](const char* a) { return name.starts_with(a); })))
      umgebung.emplace_back(eintrag);
  }
  return umgebung;
}

// Starts the setting program with its memory bound and the processor time for its start (and its
// warm-up, where it is started ahead: aufwaermen); null with errno set when it cannot.
std::unique_ptr<Helfer> starten(const QString& programm, const Satzgrenzen& grenzen, bool aufwaermen = false) {
  int paar[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar) != 0)
    return nullptr;
  auto helfer = std::make_unique<Helfer>();
  helfer->verbindung.fd = paar[0];
  Descriptor seine;
  seine.fd = paar[1];
  helfer->programm = programm;
  helfer->speicherMb = grenzen.speicherMb;

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, seine.fd, 0);
  posix_spawn_file_actions_adddup2(&aktionen, seine.fd, 1);
  // Nothing else of the program's reaches the helper (standard error stays for its own messages).
  posix_spawn_file_actions_addclosefrom_np(&aktionen, 3);
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  sigset_t keine, standard;
  sigemptyset(&keine);
  sigemptyset(&standard);
  for (const int s : {SIGPROF, SIGXCPU, SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT})
    sigaddset(&standard, s);
  posix_spawnattr_setsigmask(&attribute, &keine);
  posix_spawnattr_setsigdefault(&attribute, &standard);
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string pfad = programm.toStdString();
  const std::string zeit = std::to_string(grenzen.rechenzeit.count()), speicher = std::to_string(grenzen.speicherMb);
  std::vector<char*> argumente = {const_cast<char*>(pfad.c_str()),     const_cast<char*>(satzArgRechenzeit),
                                  const_cast<char*>(zeit.c_str()),     const_cast<char*>(satzArgSpeicher),
                                  const_cast<char*>(speicher.c_str())};
  if (aufwaermen)
    argumente.push_back(const_cast<char*>(satzArgAufwaermen));
  argumente.push_back(nullptr);
  std::vector<std::string> umgebung = helferUmgebung();
  std::vector<char*> umgebungZeiger;
  for (std::string& e : umgebung)
    umgebungZeiger.push_back(e.data());
  umgebungZeiger.push_back(nullptr);
  const int gestartet = posix_spawn(&helfer->pid, pfad.c_str(), &aktionen, &attribute, argumente.data(), umgebungZeiger.data());
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  if (gestartet != 0) {
    helfer->pid = -1;
    errno = gestartet;
    return nullptr;
  }
  // The program's side never blocks: it sends and reads as the helper takes and gives.
  fcntl(helfer->verbindung.fd, F_SETFL, fcntl(helfer->verbindung.fd, F_GETFL) | O_NONBLOCK);
  return helfer;
}

// What a request's failure says, from how the helper ended.
struct Endeumstaende {
  QString layout;                   // the layout's file name
  QString teil;                     // the last part the helper named
  std::chrono::milliseconds grenze; // the request's processor-time bound
  qint64 speicherMb;
  QString helferFehler; // what the helper said of a request it refused
};

// Whether the helper ended at the request's processor-time bound.
bool zeitUm(int status, bool grenzeErreicht) {
  return (WIFSIGNALED(status) && (WTERMSIG(status) == SIGPROF || WTERMSIG(status) == SIGXCPU)) ||
         // past its own bound the program kills it outright
         (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && grenzeErreicht);
}

// Whether the helper ended at a bound of the request's own (processor time, its memory or the
// system's): the request asks too much, and asking again ends the same way.
bool anDerGrenze(int status, bool grenzeErreicht) {
  return zeitUm(status, grenzeErreicht) ||
         (WIFEXITED(status) && (WEXITSTATUS(status) == satzSpeicherErschoepft || WEXITSTATUS(status) == satzSystemspeicherErschoepft));
}

QString fehlerNachEnde(int status, bool grenzeErreicht, bool unlesbar, const Endeumstaende& u) {
  const QString nichts = QStringLiteral("Es wurde nichts gedruckt.");
  if (zeitUm(status, grenzeErreicht))
    return QStringLiteral("Das Layout „%1“ wird nicht gedruckt: %2 braucht mehr als %3 s Rechenzeit. Bitte das Layout vereinfachen "
                          "oder weniger Datensätze drucken.")
        .arg(u.layout, u.teil, sekunden(u.grenze));
  if (WIFEXITED(status) && WEXITSTATUS(status) == satzSpeicherErschoepft)
    return QStringLiteral("Das Layout „%1“ wird nicht gedruckt: %2 braucht mehr als %3 MB Speicher. Bitte das Layout vereinfachen "
                          "oder kleinere Bilder verwenden.")
        .arg(u.layout, u.teil)
        .arg(u.speicherMb);
  if (WIFEXITED(status) && WEXITSTATUS(status) == satzSystemspeicherErschoepft)
    // The helper names the limit it got (its last frame).
    return QStringLiteral("Das Layout „%1“ wird nicht gedruckt: %2 braucht mehr Speicher, als das System dem Satzprogramm lässt "
                          "(%3 MB Adressraum, weniger als seine eigene Grenze von %4 MB). Bitte das Layout vereinfachen, kleinere "
                          "Bilder verwenden oder die Grenze des Systems (ulimit -v) anheben.")
        .arg(u.layout, u.teil)
        .arg(u.helferFehler.toLongLong())
        .arg(u.speicherMb);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && !unlesbar)
    return QStringLiteral("Das Satzprogramm wurde von außen beendet (Signal %1: %2), etwa weil dem Rechner der Speicher ausging. %3")
        .arg(SIGKILL)
        .arg(signalName(SIGKILL), nichts);
  // Signals a process gets only from outside (a user, the session ending), never from its own fault.
  if (WIFSIGNALED(status) && !unlesbar && std::set{SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2}.count(WTERMSIG(status)))
    return QStringLiteral("Das Satzprogramm wurde von außen beendet (Signal %1: %2). %3").arg(WTERMSIG(status)).arg(signalName(WTERMSIG(status)), nichts);
  if (WIFSIGNALED(status) && !unlesbar)
    return QStringLiteral("Das Satzprogramm ist abgestürzt (Signal %1: %2). %3").arg(WTERMSIG(status)).arg(signalName(WTERMSIG(status)), nichts);
  if (WIFEXITED(status) && WEXITSTATUS(status) == satzAuftragUnlesbar)
    return QStringLiteral("Das Satzprogramm hat den Auftrag nicht angenommen: %1 %2").arg(u.helferFehler, nichts);
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return QStringLiteral("Das Satzprogramm endete unerwartet mit dem Code %1. %2").arg(WEXITSTATUS(status)).arg(nichts);
  return QStringLiteral("Das Satzprogramm hat keine lesbaren Seiten geliefert. %1").arg(nichts);
}

// A helper that neither computed nor answered for this long while it served a request of
// processor-time bound grenze has stopped answering (stopped from outside, waiting on a file that
// does not come): twice the bound, and room for a start from a cold disk. A helper that computes
// is ended at its bound instead.
std::chrono::milliseconds wacheFuer(std::chrono::milliseconds grenze) {
  return 2 * grenze + wacheZugabe * langsamerBau;
}

} // namespace

Satzgrenzen satzbudget(const Fuellung& fuellung, std::chrono::milliseconds grund) {
  Satzgrenzen g;
  g.rechenzeit = (grund + budgetJeDatensatz * qint64(fuellung.teile.size())) * langsamerBau;
  g.jeSeite = budgetJeSeite * langsamerBau;
  g.speicherMb = budgetSpeicherMb;
  return g;
}

void fortschrittFolgen(Fortschritt& stand, const Fortschritt& neu) {
  stand.seiten = std::max(stand.seiten, neu.seiten);
  stand.zeichenzeitMs = std::max(stand.zeichenzeitMs, neu.zeichenzeitMs);
  stand.zugabeMs = std::max(stand.zugabeMs, neu.zugabeMs);
  stand.bildMs = neu.bildMs;
}

std::chrono::milliseconds anfragegrenze(std::chrono::milliseconds eigene, std::chrono::milliseconds jeSeite, const Fortschritt& stand) {
  return eigene + std::chrono::milliseconds(stand.zugabeMs + stand.bildMs) +
         stand.seiten * jeSeiteGemessen(jeSeite, std::chrono::milliseconds(stand.zeichenzeitMs));
}

std::chrono::milliseconds satzzugabe(qint64 zeichen, double megapixel) {
  const double ms = double(budgetJeTausendZeichen.count()) * double(zeichen) / 1000.0 +
                    std::min(double(budgetBilderHoechstens.count()), double(budgetJeMegapixel.count()) * megapixel);
  return std::chrono::milliseconds(qint64(std::ceil(ms))) * langsamerBau;
}

Satzgrenzen druckbudget(const Satzgrenzen& dokument, int breite, int hoehe) {
  Satzgrenzen g = dokument;
  const double megapixel = double(breite) * double(hoehe) / 1e6;
  g.jeSeite = std::max(g.jeSeite, std::chrono::milliseconds(qint64(std::ceil(double(budgetJeDruckMegapixel.count()) * megapixel))) * langsamerBau);
  return g;
}

QString zeichnenZuTeuer(const Satzgrenzen& grenzen, int seiten, int seitenHoechstens, std::chrono::milliseconds gemessen,
                        const QString& layoutName) {
  // The page was measured once, as the first drawn (its glyphs not yet in Qt's caches) and on a
  // machine that may be busy with other work, which adds to a processor time this short: the
  // pages may take twice their share (each page drawn later is granted its share and ten times
  // what was measured, so a document refused here is one whose pages are heavy, not a busy one).
  const std::chrono::milliseconds hoechstens = 2 * seitenHoechstens * grenzen.jeSeite;
  if (grenzen.jeSeite.count() <= 0 || seiten * gemessen <= hoechstens)
    return {};
  return QStringLiteral("Das Layout „%1“ wird nicht gedruckt: Das Zeichnen seiner %2 Seiten braucht mehr als %3 s Rechenzeit (eine "
                        "Seite bis zu %4 s). Bitte das Layout vereinfachen oder weniger Datensätze drucken.")
      .arg(QFileInfo(layoutName).fileName())
      .arg(seiten)
      .arg(sekunden(hoechstens), sekunden(gemessen));
}

QString satzprogrammPfad() {
  const QString& gesetzt = Programmzustand::Einzeln<Satzort>().pfad;
  if (!gesetzt.isEmpty())
    return gesetzt;
  std::error_code ec;
  const std::filesystem::path ordner = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  const std::filesystem::path daneben = ordner / "talvenor-satz";
  if (std::filesystem::exists(daneben, ec))
    return QString::fromStdString(daneben.string());
  return QString::fromStdString((ordner / "runtime" / "talvenor-satz").string());
}

void satzprogrammPfadSetzen(const QString& pfad) { Programmzustand::Einzeln<Satzort>().pfad = pfad; }

quint64 neueDokumentnummer() {
  // Never given twice in a run, a reset of the program's state included: a helper must never take
  // one document for another.
  static std::atomic<quint64> naechste{1};
  return naechste++;
}

void dokumentBeendet(quint64 dokument) {
  Helferablage& ablage = Programmzustand::Einzeln<Helferablage>();
  const std::lock_guard<std::mutex> gesperrt(ablage.sperre);
  if (ablage.bereit && std::find(ablage.bereit->gehalten.begin(), ablage.bereit->gehalten.end(), dokument) == ablage.bereit->gehalten.end())
    return; // the kept helper does not hold it (one serving a request meanwhile may)
  ablage.beendet.push_back(dokument);
}

void satzprogrammVorstarten() {
  Satzgrenzen grenzen;
  grenzen.rechenzeit = budgetGrund * langsamerBau;
  grenzen.speicherMb = budgetSpeicherMb;
  const QString programm = satzprogrammPfad();
  std::unique_ptr<Helfer> helfer = ausleihen(programm, grenzen.speicherMb);
  if (!helfer)
    helfer = starten(programm, grenzen, true); // where it cannot start, the first print says why
  if (helfer)
    zuruecklegen(std::move(helfer));
}

pid_t bereitesSatzprogramm() {
  Helferablage& ablage = Programmzustand::Einzeln<Helferablage>();
  const std::lock_guard<std::mutex> gesperrt(ablage.sperre);
  return ablage.bereit ? ablage.bereit->pid : 0;
}

void vorDemSatzzustandAnhalten(void (*anhalten)()) {
  Programmzustand::Einzeln<Helferablage>();
  Programmzustand::Einzeln<Satzort>();
  std::atexit(anhalten);
}

Satzlauf satzprogrammAusfuehren(quint64 dokument, const Satzauftrag& auftrag, const Zeichenwunsch& wunsch, const Satzgrenzen& grenzen,
                                const QString& layoutName, Satzwarten* warten) {
  Satzlauf lauf;
  const QString programm = satzprogrammPfad();
  const QString nichts = QStringLiteral("Es wurde nichts gedruckt.");
  auto nichtGestartet = [&](int fehlernummer) {
    // Refused for want of the right to run it (the system's message speaks of reading).
    const QFileInfo datei(programm);
    const QString warum = fehlernummer != EACCES ? grund(fehlernummer)
                          : datei.isFile() && !datei.isExecutable()
                              ? QStringLiteral("Die Datei ist nicht ausführbar.")
                              : QStringLiteral("Es fehlt die Berechtigung, es auszuführen.");
    lauf.fehler = QStringLiteral("Das Satzprogramm „%1“ lässt sich nicht starten: %2 %3").arg(datei.fileName(), warum, nichts);
    return lauf;
  };
  std::unique_ptr<Helfer> helfer = ausleihen(programm, grenzen.speicherMb);
  // The document goes with the request where the helper does not hold it (a new one, or another
  // document set since); then the request has the document's budget, else one for drawing.
  const bool mitAuftrag = !helfer || std::find(helfer->gehalten.begin(), helfer->gehalten.end(), dokument) == helfer->gehalten.end();
  Satzanfrage anfrage;
  anfrage.dokument = dokument;
  anfrage.pdf = wunsch.pdf;
  anfrage.bildbreite = wunsch.bildbreite;
  anfrage.von = wunsch.von;
  anfrage.bis = wunsch.bis;
  anfrage.rechenzeitMs = (mitAuftrag ? grenzen.rechenzeit : budgetJeAnfrage * langsamerBau).count();
  anfrage.jeSeiteMs = grenzen.jeSeite.count();
  // The processor time counts from here: a kept helper's so far (it waits and uses none), a new
  // one's from its start. The helper counts from the same point.
  const std::chrono::milliseconds vorher = helfer ? rechenzeitVon(helfer->pid) : std::chrono::milliseconds(0);
  anfrage.abMs = vorher.count();
  if (helfer)
    anfrage.beendet = beendeteFuer(*helfer);
  // The pictures' bytes go out from where the document holds them, as pieces of the request.
  Rahmensender sender(nebenher(warten, lauf.abgebrochen, [&] { return anfrageStuecke(anfrage, mitAuftrag ? &auftrag : nullptr); }));
  if (lauf.abgebrochen) {
    if (helfer)
      zuruecklegen(std::move(helfer));
    return lauf;
  }
  if (!helfer && !(helfer = starten(programm, grenzen)))
    return nichtGestartet(errno);
  helfer->gehalten.clear(); // until it answers
  const int fd = helfer->verbindung.fd;

  // The request out, the frames in, until the result or the helper's end.
  Rahmenleser leser;
  QString teil = QStringLiteral("Das Dokument"); // the last part the helper named
  Fortschritt stand; // what its frames told of the bound: the pages it draws, what it earned
  QString helferFehler;
  std::optional<QByteArray> ergebnisBytes;
  auto zuletztTaetig = std::chrono::steady_clock::now(); // the helper last computed or answered
  std::chrono::milliseconds gerechnet = vorher;
  unsigned long long laufNs = 0; // its threads' time on a core and in the run queue, at the last look
  auto grenze = [&] { return anfragegrenze(std::chrono::milliseconds(anfrage.rechenzeitMs), grenzen.jeSeite, stand); };
  // Left uninitialised: only what a read fills is touched (a small frame, a page or two), not a
  // megabyte cleared for every request.
  constexpr size_t puffergroesse = 1 << 20;
  const std::unique_ptr<char[]> puffer(new char[puffergroesse]);
  for (bool offen = true; offen && !ergebnisBytes && !leser.kaputt();) {
    pollfd p{fd, short(POLLIN | (!sender.fertig() ? POLLOUT : 0)), 0};
    const bool stillerSchritt = poll(&p, 1, schrittMs) == 0; // a whole step without a sign of the helper
    if (!stillerSchritt) {
      if ((p.revents & POLLOUT) && !sender.fertig())
        sender.senden(fd); // a failed send shows as the helper's end on the read
      if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = ::read(fd, puffer.get(), puffergroesse);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
          offen = false;
        else if (n > 0) {
          leser.anfuegen(puffer.get(), n);
          zuletztTaetig = std::chrono::steady_clock::now();
        }
      }
      while (auto r = leser.naechster()) {
        if (r->first == Nachricht::Fortschritt) {
          if (const auto f = fortschrittLesen(r->second)) {
            teil = f->text;
            fortschrittFolgen(stand, *f);
            if (warten)
              warten->fortschritt(f->text, f->wert, f->max);
          }
        } else if (r->first == Nachricht::Ergebnis) {
          ergebnisBytes = std::move(r->second);
        } else {
          helferFehler = QString::fromUtf8(r->second);
        }
      }
    }
    if (warten && warten->abgebrochen()) {
      lauf.rechenzeit = rechenzeitVon(helfer->pid) - vorher;
      lauf.abgebrochen = true;
      return lauf; // the helper is ended as it goes
    }
    // A tick of processor time is progress; where none came in a step without a sign, a helper
    // that is runnable (waiting for a core on a busy machine) is computing all the same, and only
    // one that is not counts as standing still. (Its threads are looked at only then: not for
    // each of the many frames a long document sends.)
    const std::chrono::milliseconds jetztGerechnet = rechenzeitVon(helfer->pid);
    if (jetztGerechnet > gerechnet) {
      gerechnet = jetztGerechnet;
      zuletztTaetig = std::chrono::steady_clock::now();
    } else if (stillerSchritt && rechnetOderWartet(helfer->pid, laufNs)) {
      zuletztTaetig = std::chrono::steady_clock::now();
    }
    // The watchdog follows the request's bound, which grows once the helper has counted the pages.
    const std::chrono::milliseconds wache = grenzen.wache.count() > 0 ? grenzen.wache : wacheFuer(grenze());
    if (std::chrono::steady_clock::now() - zuletztTaetig > wache) {
      lauf.fehler = QStringLiteral("Das Satzprogramm antwortet nicht mehr: Es hat %1 s lang weder gerechnet noch Seiten geliefert "
                                   "und wurde beendet. %2")
                        .arg(sekunden(wache), nichts);
      return lauf; // the helper is ended as it goes
    }
    // Behind the helper's own bound: a helper that kept computing past it is ended here.
    if (gerechnet - vorher > grenze() + satzNachspielzeit) {
      ::kill(helfer->pid, SIGKILL);
      offen = false;
    }
  }
  if (ergebnisBytes) {
    // Some ten MB of pages for a long document, read into a copy of each.
    std::optional<Satzergebnis> gelesen = nebenher(warten, lauf.abgebrochen, [&ergebnisBytes] { return ergebnisLesen(*ergebnisBytes); });
    if (lauf.abgebrochen)
      return lauf;
    if (!gelesen) {
      lauf.fehler = QStringLiteral("Das Satzprogramm hat keine lesbaren Seiten geliefert. %1").arg(nichts);
      return lauf;
    }
    lauf.rechenzeit = std::chrono::milliseconds(gelesen->rechenzeitMs);
    const bool bleibt = gelesen->bleibt;
    lauf.ergebnis = std::move(gelesen);
    if (bleibt) {
      helfer->gehalten = lauf.ergebnis->gehalten;
      zuruecklegen(std::move(helfer));
    }
    return lauf;
  }
  if (leser.kaputt())
    ::kill(helfer->pid, SIGKILL);
  const Beendet ende = ernten(helfer->pid);
  helfer->pid = -1;
  lauf.rechenzeit = ende.rechenzeit - vorher;
  lauf.endsignal = WIFSIGNALED(ende.status) ? WTERMSIG(ende.status) : 0;
  lauf.fehler = fehlerNachEnde(ende.status, lauf.rechenzeit >= grenze(), leser.kaputt(),
                               {QFileInfo(layoutName).fileName(), teil, grenze(), grenzen.speicherMb, helferFehler});
  lauf.anGrenze = anDerGrenze(ende.status, lauf.rechenzeit >= grenze());
  return lauf;
}

} // namespace platform::report
