#include "platform/report/Satzprogramm.h"

#include "platform/common/ErrorText.h"
#include "platform/common/Programmzustand.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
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

// The job in a file in memory, read from its start: the helper reads it at its own pace, and
// the program never waits on a full pipe.
int auftragsdatei(const QByteArray& bytes) {
  const int fd = memfd_create("talvenor-satzauftrag", MFD_CLOEXEC);
  if (fd < 0)
    return -1;
  if (!allesSchreiben(fd, bytes) || lseek(fd, 0, SEEK_SET) != 0) {
    const int fehler = errno;
    ::close(fd);
    errno = fehler ? fehler : EIO;
    return -1;
  }
  return fd;
}

// Past this the helper waits instead of computing; the pages are at most some thousand.
std::chrono::milliseconds wacheFuer(const Satzgrenzen& g) {
  return std::max(std::chrono::milliseconds(30000) * langsamerBau, 10 * (g.rechenzeit + 1000 * g.jeSeite));
}

} // namespace

Satzgrenzen satzbudget(const Fuellung& fuellung, std::chrono::milliseconds grund) {
  Satzgrenzen g;
  g.rechenzeit = (grund + budgetJeDatensatz * qint64(fuellung.teile.size()) + budgetJeTausendZeichen * (fuellung.zeichen / 1000) +
                  std::min(budgetBilderHoechstens, budgetJeBild * fuellung.bilder)) *
                 langsamerBau;
  g.jeSeite = budgetJeSeite * langsamerBau;
  g.speicherMb = budgetSpeicherMb;
  g.wache = wacheFuer(g);
  return g;
}

