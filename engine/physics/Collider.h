#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RigidBody;

// A shape in the physics world at its entity's pose. Without a rigid body on
// the same entity it is static (it still follows its entity when moved); with
// one it is kinematic or dynamic. A trigger reports overlaps and pushes nothing.
class Collider : public Component {
  public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape from the entity, in its local space
    float friction = 0.6f;
    float bounciness = 0.0f;

    virtual Shape shape() const = 0;
    // Moved only by code (never by contacts), like a character's capsule.
    virtual bool movesKinematically() const { return false; }

    RigidBody* attachedRigidbody() const;
    // The shape or the trigger flag changed at run time: rebuild it in the world.
    void refresh();

    void onEnabled() override;
    void onDisabled() override;

  private:
    friend class Physics;
    void* body_ = nullptr;  // the world's record of this collider while it is in the world
};

}  // namespace engine
