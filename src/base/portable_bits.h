#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <version>

namespace vlm {

// A word read from memory as if its bytes were in big-endian order, so that comparing
// words compares the bytes in order.
inline std::uint64_t bigEndianWord(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        return word;
    }
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap64(word);
#else
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) {
        swapped = (swapped << 8) | ((word >> (8 * i)) & 0xFF);
    }
    return swapped;
#endif
}

// Asks for memory that will be read soon; does nothing where the compiler cannot.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}

// Adds `more` to `target` as one indivisible step that orders nothing else: a relaxed
// fetch_add through std::atomic_ref, or the compiler's own where the library lacks it.
inline void addRelaxed(std::int32_t& target, std::int32_t more) {
#ifdef __cpp_lib_atomic_ref
    std::atomic_ref<std::int32_t>(target).fetch_add(more, std::memory_order_relaxed);
#else
    __atomic_fetch_add(&target, more, __ATOMIC_RELAXED);
#endif
}

} // namespace vlm
