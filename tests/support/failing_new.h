#pragma once

// The program's operator new, replaced so that a test can make memory run out: while
// failingFrom is set, every allocation of that many bytes or more fails, as memory that
// runs out where large things are made and nowhere else. Included by one source file of
// a test, as replacements are defined once in a program.

#include <cstdlib>
#include <new>

inline std::size_t failingFrom = 0;

// The replacements take their blocks from malloc and give them back with free, as a pair;
// GCC, inlining them, takes the free of a block that `new` gave for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (failingFrom != 0 && size >= failingFrom) {
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
// Its no-throw form too, so that every block an ordinary delete gives back came from here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failingFrom != 0 && size >= failingFrom) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
