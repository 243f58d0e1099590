#pragma once

#include <string>

#include "engine/core/Handle.h"

namespace engine {
class Entity;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameConstantsLocal;
class TextPulse;

// The mission's heads-up display: the countdown with its red warning, the health bar, the
// kill and helicopter counters, and the arrow towards the last enemy that fired. It only
// shows what the controller hands it; the widgets are the scene's.
class MissionHud {
  public:
    engine::Text* TimeText = nullptr;
    TextPulse* TimeTextAnimator = nullptr;  // its "Start" drives the red warning
    engine::Image* playerHealthBar = nullptr;
    engine::Text* killsText = nullptr;
    engine::Text* heliDestroyText = nullptr;
    engine::Entity* indicatorHelperRoot = nullptr;
    engine::Entity* indicatorHelper = nullptr;
    engine::Entity* indicatorRotate = nullptr;
    engine::Image* indicatorImage = nullptr;
    float indicatorVisibleTime = 1.5f;

    // Last minutes and seconds shown on the countdown.
    float mins = 0.0f;
    float seconds = 0.0f;
    // Opacity left of the arrow.
    float indicatorAlpha = 0.0f;
    // The shooter the arrow points at. It may be shot down or killed while the arrow still
    // fades out, so it is held by a handle, not a pointer.
    engine::Handle<engine::Entity> enemy;

    // The countdown at `t` seconds, as minutes and seconds.
    void showTime(float t);
    void setTimeWarning(bool on);
    // The countdown's "Start" parameter (the red warning is on).
    bool timeWarningOn() const;
    // One frame of the countdown: `timeCount` less `dt`, the warning below 10 seconds (off
    // again above, after a revive), the text while time is left. Returns the time left.
    float countDown(float timeCount, float dt);
    // The bar eases halfway towards the hit points above 50, out of those the player began
    // with above 50.
    void refreshHealthBar(float hitPoints, float maxHitPoints);
    // Kills (enemies and victims together) and helicopters destroyed of the target.
    void showTallies(const GameConstantsLocal& state);
    // An enemy fired: the arrow turns to it and shows for `indicatorVisibleTime`.
    void pointAt(engine::Entity* shooter);
    // One frame of the arrow: it follows the player, fades, and turns towards the shooter.
    void updateIndicator(const engine::Transform* player, float dt);
};

// The countdown shown as minutes and seconds, each at least two digits, rounded ("00:40").
std::string formatCountdown(float mins, float seconds);

}  // namespace game
