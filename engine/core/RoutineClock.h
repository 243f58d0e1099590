#pragma once

namespace engine {

// The clocks routines wait on. The frame loop keeps one up to date and makes
// it current while it starts or resumes routines, so awaitables can stamp
// their deadlines without holding a reference to the engine.
struct RoutineClock {
    double scaledTime = 0.0;
    double realtime = 0.0;
    long long frame = 0;

    static RoutineClock& current();
    static void setCurrent(RoutineClock* clock);
};

}  // namespace engine
