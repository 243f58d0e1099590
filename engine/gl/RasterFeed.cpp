#include "engine/gl/RasterFeed.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

void RasterFeed::drew() {
    ++pending_;
    const int batch = handOvers_ == 0 ? std::min(kFirstBatch, drawsPerBatch) : drawsPerBatch;
    if (drawsPerBatch > 0 && pending_ >= batch) handOver();
}

void RasterFeed::handOver() {
    // Returns at once: the rasteriser's threads take the batch while this thread goes on.
    glFlush();
    pending_ = 0;
    ++handOvers_;
}

}  // namespace engine
