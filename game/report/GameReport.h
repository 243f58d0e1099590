#pragma once

namespace engine {
class Engine;
}

namespace game {

class ReportSink;

// Writes what a run ended with: the scene, frames and time, and the shared
// game state under the names of its fields.
void writeGameReport(engine::Engine& engine, ReportSink& sink);

}  // namespace game
