#pragma once

namespace vlm {

// Settings of the C library's allocator for the whole process: each program's `main` calls
// those it wants once, first, before any thread starts or anything large is allocated. They
// do nothing where the C library is not glibc.

// Every thread allocates from the one arena of the main thread. The load and the listing
// hand parts of their work to other threads, which allocate little: with an arena each,
// every one would fault in and keep memory of its own.
void shareOneAllocatorArena();

// Asks the C library's allocator to keep large freed buffers for the next ones instead of
// handing them back to the system at once. A load or a listing of a million lines makes
// and frees buffers of several megabytes each time; handed back, every page of the next
// one is faulted in again (tens of thousands of faults per load). Worth it to a program
// that loads and lists again and again, the window; a run that does each once only holds
// more memory for longer.
void keepLargeBuffersForReuse();

// Threads started from now on, the toolkit's too, reserve a stack of 1 MB (as on Windows)
// instead of the system's default (8 MB on Linux): a dozen of them would otherwise take
// about 100 MB of address space, which a program near its memory limit needs, and the
// toolkit waits for ever on a thread it could not start.
void keepThreadStacksSmall();

// All three, as the window wants them (and a test or benchmark that runs it as its main
// does).
inline void tuneMemoryForTheWindow() {
    shareOneAllocatorArena();
    keepLargeBuffersForReuse();
    keepThreadStacksSmall();
}

} // namespace vlm
