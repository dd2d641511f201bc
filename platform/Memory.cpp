#include "platform/Memory.h"

#include <cstdlib> // defines __GLIBC__ with the C library's headers

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumra {

void keepLargeBlocksInHeap()
{
#if defined(__GLIBC__)
    // glibc's own ceilings on 64-bit systems: blocks up to 32 MiB from the
    // heap, and up to twice that left free at its top before it is returned.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace lumra
