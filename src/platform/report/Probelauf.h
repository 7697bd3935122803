#pragma once
// Work that cannot be stopped once it runs (Qt parsing markup into a document: a single cell
// spanning thousands of columns takes seconds and hundreds of megabytes) is tried first in a child
// process, which the system stops at a bound of processor time and memory. The child sees the
// caller's data as it was at the start (the memory is shared until written) and sends back what
// each step found; a step it did not finish would pass the bound in the caller too.
#include <QByteArray>

#include <chrono>
#include <functional>
#include <vector>

namespace platform::report {

struct Probe {
  std::vector<QByteArray> ergebnisse;  // of each step the child finished, in order
  bool vollstaendig = false;           // every step finished within the bounds
  std::chrono::milliseconds rechenzeit{}; // the child's processor time
};

// Runs schritt(0) … schritt(schritte - 1) in a child process with at most rechenzeit of processor
// time and speicher bytes more memory than the caller has now (both widened where the build runs
// slower; no memory bound under the address sanitizer, which reserves its shadow memory as address
// space). schritt runs in the child only; what it returns is its result.
Probe probelauf(int schritte, const std::function<QByteArray(int)>& schritt, std::chrono::milliseconds rechenzeit, qint64 speicher);

// The processor time of the calling thread since it was made; the bound of a report's work.
class Rechenzeitmesser {
public:
  Rechenzeitmesser();
  std::chrono::milliseconds verbraucht() const;

private:
  std::chrono::nanoseconds m_start;
};

// How much slower than an optimised build this build does the same work (a sanitized or
// unoptimised one); time bounds of the program's own work are widened by it.
#if defined(TALV_SANITIZED) || !defined(NDEBUG)
inline constexpr int langsamerBau = 8;
#else
inline constexpr int langsamerBau = 1;
#endif

} // namespace platform::report
