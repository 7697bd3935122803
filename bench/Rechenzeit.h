#pragma once
// Processor time as the system accounts it, for the print benchmarks: this process's, and that
// of the children it has waited for (a setting program, an older build's trial parse).
#include <sys/resource.h>

namespace benchzeit {

// In ms; wer is RUSAGE_SELF or RUSAGE_CHILDREN.
inline double rechenzeitMs(int wer)
{
    rusage r{};
    getrusage(wer, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// The processor time spent since it was made, of this process and of its children.
struct Rechenzeitmesser {
    double selbst = rechenzeitMs(RUSAGE_SELF), kinder = rechenzeitMs(RUSAGE_CHILDREN);
    double eigenMs() const { return rechenzeitMs(RUSAGE_SELF) - selbst; }
    double kinderMs() const { return rechenzeitMs(RUSAGE_CHILDREN) - kinder; }
};

} // namespace benchzeit
