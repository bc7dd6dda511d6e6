#pragma once

#include <cstddef>

namespace vlm {

// Tells the system that the memory at [address, address + bytes), fresh and about to be
// written whole, is best backed by large pages: a buffer of tens of megabytes then costs
// a few dozen page faults instead of thousands. Only the part that spans whole large
// pages is concerned; where the system offers nothing of the kind, nothing happens.
void adviseLargePages(void* address, std::size_t bytes);

} // namespace vlm
