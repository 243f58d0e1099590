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

// Ads keep loading and playing while the game is paused, so they run on unscaled time. A
// full-screen ad takes the screen as it does on a phone: the game stands still under it.
void AdNetworks::update() {
    AdBackend& backend = clients_->backend();
    backend.tick(time().unscaledDeltaTime);
    engine().setSuspended(backend.screenTaken());
}

void AdNetworks::onDestroyed() {
    engine().setSuspended(false);
    clients_->backend().attach(nullptr);
    clients_->backend().traceTo(nullptr);
}

}  // namespace game
