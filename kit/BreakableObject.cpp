/*
 * Spends hit points and, on the blow that uses them up, plays the break sound before the entity is
 * destroyed.
 */
#include "kit/BreakableObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "kit/PositionalSound.h"

namespace kit {

void BreakableObject::ApplyDamage(float damage) {
    if (broken_ || damage <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    broken_ = true;
    playClipAtPoint(audio(), breakSound, transform().position(), 1.0f);
    engine().destroy(entity());
}

}  // namespace kit
