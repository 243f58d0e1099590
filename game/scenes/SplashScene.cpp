/*
 * Builds the opening screen: a dark backdrop with title and subtitle, plus two separate entities,
 * one with the splash component and one with the frame-rate component. Whatever happens next is up
 * to those components, as nothing is wired here.
 */
#include "engine/core/Scene.h"
#include "engine/ui/UiFactory.h"
#include "game/frontend/Splash.h"
#include "game/hud/CountGameFPS.h"
#include "game/scenes/GameScenes.h"

namespace game {

void buildSplashScene(engine::Scene& scene) {
    using namespace engine;
    Entity& canvas = ui::canvas(scene);
    ui::fullPanel(canvas, "BackGround", {0.05f, 0.07f, 0.08f, 1.0f});
    ui::text(canvas, "Title", "RIDGELINE STRIKE", {0.5f, 0.55f}, {0, 0}, {900, 120}, 84,
             {0.92f, 0.86f, 0.62f, 1.0f});
    ui::text(canvas, "Subtitle", "a commando's campaign", {0.5f, 0.42f}, {0, 0}, {900, 60}, 32,
             {0.7f, 0.75f, 0.72f, 1.0f});
    scene.createEntity("Splash").addComponent<Splash>();
    scene.createEntity("FPS").addComponent<CountGameFPS>();
}

}  // namespace game
