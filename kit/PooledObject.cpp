#include "kit/PooledObject.h"

#include "kit/ObjectPool.h"

namespace kit {

void PooledObject::onDestroyed() {
    if (pool && !pool->isDestroyed()) pool->forget(entity());
}

}  // namespace kit
