#pragma once
// The setting program talvenor-satz: reads one job (Satzauftrag.h) on its standard input, sets its
// pages (Seitensatz.h) and writes progress and the result as frames on its standard output. The
// first thing it does, before Qt starts or anything is read, is to set the bounds its command line
// names on itself: processor time (a profiling timer over all its threads, the system's processor
// limit behind it) and address space, so the system ends it at its bound whatever Qt does.
namespace platform::report {

int satzHauptprogramm(int argc, char** argv);

} // namespace platform::report
