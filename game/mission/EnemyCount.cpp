/*
 * Compares a kill count with its target on every frame and mirrors both numbers into text widgets.
 * EnemyKill raises the count; once it reaches the target, update either switches on the object
 * that objectiveOfScene picks by scene name or tells the GameStates found at scene start that the
 * level is complete.
 */
#include "game/mission/EnemyCount.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/MessageNames.h"
#include "game/mission/GameStates.h"

namespace game {

EnemyCount* EnemyCount::onCanvas(engine::Engine& engine) {
    engine::Entity* canvas = engine.find(messages::kCanvas);
    return canvas ? canvas->getComponent<EnemyCount>() : nullptr;
}

void EnemyCount::onSceneStarted() {
    states_ = GameStates::onCanvas(engine());
    const std::string& name = scenes().activeName();
    // Just the renderer is switched on here; whether the object itself is active is left alone.
    if ((name == "6" || name == "10") && Boxc)
        if (auto* r = Boxc->getComponent<engine::MeshRenderer>()) r->setEnabled(true);
}

engine::Entity* EnemyCount::objectiveOfScene() const {
    const std::string& name = scenes().activeName();
    if (name == "3") return PlayerKey;
    if (name == "4") return Prison;
    if (name == "5") return Checkpost;
    if (name == "6") return treasure;
    if (name == "7") return Monster;
    if (name == "8") return KingCrown;
    if (name == "9") return Compass;
    if (name == "10") return Boxc;
    return nullptr;
}

void EnemyCount::update() {
    if (KilledEnemies >= TotalEnemies) {
        log().info("Task Completed");
        const std::string& name = scenes().activeName();
        // Must list the same names as objectiveOfScene. The name decides, not the pointer, so
        // scene "5" with no Checkpost set does not count as a level won by kills alone.
        const bool hasObjective = name == "3" || name == "4" || name == "5" || name == "6" ||
                                  name == "7" || name == "8" || name == "9" || name == "10";
        if (hasObjective) {
            if (engine::Entity* objective = objectiveOfScene()) objective->setActive(true);
        } else if (states_) {
            states_->LevelComplete();
        }
    }
    if (TotalEnemiesText) TotalEnemiesText->text = std::to_string(TotalEnemies);
    if (KilledEnemiesText) KilledEnemiesText->text = std::to_string(KilledEnemies);
}

void EnemyCount::onTriggerEnter(engine::Entity& other) {
    if (other.compareTag("Key")) log().info("void OnTriggerEnter");
}

}  // namespace game
