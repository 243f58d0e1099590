#include "game/ads/AdNetworks.h"

#include "engine/core/Engine.h"

namespace game {

std::shared_ptr<AdClients> AdNetworks::clientsOf(const engine::Engine& engine) {
    for (AdNetworks* n : engine.findObjectsOfType<AdNetworks>())
        if (n->clients_) return n->clients_;
    return nullptr;
}

void AdNetworks::onCreated() {
    engine().dontDestroyOnLoad(entity());
    clients_->backend().attach(&entity());
    clients_->backend().traceTo(&log());
}

// Ads keep loading and playing while the game is paused, so they run on unscaled time.
void AdNetworks::update() {
    clients_->backend().tick(time().unscaledDeltaTime);
}

void AdNetworks::onDestroyed() {
    clients_->backend().attach(nullptr);
    clients_->backend().traceTo(nullptr);
}

}  // namespace game
