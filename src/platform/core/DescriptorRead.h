#pragma once
// The read loop under DataFile, on a plain file descriptor so that it can be
// tried on pipes, where reads come in pieces and signals interrupt them.

#include <cstddef>
#include <cstdint>

namespace orbitraid {

struct DescriptorReadResult {
    std::size_t bytes = 0;  // bytes placed in `out`
    int error = 0;          // the errno of a refused read; 0 when none was refused
};

// Reads from `descriptor` into `out` until `count` bytes have come or the
// file has ended. A read that a signal interrupts before it got anything is
// simply made again (a stop request is seen by whoever handles the signal),
// and short reads are followed by more.
DescriptorReadResult ReadFromDescriptor(int descriptor, std::uint8_t* out, std::size_t count);

}  // namespace orbitraid
