/*
 * Passes the heap request on to the system layer's own form.
 */
#include "platform/Memory.h"

#include "platform/System.h"

namespace lumra {

void keepLargeBlocksInHeap()
{
    sys::keepLargeBlocksInHeap();
}

} // namespace lumra
