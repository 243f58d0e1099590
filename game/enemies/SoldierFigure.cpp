/*
 * Drives the drawn soldier from the brain's state and builds that link for a new soldier.
 * dressSoldier() hides the kit's boxes, hangs the figure on the chest and adds the driver
 * component; update() then picks a pose each frame.
 */
#include "game/enemies/SoldierFigure.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Soldier.h"
#include "game/art/SoldierPose.h"
#include "kit/AI.h"
#include "kit/CharacterDamage.h"

namespace game {

void SoldierFigure::update() {
    if (!pose || !brain || !damage) return;
    using Pose = art::SoldierPose::Pose;
    Pose want = Pose::Idle;
    // A dead soldier skips the switch and keeps Idle, whatever state his brain is still in.
    if (!damage->dead()) {
        switch (brain->state()) {
            case kit::AI::State::Attack:
                want = Pose::Aim;
                break;
            case kit::AI::State::Hunt:
                want = Pose::Walk;
                break;
            case kit::AI::State::Patrol:
                want = brain->patrolPoints.empty() ? Pose::Idle : Pose::Walk;
                break;
            case kit::AI::State::Stopped:
                want = Pose::Idle;
                break;
        }
    }
    // setPose() is called only on a change, not on every frame the same pose is wanted.
    if (pose->pose != want) pose->setPose(want);
}

void dressSoldier(engine::Entity& root, kit::AI& brain, kit::CharacterDamage& damage,
                  const char* look, const char* gun) {
    engine::Entity* chest = root.findChild("Chest");
    if (!chest) return;
    // This must run before the figure is spawned under the chest, or the figure's own renderers
    // would be hidden too.
    for (auto* r : chest->getComponentsInChildren<engine::MeshRenderer>(true)) r->visible = false;
    // The figure's feet stand at the soldier's origin, below the chest.
    engine::Entity& figure = art::spawnSoldier(root.scene(), "Figure", look, gun, chest);
    // With the chest 1.2 above the root, the figure gets -1.2 and the two cancel out.
    figure.transform().setLocalPosition(-chest->transform().localPosition());
    auto& driver = root.addComponent<SoldierFigure>();
    driver.brain = &brain;
    driver.damage = &damage;
    driver.pose = figure.getComponent<art::SoldierPose>();
}

}  // namespace game
