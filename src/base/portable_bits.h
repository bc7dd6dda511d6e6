#pragma once

#include <bit>
#include <cstdint>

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

} // namespace vlm
