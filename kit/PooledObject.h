#pragma once

#include "engine/core/Component.h"

namespace kit {

class ObjectPool;

// Marks a copy owned by an object pool, so the pool hears when the copy goes
// (a mark destroyed with the wall it sat on).
class PooledObject : public engine::Component {
  public:
    ObjectPool* pool = nullptr;
    int registration = -1;
    void onDestroyed() override;
};

}  // namespace kit
