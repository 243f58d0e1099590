#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kit {

class ObjectPool;

// Marks a copy owned by an object pool. Either may go first (a mark destroyed with the wall
// it sat on, a pool unloaded before its copies), so each holds the other by handle.
class PooledObject : public engine::Component {
  public:
    engine::Handle<ObjectPool> pool;
    int registration = -1;
};

}  // namespace kit
