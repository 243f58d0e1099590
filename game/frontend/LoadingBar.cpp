/*
 * Builds the loading panel and fills its bar while a scene loads. build() returns the panel
 * hidden, so the caller has to activate it and then run follow() with the returned image.
 */
#include "game/frontend/LoadingBar.h"

#include "engine/core/Entity.h"
#include "engine/core/SceneList.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace game {

LoadingBar::Parts LoadingBar::build(engine::Entity& canvas) {
    namespace ui = engine::ui;
    using engine::Entity;
    Entity& panel = ui::fullPanel(canvas, "loadingPanel", {0.04f, 0.05f, 0.06f, 1.0f});
    ui::text(panel, "Loading", "LOADING...", {0.5f, 0.5f}, {0, 60}, {600, 70}, 44,
             {0.92f, 0.86f, 0.62f, 1.0f});
    // The back is 704 by 40 and the bar 700 by 36 on the same centre, leaving a rim 2 units wide.
    ui::panel(panel, "BarBack", {0.5f, 0.5f}, {0, -20}, {704, 40}, {0.2f, 0.22f, 0.24f, 1.0f});
    Entity& bar = ui::panel(panel, "loadingBar", {0.5f, 0.5f}, {0, -20}, {700, 36},
                            {0.72f, 0.42f, 0.12f, 1.0f});
    auto* image = bar.getComponent<engine::Image>();
    image->filled = true;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillAmount = 0.0f;
    panel.setActive(false);
    return {&panel, image};
}

// The routine holds its own share of the load across frames, but the bar is a plain pointer and
// must outlive it. A null load ends it at once.
engine::Routine LoadingBar::follow(std::shared_ptr<engine::AsyncLoad> load, engine::Image* bar) {
    while (load && !load->isDone) {
        if (bar) bar->fillAmount = load->progress;
        co_await engine::nextFrame();
    }
}

}  // namespace game
