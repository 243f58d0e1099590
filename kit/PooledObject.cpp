/*
 * Takes a destroyed copy off its pool's books, if the pool still lives.
 */
#include "kit/PooledObject.h"

#include "kit/ObjectPool.h"

namespace kit {

void PooledObject::onDestroyed() {
    if (pool) pool->forget(entity());
}

}  // namespace kit
