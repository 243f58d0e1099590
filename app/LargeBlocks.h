#pragma once

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

// glibc serves a large block by mapping it, and gives it back whole when freed; but each such
// block freed raises the size it maps from, up to 32 MiB. After the sound mixer's 8 MiB table
// went, every block below that came from the shared heap instead, and the ones freed in its
// middle (start-up's scratch, a level's loading) stayed resident: 2 MiB in the menu, 7-10 in a
// mission. A fixed threshold keeps large blocks mapped; nothing of that size is made each frame, so
// it costs no frame time. It does cost a start: every such block is mapped and faulted in afresh,
// some 10-20 ms before a window's first frame, so a window sets it once that frame is up.
inline void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 128 * 1024;
    if (!std::getenv("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

// Set late, the threshold leaves what the start freed in the heaps' middle resident: handed
// back here, whole pages of it, once.
inline void keepLargeBlocksMappedFromNow() {
    keepLargeBlocksMapped();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace app