Satzgrenzen druckbudget(const Satzgrenzen& dokument, int breite, int hoehe) {
  Satzgrenzen g = dokument;
  const double megapixel = double(breite) * double(hoehe) / 1e6;
  g.jeSeite = std::max(g.jeSeite, std::chrono::milliseconds(qint64(std::ceil(double(budgetJeDruckMegapixel.count()) * megapixel))) * langsamerBau);
  g.wache = std::max(g.wache, wacheFuer(g));
  return g;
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

Satzlauf satzprogrammAusfuehren(const Satzauftrag& auftrag, const Satzgrenzen& grenzen, const QString& layoutName, Satzwarten* warten) {
  Satzlauf lauf;
  const QString programm = satzprogrammPfad();
  const QString nichts = QStringLiteral("Es wurde nichts gedruckt.");
  auto nichtGestartet = [&](int fehlernummer) {
    lauf.fehler = QStringLiteral("Das Satzprogramm „%1“ lässt sich nicht starten: %2 %3")
                      .arg(QFileInfo(programm).fileName(), grund(fehlernummer), nichts);
    return lauf;
  };
  Descriptor eingabe, lesen, schreiben;
  const QByteArray auftragBytes = nebenher(warten, lauf.abgebrochen, [&auftrag] { return auftragSchreiben(auftrag); });
  if (lauf.abgebrochen)
    return lauf;
  eingabe.fd = auftragsdatei(auftragBytes);
  if (eingabe.fd < 0)
    return nichtGestartet(errno);
  int rohr[2];
  if (pipe2(rohr, O_CLOEXEC) != 0) {
    // The job's descriptor goes back first: naming the reason may itself need one.
    const int fehler = errno;
    eingabe.schliessen();
    return nichtGestartet(fehler);
  }
  lesen.fd = rohr[0];
  schreiben.fd = rohr[1];

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, eingabe.fd, 0);
  posix_spawn_file_actions_adddup2(&aktionen, schreiben.fd, 1);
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
  const std::string zeit = std::to_string(grenzen.rechenzeit.count()), jeSeite = std::to_string(grenzen.jeSeite.count()),
                    speicher = std::to_string(grenzen.speicherMb);
  std::vector<char*> argumente = {const_cast<char*>(pfad.c_str()),          const_cast<char*>(satzArgRechenzeit),
                                  const_cast<char*>(zeit.c_str()),          const_cast<char*>(satzArgJeSeite),
                                  const_cast<char*>(jeSeite.c_str()),       const_cast<char*>(satzArgSpeicher),
                                  const_cast<char*>(speicher.c_str()),      nullptr};
  pid_t pid = -1;
  const int gestartet = posix_spawn(&pid, pfad.c_str(), &aktionen, &attribute, argumente.data(), environ);
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  eingabe.schliessen();
  schreiben.schliessen();
  if (gestartet != 0)
    return nichtGestartet(gestartet);

  // The frames, until the helper closes its output.
  Rahmenleser leser;
  QString teil = QStringLiteral("Das Dokument"); // the last part the helper named
  int seiten = 0;                                  // the pages, once it has set them
  QString helferFehler;
  QByteArray ergebnisBytes;
  const auto start = std::chrono::steady_clock::now();
  auto beenden = [&] {
    ::kill(pid, SIGKILL);
    lauf.rechenzeit = ernten(pid).rechenzeit;
  };
  std::vector<char> puffer(1 << 20);
  for (bool offen = true; offen;) {
    pollfd p{lesen.fd, POLLIN, 0};
    if (poll(&p, 1, schrittMs) > 0) {
      const ssize_t n = ::read(lesen.fd, puffer.data(), puffer.size());
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
        offen = false;
      else if (n > 0)
        leser.anfuegen(puffer.data(), n);
      while (auto r = leser.naechster()) {
        if (r->first == Nachricht::Fortschritt) {
          if (const auto f = fortschrittLesen(r->second)) {
            teil = f->text;
            seiten = std::max(seiten, f->seiten);
            if (warten)
              warten->fortschritt(f->text, f->wert, f->max);
          }
        } else if (r->first == Nachricht::Ergebnis) {
          ergebnisBytes = std::move(r->second); // read once the helper has ended well
        } else {
          helferFehler = QString::fromUtf8(r->second);
        }
      }
    }
    if (warten && warten->abgebrochen()) {
      beenden();
      lauf.abgebrochen = true;
      return lauf;
    }
    if (std::chrono::steady_clock::now() - start > grenzen.wache) {
      beenden();
      lauf.fehler = QStringLiteral("Das Satzprogramm hat nach %1 s noch keine Seiten geliefert und wurde beendet. %2")
                        .arg(QString::number(double(grenzen.wache.count()) / 1000).replace(u'.', u','), nichts);
      return lauf;
    }
  }
  const Beendet ende = ernten(pid);
  lauf.rechenzeit = ende.rechenzeit;
  const QString layout = QFileInfo(layoutName).fileName();
  const int status = ende.status;
  const std::chrono::milliseconds grenze = grenzen.rechenzeit + seiten * grenzen.jeSeite;
  const bool zeitUm = (WIFSIGNALED(status) && (WTERMSIG(status) == SIGPROF || WTERMSIG(status) == SIGXCPU)) ||
                      // past the processor limit's hard end the system kills it outright
                      (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && ende.rechenzeit >= grenze);
  QString fehler;
  if (zeitUm)
    fehler = QStringLiteral("Das Layout „%1“ wird nicht gedruckt: %2 braucht mehr als %3 s Rechenzeit. Bitte das Layout vereinfachen "
                            "oder weniger Datensätze drucken.")
                 .arg(layout, teil, QString::number(double(grenze.count()) / 1000).replace(u'.', u','));
  else if (WIFEXITED(status) && WEXITSTATUS(status) == satzSpeicherErschoepft)
    fehler = QStringLiteral("Das Layout „%1“ wird nicht gedruckt: %2 braucht mehr als %3 MB Speicher. Bitte das Layout vereinfachen "
                            "oder kleinere Bilder verwenden.")
                 .arg(layout, teil)
                 .arg(grenzen.speicherMb);
  else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
    fehler = QStringLiteral("Das Satzprogramm wurde von außen beendet (Signal %1: %2), etwa weil dem Rechner der Speicher ausging. %3")
                 .arg(SIGKILL)
                 .arg(signalName(SIGKILL), nichts);
  else if (WIFSIGNALED(status))
    fehler = QStringLiteral("Das Satzprogramm ist abgestürzt (Signal %1: %2). %3").arg(WTERMSIG(status)).arg(signalName(WTERMSIG(status)), nichts);
  else if (WIFEXITED(status) && WEXITSTATUS(status) == satzAuftragUnlesbar)
    fehler = QStringLiteral("Das Satzprogramm hat den Auftrag nicht angenommen: %1 %2").arg(helferFehler, nichts);
  else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    fehler = QStringLiteral("Das Satzprogramm endete unerwartet mit dem Code %1. %2").arg(WEXITSTATUS(status)).arg(nichts);
  else if (!leser.kaputt() && leser.leer()) {
    // Some ten MB of pages for a long document, read into a copy of each.
    lauf.ergebnis = nebenher(warten, lauf.abgebrochen, [&ergebnisBytes] { return ergebnisLesen(ergebnisBytes); });
    if (lauf.abgebrochen)
      lauf.ergebnis.reset();
    else if (!lauf.ergebnis)
      fehler = QStringLiteral("Das Satzprogramm hat keine lesbaren Seiten geliefert. %1").arg(nichts);
  } else
    fehler = QStringLiteral("Das Satzprogramm hat keine lesbaren Seiten geliefert. %1").arg(nichts);
  lauf.fehler = fehler;
  return lauf;
}

} // namespace platform::report
