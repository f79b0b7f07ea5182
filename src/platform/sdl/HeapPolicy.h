#pragma once
// How the C library's allocator treats the memory the process frees.

namespace orbitraid {

// Keeps freed memory in the process's heap for its next allocations instead
// of handing it back to the system at once. Called once, before the window
// and its GL driver exist. Where the C library offers no such setting it does
// nothing.
void KeepFreedMemoryInHeap();

}  // namespace orbitraid
