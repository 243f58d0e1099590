#include "engine/gl/RasterFeed.h"

#include <epoxy/gl.h>

namespace engine {

void RasterFeed::drew() {
    ++pending_;
    if (drawsPerBatch > 0 && pending_ >= drawsPerBatch) handOver();
}

void RasterFeed::handOver() {
    // Returns at once: the rasteriser's threads take the batch while this thread goes on.
    glFlush();
    pending_ = 0;
    ++handOvers_;
}

}  // namespace engine
