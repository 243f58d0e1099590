/*
 * Gives each phase its label for a readout and adds the phases' running averages into one frame
 * cost; a phase not yet measured adds 0, and kCount or a stray value reads as "?".
 */
#include "engine/core/FrameProfile.h"

namespace engine {

const char* FrameProfile::name(Phase p) {
    switch (p) {
        case Input:
            return "input";
        case Fixed:
            return "fixed";
        case Start:
            return "start";
        case Update:
            return "update";
        case Routines:
            return "routines";
        case Late:
            return "late";
        case Cleanup:
            return "cleanup";
        case Render:
            return "render";
        default:
            return "?";
    }
}

double FrameProfile::totalAverageMs() const {
    double total = 0;
    for (double a : average_) total += a;
    return total;
}

}  // namespace engine
