#pragma once

#include <cstddef>
#include <vector>

namespace vlm {

// Tells the system that the memory at [address, address + bytes), fresh and about to be
// written whole, is best backed by large pages: a buffer of tens of megabytes then costs
// a few dozen page faults instead of thousands. Only the part that spans whole large
// pages is concerned; where the system offers nothing of the kind, nothing happens.
void adviseLargePages(void* address, std::size_t bytes);

// Hands the memory that has been freed, but that the allocator keeps for later, back to the
// system: after a job ran out of memory, what it let go is then free for the rest of the
// program (a thread's stack, a message box) instead of being kept for a job like it.
void releaseFreedMemory();

// Room for `count` values in `values`, on large pages when it has to be allocated: for a
// vector that is then filled whole (resize, assign).
template <typename T> void reserveOnLargePages(std::vector<T>& values, std::size_t count) {
    if (count > values.capacity()) {
        values.reserve(count);
        adviseLargePages(values.data(), values.capacity() * sizeof(T));
    }
}

} // namespace vlm
