#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"
#include "kit/KitPrefabs.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace kit_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A flat ground, the kit's player at the origin looking down -Z with one rifle,
// and whatever else a test adds in `extra` while the scene is built.
struct KitScene {
    engine::Engine engine;
    kit::PlayerParts player;

    explicit KitScene(const std::function<void(engine::Scene&)>& extra = {},
                      std::vector<kit::GunStats> guns = {{"Rifle"}}) {
        engine.scenes().add("KitTest", 0, [&](engine::Scene& s) {
            engine::Entity& ground = s.createEntity("Ground");
            ground.transform().setPosition({0, -0.5f, 0});
            ground.setTag("Dirt");
            ground.addComponent<engine::BoxCollider>().size = {200, 1, 200};
            player = kit::buildPlayer(s, {0, 0, 0}, guns);
            if (extra) extra(s);
        });
        engine.loadSceneNow("KitTest");
        run(0.1f);
    }
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    kit::WeaponBehavior& gun() { return *player.weapons->CurrentWeaponBehaviorComponent; }
    // Turns the view at a point and fires the weapon in hand once, as a press would.
    bool shootAt(glm::vec3 point) {
        player.cameraControl->lookAlong(point - player.camera->transform().position());
        engine.frame(kFrame);  // the view settles in the late update
        return gun().Fire();
    }
};

}  // namespace kit_test
