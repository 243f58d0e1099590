#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace kit {
class FPSPlayer;
class CharacterDamage;
}  // namespace kit

namespace game::bot {

class BotPresses;

// A player that plays by itself, through the same input a person uses: it
// pushes look axes, keys and mouse buttons into the engine's input layer and
// reads the screen's state from the scene. Today it fights: it picks the
// nearest living enemy, turns the view onto him, walks closer while something
// is in the way and fires while the sights are on him.
class AutoPlay : public engine::Component {
  public:
    float aimTolerance = 1.2f;  // degrees off target at which it pulls the trigger
    float maxTurnRate = 3.0f;   // look axis at most, per frame
    float engageDistance = 35.0f;
    // Whom to go for instead of the nearest living enemy (the mission's bot fills it; a null
    // answer means no one).
    std::function<kit::CharacterDamage*(const glm::vec3& from)> chooseTarget;

    // Puts a bot into the world that survives scene loads.
    static AutoPlay& install(engine::Engine& engine);

    void update() override;
    // Switched off (another part of the bot takes the controls): lets go of everything.
    void onDisabled() override { releaseAll(); }

  private:
    void fight(kit::FPSPlayer& player);
    kit::CharacterDamage* pickTarget(const glm::vec3& from) const;
    void press(const char* key, bool down);
    void fire(bool down);
    void look(float x, float y);
    void releaseAll();
    // This world's way for presses, found once: it lives as long as the engine.
    BotPresses& presses();
    BotPresses* presses_ = nullptr;

    bool fireHeld_ = false;
    bool walking_ = false;
    bool strafing_ = false;
    bool strafeLeft_ = false;  // the side it steps to when cover is in the way
    const char* strafeKey() const { return strafeLeft_ ? "a" : "d"; }
    float stuckFor_ = 0.0f;
    const kit::CharacterDamage* lastTarget_ = nullptr;
    float lastTargetHitPoints_ = 0.0f;
    float missingFor_ = 0.0f;  // seconds of fire at the target without a hit
    glm::vec3 lastPosition_{0.0f};
    glm::vec2 pushedLook_{0.0f};  // look axes pushed last frame, not yet applied
    mutable std::vector<kit::CharacterDamage*> characters_;
};

}  // namespace game::bot
