#pragma once
// How the C library's allocator treats the memory the process frees.

namespace orbitraid {

// Keeps freed memory in the process's heap for its next allocations instead
// of handing it back to the system at once. Called once, before the window
// and its GL driver exist. Where the C library offers no such setting it does
// nothing.
void KeepFreedMemoryInHeap();

// Under a limit on the process's address space, has every thread allocate
// from one arena: glibc otherwise reserves 64 MiB of address space for each
// thread that allocates, and the GL driver's threads alone would take more
// than a limit of a gigabyte allows. Does nothing without a limit.
void FitHeapToAddressLimit();

}  // namespace orbitraid
