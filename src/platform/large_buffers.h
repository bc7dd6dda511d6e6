#pragma once

namespace vlm {

// Asks the C library's allocator to keep large freed buffers for the next ones instead of
// handing them back to the system at once. A load or a listing of a million lines makes
// and frees buffers of several megabytes each time; handed back, every page of the next
// one is faulted in again (tens of thousands of faults per load). Does nothing where the
// allocator already keeps them. The threads that share a load's or a listing's work use
// the same store of freed blocks. Called once, before the first load.
void keepLargeBuffersForReuse();

// Threads started from now on, the toolkit's too, reserve a stack of 1 MB (as on Windows)
// instead of the system's default (8 MB on Linux): a dozen of them would otherwise take
// about 100 MB of address space, which a program near its memory limit needs, and the
// toolkit waits for ever on a thread it could not start. Called once, early.
void keepThreadStacksSmall();

} // namespace vlm
