#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class Entity;
}  // namespace engine

namespace kit {
class CharacterDamage;
class FPSPlayer;
}  // namespace kit

namespace game {
class GamePlay;
}

namespace game::bot {

class AutoPlay;
class BotPresses;

// The bot's mission play, on top of its fighting: it confirms the objective panel, tells the
// fight whom to go for (the main target only once enough guards are down), and does the
// rest of the objective itself through the same input: it shoots gunships and explosive
// objectives, walks to the prisoner, the chests or the king, and holds the security room.
// Idle, it only confirms the objective and then leaves the player alone.
class MissionAutoPlay : public engine::Component {
  public:
    bool idle = false;
    float confirmAfter = 1.0f;  // real seconds the objective panel is read, and between presses
    float aimTolerance = 1.5f;  // degrees
    float maxTurnRate = 3.0f;

    // Adds the mission play to the bot that survives scene loads.
    static MissionAutoPlay& install(engine::Engine& engine, bool idle);

    // The fight's choice of target in a mission: null to leave the choice to the fight.
    kit::CharacterDamage* chooseTarget(const glm::vec3& from) const;

    void update() override;

  private:
    enum class Task { Fight, Shoot, Walk, Hold, Nothing };

    void confirmObjective(GamePlay& gp);
    Task nextTask(const GamePlay& gp, glm::vec3& point, engine::Entity*& thing) const;
    void shootAt(kit::FPSPlayer& player, const glm::vec3& point, engine::Entity* thing);
    void walkTo(kit::FPSPlayer& player, const glm::vec3& point);
    bool turnTowards(kit::FPSPlayer& player, const glm::vec3& point, bool level);
    void setFighting(bool on);
    void handsOff();
    void key(const char* name, bool down);
    void mouse(bool down);
    void look(float x, float y);
    // This world's way for presses, found once: it lives as long as the engine.
    BotPresses& presses();
    BotPresses* presses_ = nullptr;

    AutoPlay* fighter_ = nullptr;
    double panelSince_ = -1.0;
    bool fireHeld_ = false;
    bool walking_ = false;
    glm::vec2 pushedLook_{0.0f};  // the look pushed last frame, still to turn the view
    mutable std::vector<kit::CharacterDamage*> characters_;
};

}  // namespace game::bot
