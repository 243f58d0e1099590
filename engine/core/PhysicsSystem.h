#pragma once

namespace engine {

class Entity;

// What the frame loop needs of a physics world. The real one lives with the
// physics code; without one the fixed step only runs fixed updates.
class PhysicsSystem {
  public:
    virtual ~PhysicsSystem() = default;
    // One fixed step of `dt` seconds.
    virtual void step(float dt) = 0;
    // Deliver the trigger and collision callbacks gathered in the last step.
    virtual void dispatchContacts() = 0;
    // The entity is about to be freed: forget its bodies.
    virtual void entityDestroyed(Entity& entity) = 0;
    // The entity moved to another layer: queries that filter by layer may now meet it or not.
    virtual void layerChanged(Entity&) {}
};

// Draws a frame: 3D, then widgets, then immediate-mode labels. Absent headless.
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void render() = 0;
    // A frame with nothing new to show: time for work drawing would otherwise pay later.
    virtual void idle() {}
};

}  // namespace engine
