// Entry point of the setting program talvenor-satz, which the program starts for every print
// (platform/report/Satzprogramm.h): it sets a filled layout's pages under the bounds the system
// keeps.
#include "platform/report/Satzhauptprogramm.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include <malloc.h>

int main(int argc, char** argv) { return platform::report::satzHauptprogramm(argc, argv); }

// The allocation functions of this program alone: the C library's, except that a failed one ends
// the program as past its memory bound (its address space is bounded, so that is what a failure
// means), before a caller that does not check it crashes on the null it got. A sanitized build
// keeps the sanitizer's own (and has no memory bound).
#ifndef TALV_SATZ_SANITIZER_SPEICHER
extern "C" {
void* __libc_malloc(size_t n) noexcept;
void* __libc_calloc(size_t anzahl, size_t n) noexcept;
void* __libc_realloc(void* alt, size_t n) noexcept;
void* __libc_memalign(size_t ausrichtung, size_t n) noexcept;

namespace {
void* geprueft(void* p, size_t n) {
  if (!p && n > 0)
    platform::report::speicherErschoepft();
  return p;
}
} // namespace

void* malloc(size_t n) noexcept { return geprueft(__libc_malloc(n), n); }
void* calloc(size_t anzahl, size_t n) noexcept { return geprueft(__libc_calloc(anzahl, n), anzahl * n); }
void* realloc(void* alt, size_t n) noexcept { return geprueft(__libc_realloc(alt, n), n); }
void* memalign(size_t ausrichtung, size_t n) noexcept { return geprueft(__libc_memalign(ausrichtung, n), n); }
void* aligned_alloc(size_t ausrichtung, size_t n) noexcept { return geprueft(__libc_memalign(ausrichtung, n), n); }
int posix_memalign(void** ziel, size_t ausrichtung, size_t n) noexcept {
  if (ausrichtung % sizeof(void*) != 0 || (ausrichtung & (ausrichtung - 1)) != 0)
    return EINVAL;
  *ziel = geprueft(__libc_memalign(ausrichtung, n), n);
  return 0;
}
}
#endif
