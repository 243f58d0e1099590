#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Entity;
class Transform;
}  // namespace engine

namespace kit {

class InputControl;
class CameraControl;
class FPSWalker;
class PlayerWeapons;
class ShotEffects;

// The player's state: hit points, the paused flag, the hit marker and death.
// Death fades the view out over `deathFadeTime` and then calls `onDeathFadedOut`,
// which the game fills (its failed screen).
class FPSPlayer : public engine::Component {
  public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    bool paused = false;
    // Off while the player steers with on-screen touch controls: the pointer must stay free.
    bool holdCursor = true;
    engine::Entity* weaponObj = nullptr;  // carries the weapon inventory and the shot effects
    float hitMarkerTime = 0.3f;           // seconds the hit marker shows after a hit
    float deathFadeTime = 2.0f;

    InputControl* InputComponent = nullptr;
    CameraControl* CameraControlComponent = nullptr;
    FPSWalker* FPSWalkerComponent = nullptr;
    PlayerWeapons* PlayerWeaponsComponent = nullptr;

    std::function<void()> onDeathFadedOut;
    std::function<void(float damage, engine::Transform* attacker)> onDamaged;

    // Damage from an enemy: `attacker` is the shooter's node, `isMeleeAttack` a blade or fist.
    void ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack);
    // The player's shot landed on a character (on its head: the head-shot marker).
    void UpdateHitTime(bool headShot = false);
    bool hitMarkerVisible() const;
    bool lastHitWasHead() const { return headHit_; }
    double hitTime() const { return hitTime_; }

    bool dead() const { return dead_; }
    // Brings the player back with `hitPoints` (a revive): the death fade stops and the
    // controls come back. Nothing for a player who is alive.
    void Revive(float hitPoints);
    // 0 while alive, rising to 1 over the death fade.
    float fadeAmount() const { return fade_; }
    ShotEffects* shotEffects() const;

    // The scene's player, if any.
    static FPSPlayer* find(engine::Engine& engine);

    void onSceneStarted() override;
    // The mouse steers the view only while the player has control; a paused
    // game or a dead player gives the cursor back for the panels.
    void update() override;
    void onDisabled() override;

  private:
    engine::Routine deathFade();

    bool dead_ = false;
    float fade_ = 0.0f;
    double hitTime_ = -1e9;
    bool headHit_ = false;
};

}  // namespace kit
