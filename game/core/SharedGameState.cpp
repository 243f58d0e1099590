#include "game/core/SharedGameState.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace game {

namespace {

// Owns the shared state on an entity that survives scene loads, and hands it out through
// the engine's services while it lives.
class SharedGameStateKeeper : public engine::Component {
  public:
    SharedGameState state;
    void onDestroyed() override { engine().services().withdraw(state); }
};

}  // namespace

SharedGameState& sharedState(engine::Engine& engine) {
    if (SharedGameState* state = engine.services().find<SharedGameState>()) return *state;
    engine::Entity& holder = engine.persistentScene().createEntity("SharedGameState");
    auto& keeper = holder.addComponent<SharedGameStateKeeper>();
    engine.services().provide(keeper.state);
    return keeper.state;
}

SharedGameState& sharedState(const engine::Component& component) {
    return sharedState(component.engine());
}

GameConstantsLocal& missionState(engine::Engine& engine) {
    return sharedState(engine).mission;
}

GameConstantsLocal& missionState(const engine::Component& component) {
    return sharedState(component.engine()).mission;
}

}  // namespace game
