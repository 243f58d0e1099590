#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/ads/AdClients.h"

namespace engine {
class Engine;
}

namespace game {

// Puts the run's ad clients into the world: it lives on an entity that
// survives scene loads, drives the backend once a frame, and lets ad
// components find the clients with clientsOf().
class AdNetworks : public engine::Component {
  public:
    explicit AdNetworks(std::unique_ptr<AdBackend> backend)
        : clients_(std::make_shared<AdClients>(std::move(backend))) {}

    // The clients of the world's AdNetworks, or null when the world has none.
    static std::shared_ptr<AdClients> clientsOf(const engine::Engine& engine);

    const std::shared_ptr<AdClients>& clients() const { return clients_; }
    AdBackend& backend() { return clients_->backend(); }

    void onCreated() override;
    void update() override;
    void onDestroyed() override;

  private:
    std::shared_ptr<AdClients> clients_;
};

}  // namespace game
