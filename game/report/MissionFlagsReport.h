#pragma once

namespace engine {
class Engine;
}

namespace game {

class ReportSink;

// The mission controller's flags and rewards as it holds them, under its own field names
// (isEnd, paused, levelReward, minimumKillsRequired), the gun in hand (none with the knife
// out), and both counters of the interstitial rotation (the mission's and the ad manager's).
// Nothing when no mission is on show; the ad manager's counter whenever the manager exists.
void writeMissionFlagsReport(engine::Engine& engine, ReportSink& sink);

}  // namespace game
