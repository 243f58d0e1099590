#pragma once

namespace engine {

// Hands the frame to the rasteriser in batches of draws while it is being drawn. A software
// renderer bins on the drawing thread and shades nothing until it is handed what was binned,
// then shades it on its own threads while the drawing thread goes on. Handed over only at the
// swap, the frame's binning and its shading run strictly one after the other; handed over
// every few draws, the shading of one batch overlaps the binning of the next, and the swap
// waits only for the last. A GPU pays a flush per batch.
class RasterFeed {
  public:
    // Draws in a batch; 0 hands nothing over before the swap.
    int drawsPerBatch = 8;
    // Draws in a frame's first batch (fewer if batches are smaller). Until it is handed over
    // the rasteriser has nothing to do, the frame before being shown by then.
    static constexpr int kFirstBatch = 2;

    void startFrame() {
        pending_ = 0;
        handOvers_ = 0;
    }
    // One more draw queued: the batch goes once it is full.
    void drew();
    // Something else handed the queue over (a change of target does): a new batch starts.
    void handedOver() { pending_ = 0; }
    // Batches handed over this frame.
    int handOvers() const { return handOvers_; }

  private:
    void handOver();
    int pending_ = 0;
    int handOvers_ = 0;
};

}  // namespace engine
