#pragma once

namespace vlm {

// Asks the C library's allocator to keep large freed buffers for the next ones instead of
// handing them back to the system at once. A load or a listing of a million lines makes
// and frees buffers of several megabytes each time; handed back, every page of the next
// one is faulted in again (tens of thousands of faults per load). Does nothing where the
// allocator already keeps them. The threads that share a load's or a listing's work use
// the same store of freed blocks. A setting of the whole process, so each program's
// `main` calls it once, first, before any thread starts or anything large is allocated.
void keepLargeBuffersForReuse();

} // namespace vlm
