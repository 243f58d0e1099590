#pragma once

namespace kit {

// The gun of a character, as its brain drives it. The game's soldiers bring
// their own; the kit's SoldierAttack serves where the game has none.
class NPCAttackInterface {
  public:
    virtual ~NPCAttackInterface() = default;
    // Called when the brain starts an attack on its target.
    virtual void Fire() = 0;
    // Stops shooting at once.
    virtual void StopCharacter() = 0;
};

}  // namespace kit
