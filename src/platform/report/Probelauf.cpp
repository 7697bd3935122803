#include "platform/report/Probelauf.h"

#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::report {

namespace {

#ifndef __SANITIZE_ADDRESS__
// The address space the process takes now, in bytes. (A sanitized build sets no limit: its shadow
// memory counts as address space.)
qint64 adressraum() {
  long seiten = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &seiten) != 1)
      seiten = 0;
    std::fclose(f);
  }
  return qint64(seiten) * sysconf(_SC_PAGESIZE);
}
#endif

bool allesSchreiben(int fd, const char* daten, qsizetype laenge) {
  while (laenge > 0) {
    const ssize_t n = ::write(fd, daten, size_t(laenge));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    daten += n;
    laenge -= n;
  }
  return true;
}

// The child: bounded by the system, each step's result sent as its length and its bytes.
[[noreturn]] void imKind(int fd, int schritte, const std::function<QByteArray(int)>& schritt, std::chrono::milliseconds rechenzeit,
                         qint64 speicher) {
  // The profiling timer counts the child's processor time; at its end the system ends the child.
  std::signal(SIGPROF, SIG_DFL);
  itimerval uhr{};
  uhr.it_value.tv_sec = rechenzeit.count() / 1000;
  uhr.it_value.tv_usec = (rechenzeit.count() % 1000) * 1000;
  setitimer(ITIMER_PROF, &uhr, nullptr);
#ifndef __SANITIZE_ADDRESS__
  const rlimit grenze{rlim_t(adressraum() + speicher), rlim_t(adressraum() + speicher)};
  setrlimit(RLIMIT_AS, &grenze);
#else
  (void)speicher;
#endif
  try {
    for (int i = 0; i < schritte; ++i) {
      const QByteArray ergebnis = schritt(i);
      const quint32 laenge = qToLittleEndian(quint32(ergebnis.size()));
      if (!allesSchreiben(fd, reinterpret_cast<const char*>(&laenge), sizeof laenge) ||
          !allesSchreiben(fd, ergebnis.constData(), ergebnis.size()))
        _exit(3);
    }
  } catch (...) { // memory past the bound
    _exit(2);
  }
  _exit(0);
}

// The results in what the child sent, as far as they are whole.
std::vector<QByteArray> ergebnisseIn(const QByteArray& gelesen) {
  std::vector<QByteArray> ergebnisse;
  qsizetype pos = 0;
  while (gelesen.size() - pos >= qsizetype(sizeof(quint32))) {
    const quint32 laenge = qFromLittleEndian<quint32>(gelesen.constData() + pos);
    if (gelesen.size() - pos - qsizetype(sizeof(quint32)) < qsizetype(laenge))
      break;
    ergebnisse.push_back(gelesen.mid(pos + sizeof(quint32), laenge));
    pos += sizeof(quint32) + laenge;
  }
  return ergebnisse;
}

} // namespace

Probe probelauf(int schritte, const std::function<QByteArray(int)>& schritt, std::chrono::milliseconds rechenzeit, qint64 speicher) {
  rechenzeit *= langsamerBau;
  Probe probe;
  int rohr[2];
  if (::pipe2(rohr, O_CLOEXEC) != 0)
    return probe;
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    imKind(rohr[1], schritte, schritt, rechenzeit, speicher);
  }
  ::close(rohr[1]);
  if (kind < 0) {
    ::close(rohr[0]);
    return probe;
  }
  // A child that waits instead of computing (which it never should) is ended after far more
  // time on the clock than its processor time may take.
  const auto wandEnde = std::chrono::steady_clock::now() + 20 * rechenzeit + std::chrono::seconds(5);
  QByteArray gelesen;
  char puffer[65536];
  for (;;) {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(wandEnde - std::chrono::steady_clock::now());
    pollfd warten{rohr[0], POLLIN, 0};
    const int bereit = rest.count() > 0 ? ::poll(&warten, 1, int(rest.count())) : 0;
    if (bereit < 0 && errno == EINTR)
      continue;
    if (bereit <= 0) {
      ::kill(kind, SIGKILL);
      break;
    }
    const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    gelesen.append(puffer, n);
  }
  ::close(rohr[0]);
  int status = 0;
  rusage verbrauch{};
  while (::wait4(kind, &status, 0, &verbrauch) < 0 && errno == EINTR) {
  }
  probe.rechenzeit = std::chrono::milliseconds(qint64(verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1000 +
                                               (verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1000);
  probe.ergebnisse = ergebnisseIn(gelesen);
  probe.vollstaendig = WIFEXITED(status) && WEXITSTATUS(status) == 0 && int(probe.ergebnisse.size()) == schritte;
  return probe;
}

namespace {

std::chrono::nanoseconds threadZeit() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

} // namespace

Rechenzeitmesser::Rechenzeitmesser() : m_start(threadZeit()) {}

std::chrono::milliseconds Rechenzeitmesser::verbraucht() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(threadZeit() - m_start);
}

} // namespace platform::report
