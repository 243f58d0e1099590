#pragma once

#include <vector>

#include "game/report/ReportSink.h"

namespace engine {
class Engine;
}

namespace game {

// The named widgets on show, as a player sees them: each entity carrying a text or a button,
// with its name, its text ("" for a button without one) and whether it takes a click now.
// Texts first, then buttons without a text, each in the engine's order: the same for the
// same seed and input.
std::vector<ReportRow> activeWidgets(const engine::Engine& engine);

// Writes them under "ui".
void writeWidgetReport(const engine::Engine& engine, ReportSink& sink);

}  // namespace game
