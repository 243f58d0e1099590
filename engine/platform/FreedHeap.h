#pragma once

namespace engine {

// Hands the pages that freed blocks leave inside the heap back to the system. Freeing many
// small blocks (a shader compiler's library, a scene's art) leaves them resident otherwise.
// Costs a few milliseconds on a large heap: for moments that already cost more (a scene's
// first frames, a shader build), never for every frame. Does nothing off glibc.
void handBackFreedHeap();

}  // namespace engine
