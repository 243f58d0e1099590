#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace engine {

// Wall-clock cost of each phase of the frame, for the frame-time overlay and
// benchmarks. Measurement only: nothing in the game reads it to decide anything.
class FrameProfile {
  public:
    enum Phase : std::size_t {
        Input,
        Fixed,
        Start,
        Update,
        Routines,
        Late,
        Cleanup,
        Render,
        kCount
    };

    static const char* name(Phase p);

    void begin(Phase p) {
        current_ = p;
        startedAt_ = Clock::now();
    }
    void end() {
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - startedAt_).count();
        last_[current_] = ms;
        // A slow average for a steady readout.
        average_[current_] += (ms - average_[current_]) * 0.05;
    }
    double lastMs(Phase p) const { return last_[p]; }
    double averageMs(Phase p) const { return average_[p]; }
    double totalAverageMs() const;

  private:
    using Clock = std::chrono::steady_clock;
    Phase current_ = Input;
    Clock::time_point startedAt_;
    std::array<double, kCount> last_{};
    std::array<double, kCount> average_{};
};

}  // namespace engine
