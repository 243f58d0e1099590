/*
 * Switches from the first camera rig to the second after a delay of 1.5 from scene start; the
 * third waits for a call to EnableThirsCam().
 */
#include "game/touch/CameraSwitching.h"

#include "engine/core/Entity.h"

namespace game {

void CameraSwitching::onSceneStarted() {
    invoke([this] { EnableSecondCam(); }, 1.5);
}

void CameraSwitching::setRig(size_t i, bool on) {
    if (!Cameras) return;
    if (engine::Entity* rig = Cameras->child(i)) rig->setActive(on);
}

void CameraSwitching::EnableSecondCam() {
    setRig(0, false);
    setRig(1, true);
}

void CameraSwitching::EnableThirsCam() {
    setRig(0, false);
    setRig(1, false);
    setRig(2, true);
}

}  // namespace game
