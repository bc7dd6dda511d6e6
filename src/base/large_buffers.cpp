#include "base/large_buffers.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif

namespace vlm {

void shareOneAllocatorArena() {
#if defined(__GLIBC__)
    // With the freed blocks that keepLargeBuffersForReuse keeps, an arena per thread would
    // keep them per thread, and a million-line list's peak would grow by that many times.
    // The threads allocate little, so they seldom wait on the one arena.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void keepLargeBuffersForReuse() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap, and up to 64 MB freed at its top stay
    // mapped: what glibc settles on by itself once a 32 MB block has been freed, set
    // from the start so that it does not depend on which buffers came first.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void keepThreadStacksSmall() {
#if defined(__GLIBC__)
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0) {
        return;
    }
    std::size_t stack = 0;
    constexpr std::size_t small = std::size_t{1} << 20;
    if (pthread_attr_getstacksize(&attributes, &stack) == 0 && stack > small &&
        pthread_attr_setstacksize(&attributes, small) == 0) {
        pthread_setattr_default_np(&attributes);
    }
    pthread_attr_destroy(&attributes);
#endif
}

} // namespace vlm
