#pragma once
// The setting program talvenor-satz: reads requests (Satzauftrag.h) on its standard input, one
// after the other, sets the document a request brings (Seitensatz.h), keeps it for the requests
// that follow, draws what each asks for and writes progress and the result as frames on its
// standard output. The first thing it does, before Qt starts or anything is read, is to set the
// bounds its command line names on itself: the address space, and processor time for its start;
// each request then gets processor time of its own (a profiling timer over all its threads, the
// system's processor limit behind it), so the system ends it at its bound whatever Qt does. It
// ends when the program closes its input, when a request is malformed, or after a request that
// left it much larger than it was.
// A sanitizer with an allocator and shadow memory of its own (AddressSanitizer, ThreadSanitizer):
// the setting program keeps the sanitizer's allocation functions (its own would end it at the first
// allocation) and sets no memory bound (the shadow memory counts as address space).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TALV_SATZ_SANITIZER_SPEICHER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TALV_SATZ_SANITIZER_SPEICHER 1
#endif
#endif

namespace platform::report {

int satzHauptprogramm(int argc, char** argv);

// Ends the setting program as past its memory bound (or the system's limit, where that is lower).
// Its allocation functions call it whenever an allocation fails: under the bound that is the bound,
// and much of Qt uses what it allocates unchecked, which would end as a crash instead.
[[noreturn]] void speicherErschoepft();

} // namespace platform::report
