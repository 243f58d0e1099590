// The level-file fuzzer links the loader alone, without the scene builders that the objective
// registry points at. Here every name is a kind with no builder, so the fuzzer explores the
// rest of the file's parse; refusing an unknown kind is covered by the registry's own tests.
#include "game/mission/ObjectiveRegistry.h"

namespace game {

std::span<const ObjectiveKind> objectiveKinds() {
    return {};
}

const ObjectiveKind* findObjectiveKind(std::string_view) {
    static constexpr ObjectiveKind kAny{"any"};
    return &kAny;
}

}  // namespace game
