#include "game/mission/MissionKeys.h"

#include "engine/core/Engine.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"

namespace game {

namespace {
bool shown(const engine::Entity* e) {
    return e && e->activeInHierarchy();
}
}  // namespace

// Play is on and no panel of the mission covers it.
bool MissionKeys::running() const {
    return !gp->isEnd && !shown(gp->objectivePanel) && !shown(gp->pausePanel) &&
           !shown(gp->selectGunPanel);
}

void MissionKeys::update() {
    if (!gp || time().suspended || shown(settingsPanel)) return;
    static const kit::KeyBindings kDefaults;
    const kit::KeyBindings& k = keys ? *keys : kDefaults;
    const engine::Input& in = input();
    const bool back = in.getKeyDown(k.pause) || in.backKeyDown();
    // While the bullet camera flies (enemy fire is off), the back key skips the shot instead.
    const bool bulletCamera = !missionState(*this).ApplyDamage;
    if (back && !bulletCamera) {
        if (shown(gp->pausePanel)) {
            gp->OnClickResume();
            return;
        }
        if (shown(gp->selectGunPanel)) {
            gp->OnClickGunSelectionBack();
            return;
        }
        if (running()) {
            gp->OnClickPause();
            return;
        }
    }
    if (in.getKeyDown(k.gunChooser)) {
        if (shown(gp->selectGunPanel))
            gp->OnClickGunSelectionBack();
        else if (running() && shown(gp->changeGunButton))
            gp->OnClickGunButton();
        return;
    }
    if (in.getKeyDown(k.knife) && running()) gp->OnClickKnifeButton();
}

}  // namespace game
