#include "base/memory_advice.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vlm {

void adviseLargePages([[maybe_unused]] void* address, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t large = std::size_t{1} << 21;
    const std::size_t skip = (large - reinterpret_cast<std::uintptr_t>(address) % large) % large;
    if (bytes > skip && bytes - skip >= large) {
        // Advice only: a refusal leaves ordinary pages, which work as well.
        madvise(static_cast<char*>(address) + skip, (bytes - skip) / large * large, MADV_HUGEPAGE);
    }
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace vlm
