/*
 * Gives the physics tests an engine of their own, builders for simple colliders and a listener
 * that records contacts. A test spawns entities through World, may attach a ContactLog to them,
 * steps time with run() and then reads positions and counters. Boxes from box() get no rigid body
 * and stay where they are put; those from fallingBox() get one and move under gravity.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// An empty world with a few builders for the shapes the tests need.
struct World {
    engine::Engine engine;

    engine::Physics& physics() { return engine::Physics::of(engine); }

    engine::Entity& spawn(const std::string& name,
                          const std::function<void(engine::Entity&)>& build) {
        return engine.activeScene().spawn(name, build);
    }
    engine::Entity& box(const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0) {
        return spawn(name, [&](engine::Entity& e) {
            e.transform().setPosition(at);
            e.setLayer(layer);
            e.addComponent<engine::BoxCollider>().size = size;
        });
    }
    engine::Entity& ground() { return box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
    engine::Entity& fallingBox(const std::string& name, glm::vec3 at, int layer = 0) {
        return spawn(name, [&](engine::Entity& e) {
            e.transform().setPosition(at);
            e.setLayer(layer);
            e.addComponent<engine::BoxCollider>();
            e.addComponent<engine::RigidBody>();
        });
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so run(0.05f) gives 3 frames even if the
        // division comes out just under 3.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
};

// Counts the contact callbacks an entity hears.
class ContactLog : public engine::Component {
  public:
    int enters = 0, exits = 0, collisions = 0;
    engine::Entity* lastOther = nullptr;
    bool heardInFixedStep = false;
    engine::Collision last;
    void onTriggerEnter(engine::Entity& other) override {
        ++enters;
        lastOther = &other;
    }
    void onTriggerExit(engine::Entity& other) override {
        ++exits;
        lastOther = &other;
    }
    void onCollisionEnter(const engine::Collision& c) override {
        heardInFixedStep = time().inFixedStep;
        ++collisions;
        // The collision arrives by reference, so it is copied to let a test read the normal and
        // velocity after the callback has returned.
        last = c;
        lastOther = c.other;
    }
};

}  // namespace physics_test
