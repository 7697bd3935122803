#pragma once
// Processor time of the whole process, in seconds: what a bound on the cost of a fill measures,
// unlike the wall clock of a loaded machine.
#include <ctime>

inline double prozessorSekunden() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}
