#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/GameScenes.h"

namespace game {

namespace {
// Says in the log that this screen is still to come.
class PlaceholderScreen : public engine::Component {
  public:
    void onSceneStarted() override { log().info("scene " + scene().name() + " is not built yet"); }
    void OnClickBack() { scenes().load(scene().position() - 1); }
};
}  // namespace

void buildPlaceholderScene(engine::Scene& scene) {
    using namespace engine;
    // The component comes before the button because the click handler keeps a reference to it, so
    // it must live at least as long.
    auto& screen = scene.createEntity("PlaceholderScreen").addComponent<PlaceholderScreen>();
    Entity& canvas = ui::canvas(scene);
    ui::fullPanel(canvas, "BackGround", {0.08f, 0.09f, 0.1f, 1.0f});
    ui::text(canvas, "Title", scene.name(), {0.5f, 0.6f}, {0, 0}, {900, 100}, 64);
    ui::text(canvas, "Note", "This screen is still being built.", {0.5f, 0.48f}, {0, 0}, {900, 60},
             30, {0.7f, 0.7f, 0.7f, 1.0f});
    ui::markCancel(ui::button(canvas, "OnClickBack", "BACK", {0.5f, 0.3f}, {0, 0}, {300, 80},
                              [&screen] { screen.OnClickBack(); }));
}

}  // namespace game
