/*
 * Shows an enemy's remaining hit points as a bar that turns to the camera. At scene start it finds
 * the explosive or the character damage at or above its entity and takes the hit points held then
 * as the maximum. Each update compares the live value with that maximum, shows or hides the bar,
 * and only then turns a visible one.
 */
#include "game/enemies/EnemyHealth.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "kit/CharacterDamage.h"
#include "kit/ExplosiveObject.h"

namespace game {

void EnemyHealth::onSceneStarted() {
    camera_ = engine::Camera::main(engine());
    if (isHelicopter) {
        nPCAttackHeli = entity().getComponentInParent<kit::ExplosiveObject>();
        if (nPCAttackHeli) enemyMaxHitPoints = nPCAttackHeli->hitPoints;
    } else {
        CD = entity().getComponentInParent<kit::CharacterDamage>();
        if (CD) enemyMaxHitPoints = CD->hitPoints;
    }
}

void EnemyHealth::update() {
    showHitPoints();
    // A hidden bar shows nothing, so only a shown one is turned to the camera: the bars of the
    // soldiers nobody has hit yet cost next to nothing.
    if (enemyHealthObject && !enemyHealthObject->activeSelf()) return;
    // The saved camera is looked up again once it is switched off, so the bars follow a change of
    // main camera.
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = engine::Camera::main(engine());
    if (engine::Camera* cam = camera_) {
        const glm::vec3 eye = cam->transform().position();
        // A camera at the bar's own position gives no direction to face.
        if (glm::distance(eye, transform().position()) > 1e-4f) transform().lookAt(eye);
    }
}

void EnemyHealth::showHitPoints() {
    const float h = isHelicopter ? (nPCAttackHeli ? nPCAttackHeli->hitPoints : 0.0f)
                                 : (CD ? CD->hitPoints : 0.0f);
    if (h > 0.0f && h < enemyMaxHitPoints) {
        if (enemyHealthBar) {
            auto& fill = enemyHealthBar->fillAmount;
            // Closes a quarter of the gap per call: from 1.0 towards 0.6 the fill goes to 0.9,
            // then 0.825.
            fill += (h / enemyMaxHitPoints - fill) * 0.25f;
            if (barMesh) barMesh->transform().setLocalScale({fill.get(), 1.0f, 1.0f});
        }
        if (enemyHealthObject && !enemyHealthObject->activeSelf())
            enemyHealthObject->setActive(true);
    } else if (enemyHealthObject && enemyHealthObject->activeSelf()) {
        enemyHealthObject->setActive(false);
    }
}

}  // namespace game
