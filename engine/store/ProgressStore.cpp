#include "engine/store/ProgressStore.h"

namespace engine {

// Defined here so the vtable lives in one object file rather than in every user's.
ProgressStore::~ProgressStore() = default;

}  // namespace engine
