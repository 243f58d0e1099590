/*
 * Chooses which hit of a ray counts and passes damage to the components on the entity it met.
 * Shooters run their ray hits through nearestHitOutside first, so that their own colliders don't
 * stop the shot. An enemy's hit then goes to applyEnemyShot, which sorts by layer; damageProp is
 * the shared last stop for things that are not characters.
 */
#include "kit/ShotDamage.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "kit/BreakableObject.h"
#include "kit/CharacterDamage.h"
#include "kit/ExplosiveObject.h"
#include "kit/FPSPlayer.h"
#include "kit/FallingObject.h"
#include "kit/HitZone.h"
#include "kit/KitLayers.h"
#include "kit/LeanColliderDamage.h"
#include "kit/MineExplosion.h"
#include "kit/ShotEffects.h"

namespace kit {

// The hits may come in any order. The result points into `hits`, so it is good only until that
// vector is refilled.
const engine::RaycastHit* nearestHitOutside(const std::vector<engine::RaycastHit>& hits,
                                            const engine::Transform& self) {
    const engine::RaycastHit* nearest = nullptr;
    for (const auto& h : hits) {
        const engine::Transform* t = h.transform();
        if (!t || t == &self || t->isChildOf(self)) continue;
        if (!nearest || h.distance < nearest->distance) nearest = &h;
    }
    return nearest;
}

bool damageProp(engine::Entity& e, float amount) {
    bool took = false;
    // Falling is checked apart from the chain below: an entity that both falls and breaks takes
    // the amount twice, once in each component. In the chain itself the first match wins.
    if (auto* f = e.getComponent<FallingObject>()) {
        f->ApplyDamage(amount);
        took = true;
    }
    if (auto* b = e.getComponent<BreakableObject>())
        b->ApplyDamage(amount);
    else if (auto* x = e.getComponent<ExplosiveObject>())
        x->ApplyDamage(amount);
    else if (auto* m = e.getComponent<MineExplosion>())
        m->ApplyDamage(amount);
    else
        return took;
    return true;
}

void applyEnemyShot(const engine::RaycastHit& hit, glm::vec3 direction, float amount,
                    engine::Transform& shooter, ShotEffects* effects) {
    engine::Entity& e = *hit.entity();
    const int layer = e.layer();
    if (effects && layer != layers::kPlayer && layer != layers::kLean)
        effects->ImpactEffects(hit.collider, hit.point, true, false, hit.normal);
    // The player's lean collider may carry a different component from the body, so both are looked
    // up for either layer.
    switch (layer) {
        case layers::kWorld:
            damageProp(e, amount);
            break;
        case layers::kPlayer:
        case layers::kLean:
            if (auto* p = e.getComponent<FPSPlayer>()) p->ApplyDamage(amount, &shooter, false);
            if (auto* lean = e.getComponent<LeanColliderDamage>()) lean->ApplyDamage(amount);
            break;
        case layers::kHitZone:
            if (auto* c = e.getComponent<CharacterDamage>())
                c->ApplyDamage(amount, glm::vec3(0.0f), shooter.position(), &shooter, false, false,
                               nullptr, 0.0f);
            if (auto* z = e.getComponent<HitZone>())
                z->ApplyDamage(amount, glm::vec3(0.0f), shooter.position(), &shooter, false, false);
            break;
        default:
            break;
    }
    (void)direction;
}

}  // namespace kit
