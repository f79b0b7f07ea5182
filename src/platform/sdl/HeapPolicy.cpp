#include "platform/sdl/HeapPolicy.h"

#include "platform/sdl/AddressSpace.h"

#include <cstdlib>  // also defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orbitraid {

#if defined(__GLIBC__)

namespace {

// A software GL driver (Mesa's llvmpipe, what a machine without a graphics
// driver draws with) allocates and frees hundreds of kilobytes of scene data
// every frame as the game binds textures and draws quads. With glibc's
// defaults the freed top of the heap goes back to the system, and blocks
// above a threshold are mapped and unmapped one by one, so frame after frame
// the same memory is faulted in again: thousands of page faults a second, a
// good part of the process's CPU. Kept, that memory is simply reused.
//
// Free memory at the top of the heap goes back to the system only beyond this.
constexpr int TRIM_THRESHOLD_BYTES = 256 * 1024 * 1024;
// Setting the trim threshold also stops glibc from raising, as it otherwise
// does, the size from which a block gets a mapping of its own; that would
// stay at 128 KiB. So it is set as well, to the largest glibc accepts on
// 64-bit systems; blocks that big are not made per frame.
constexpr int MMAP_THRESHOLD_BYTES = 32 * 1024 * 1024;

}  // namespace

void KeepFreedMemoryInHeap() {
    mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD_BYTES);
    mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD_BYTES);
}

void FitHeapToAddressLimit() {
    if (AddressSpaceLimit()) mallopt(M_ARENA_MAX, 1);
}

#else

void KeepFreedMemoryInHeap() {}

void FitHeapToAddressLimit() {}

#endif

}  // namespace orbitraid
