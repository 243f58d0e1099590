#pragma once

namespace engine {
class Engine;
}

namespace game {

class GameStates;
class ReportSink;

// How a stand-alone level stands: "won" once its complete panel is up, "failed" once its
// failure status is, else "running".
const char* levelOutcome(const GameStates& states);

// The level list's locks and panels, and a stand-alone level's tally, countdown, health and
// outcome; nothing outside such a level.
void writeLevelReport(engine::Engine& engine, ReportSink& sink);

}  // namespace game
