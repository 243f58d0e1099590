/*
 * Carries an explosion from the last hit point to the clean-up. ApplyDamage calls detonate, which
 * starts the effect and sound, calls the game's hooks and then lets blast hurt and push what lies
 * within the radius. A routine waits out the sound before the last hook and the removal. Since
 * blast can damage other explosives, a whole chain may go off inside one call.
 */
#include "kit/ExplosiveObject.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/HitZone.h"
#include "kit/PositionalSound.h"
#include "kit/ShotDamage.h"
#include "kit/ShotEffects.h"

namespace kit {

namespace {
constexpr float kSoundPoll = 0.2f;
}

void ExplosiveObject::ApplyDamage(float damage) {
    if (detonated_ || damage <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) detonate();
}

void ExplosiveObject::detonate() {
    // Set before the blast, because a neighbour set off by it may strike back at this explosive,
    // and the flag ends that recursion.
    detonated_ = true;
    const glm::vec3 centre = transform().position();
    log().info("explosion: " + entity().name());
    if (FPSPlayer* p = FPSPlayer::find(engine()))
        if (ShotEffects* fx = p->shotEffects()) fx->ExplosionEffect(centre);
    playClipAtPoint(audio(), explosionSound, centre, explosionVolume, 1.0f, 1.0f, 5.0f, 600.0f);
    if (openDoorOnExplosion && doorTween) doorTween->setEnabled(true);
    if (isHelicopter && onHelicopterDestroyed) onHelicopterDestroyed(*this);
    if (onDetonated) onDetonated(*this);
    blast(centre);
    // An explosive the kit clears away stops being hit and shown at once; one whose
    // owner handles the aftermath (a gunship's wreck) keeps its looks for the owner.
    if (destroyAfterExplosion) {
        for (auto* c : entity().getComponentsInChildren<engine::Collider>()) c->setEnabled(false);
        for (auto* r : entity().getComponentsInChildren<engine::MeshRenderer>()) r->visible = false;
    }
    // Without a clip the length is 0, so the routine goes to its last steps without waiting.
    startRoutine(afterExplosion(explosionSound ? explosionSound->length() : 0.0f));
}

void ExplosiveObject::blast(const glm::vec3& centre) {
    auto touched = engine::Physics::of(engine()).overlapSphere(centre, radius);
    std::vector<engine::Component*> hurt;  // each character, player or prop once
    // True only the first time a component is met; null, this explosive and repeats give false. A
    // character with several hit zones is therefore hurt once.
    auto once = [&](engine::Component* c) {
        if (!c || c == this || std::find(hurt.begin(), hurt.end(), c) != hurt.end()) return false;
        hurt.push_back(c);
        return true;
    };
    for (engine::Collider* col : touched) {
        engine::Entity& e = col->entity();
        const glm::vec3 at = e.transform().position();
        // Measured to the entity's origin, not to its nearest surface: with radius 7, an origin
        // 3.5 away gives 0.5, or 100 of 200 damage. A large collider can touch the sphere while
        // its origin lies outside, and max then holds the value at 0.
        const float falloff = std::max(0.0f, 1.0f - glm::distance(at, centre) / radius);
        const float amount = blastDamage * falloff;
        // Something exactly at the centre has no direction, so it is thrown straight up.
        const glm::vec3 away =
            glm::length(at - centre) > 1e-4f ? glm::normalize(at - centre) : glm::vec3(0, 1, 0);
        if (auto* rb = col->attachedRigidbody())
            if (once(rb))
                rb->addExplosionForce(blastForce, centre, radius, 1.0f, engine::ForceMode::Impulse);
        // Leaves before once records the character, so another of its parts that lies closer can
        // still bring the damage.
        if (amount <= 0.0f) continue;
        if (auto* zone = e.getComponent<HitZone>()) {
            // Goes straight to the character and not through the zone, so the zone's damage
            // multiplier does not apply to blasts.
            if (once(zone->characterDamage))
                zone->characterDamage->ApplyDamage(amount, away, centre, &transform(), false, true,
                                                   col->attachedRigidbody(), blastForce);
        } else if (auto* character = e.getComponentInParent<CharacterDamage>()) {
            if (once(character))
                character->ApplyDamage(amount, away, centre, &transform(), false, true, nullptr,
                                       0.0f);
        } else if (auto* player = e.getComponentInParent<FPSPlayer>()) {
            if (once(player)) player->ApplyDamage(amount, &transform(), false);
        } else if (auto* other = e.getComponent<ExplosiveObject>()) {
            if (once(other)) other->ApplyDamage(amount);
        } else if (once(col)) {
            damageProp(e, amount);
        }
    }
}

engine::Routine ExplosiveObject::afterExplosion(float soundLength) {
    // The sound plays on real time; poll until it is over.
    for (float heard = 0.0f; heard < soundLength; heard += kSoundPoll)
        co_await engine::waitRealtime(kSoundPoll);
    if ((openDoorOnExplosion || destroyCheckPost) && onPostExplosion) onPostExplosion(*this);
    // Comes last because the hook above still receives this object.
    if (destroyAfterExplosion) engine().destroy(entity());
}

}  // namespace kit
