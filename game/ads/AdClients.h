#pragma once

#include <memory>

#include "game/ads/AdBackend.h"
#include "game/ads/AdmobClient.h"
#include "game/ads/AudienceNetworkClient.h"
#include "game/ads/ChartboostClient.h"
#include "game/ads/VistaAdsClient.h"

namespace game {

// The four ad network clients of a run over one backend. Ad components
// share it, so it lives as long as the last of them, whatever order the
// world tears down in.
class AdClients {
  public:
    explicit AdClients(std::unique_ptr<AdBackend> backend)
        : backend_(std::move(backend)),
          admob_(*backend_),
          vista_(*backend_),
          chartboost_(*backend_),
          audience_(*backend_) {}
    AdClients(const AdClients&) = delete;
    AdClients& operator=(const AdClients&) = delete;

    AdBackend& backend() { return *backend_; }
    AdmobClient& admob() { return admob_; }
    VistaAdsClient& vista() { return vista_; }
    ChartboostClient& chartboost() { return chartboost_; }
    AudienceNetworkClient& audience() { return audience_; }

  private:
    // Declared first so the clients go before it.
    std::unique_ptr<AdBackend> backend_;
    AdmobClient admob_;
    VistaAdsClient vista_;
    ChartboostClient chartboost_;
    AudienceNetworkClient audience_;
};

}  // namespace game
