#pragma once
// Processor time as the system accounts it, for the print benchmarks: this process's, and that
// of its children (a setting program, an older build's trial parse): those it has waited for and
// those still running (a setting program kept between prints).
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchzeit {

// In ms; wer is RUSAGE_SELF or RUSAGE_CHILDREN.
inline double rechenzeitMs(int wer)
{
    rusage r{};
    getrusage(wer, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// The children still running, as /proc counts them: their processor time in ms (in the system's
// ticks), the largest peak memory among them and the memory they hold now (resident, all of them
// together), in kB.
struct LaufendeKinder {
    double ms = 0;
    long spitzeKb = 0;
    long jetztKb = 0;
};

inline LaufendeKinder laufendeKinder()
{
    LaufendeKinder k;
    DIR* proc = opendir("/proc");
    if (!proc)
        return k;
    const long tick = sysconf(_SC_CLK_TCK);
    char pfad[300], zeile[4096];
    auto lesen = [&](const char* name, const char* datei) {
        zeile[0] = 0;
        std::snprintf(pfad, sizeof pfad, "/proc/%s/%s", name, datei);
        if (FILE* f = std::fopen(pfad, "r")) {
            zeile[std::fread(zeile, 1, sizeof zeile - 1, f)] = 0;
            std::fclose(f);
        }
    };
    while (const dirent* e = readdir(proc)) {
        if (e->d_name[0] < '1' || e->d_name[0] > '9')
            continue;
        lesen(e->d_name, "stat");
        const char* rest = std::strrchr(zeile, ')');
        int eltern = 0;
        unsigned long long nutzer = 0, system = 0;
        if (!rest || std::sscanf(rest + 2, "%*c %d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &eltern, &nutzer, &system) != 3 ||
            eltern != getpid())
            continue;
        k.ms += double(nutzer + system) * 1000.0 / double(tick);
        lesen(e->d_name, "status");
        if (const char* spitze = std::strstr(zeile, "VmHWM:")) {
            const long kb = std::strtol(spitze + 6, nullptr, 10);
            k.spitzeKb = kb > k.spitzeKb ? kb : k.spitzeKb;
        }
        if (const char* jetzt = std::strstr(zeile, "VmRSS:"))
            k.jetztKb += std::strtol(jetzt + 6, nullptr, 10);
    }
    closedir(proc);
    return k;
}

inline double kinderMsJetzt() { return rechenzeitMs(RUSAGE_CHILDREN) + laufendeKinder().ms; }

// The processor time spent since it was made, of this process and of its children. The children's
// count walks /proc, which takes this process some milliseconds: it comes first when made and last
// when read, so that walk is not counted as this process's.
struct Rechenzeitmesser {
    double kinder = kinderMsJetzt(), selbst = rechenzeitMs(RUSAGE_SELF);
    double eigenMs() const { return rechenzeitMs(RUSAGE_SELF) - selbst; }
    double kinderMs() const { return kinderMsJetzt() - kinder; }
};

} // namespace benchzeit
