#pragma once

namespace engine {
class Engine;
}

namespace game {

class ReportSink;

// What a run ended with in the mission: mode, level, outcome (won once the cleared panel is
// up, failed once the failed panel is up, revive while the offer is open, else running) and
// the time left. Nothing when no mission is on show.
void writeMissionReport(engine::Engine& engine, ReportSink& sink);

// The outcome as the report names it.
const char* missionOutcome(const class GamePlay& gp);

}  // namespace game
