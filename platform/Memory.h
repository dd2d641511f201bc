#pragma once

namespace lumra {

// Lets large blocks (a page image, the buffers of the PDF it becomes) come
// from the heap and stay there when freed, up to the limits the C library
// reaches on its own after freeing one large block. Fresh memory costs a page
// fault per 4 KiB on first use, more than composing and compressing a page;
// held memory is used again by the next print. Call it once, at start.
void keepLargeBlocksInHeap();

} // namespace lumra
