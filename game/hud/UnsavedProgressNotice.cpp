/*
 * Warns the player when the store gives a reason for not saving, by spawning a canvas with one
 * line of text in the persistent scene.
 */
#include "game/hud/UnsavedProgressNotice.h"

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace game {

namespace {
// Above the screens and their panels, below the ad overlay that takes the whole screen.
constexpr int kNoticeSortingOrder = 900;
}  // namespace

// The reason is set inside a sentence and gets its full stop here: "disk full" becomes "Progress
// will not be saved: disk full."
std::string unsavedProgressText(std::string_view reason) {
    return "Progress will not be saved: " + std::string(reason) + ".";
}

void showUnsavedProgressNotice(engine::Engine& engine) {
    const std::string_view reason = engine.store().unsavedReason();
    // An empty reason means that progress is being saved.
    if (reason.empty()) return;
    engine.persistentScene().spawn("unsavedProgressNotice", [&](engine::Entity& e) {
        e.setLayer(5);
        e.addComponent<engine::Canvas>().sortingOrder = kNoticeSortingOrder;
        engine::ui::text(e, "unsavedProgressText", unsavedProgressText(reason), {0.5f, 0.0f},
                         {0, 24}, {1200, 40}, 24, {1.0f, 0.55f, 0.35f, 1.0f});
    });
}

}  // namespace game
