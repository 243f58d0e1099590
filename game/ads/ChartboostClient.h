#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/ads/AdSlot.h"

namespace game {

class AdBackend;

// The Chartboost client: interstitials cached per location. With automatic
// caching on, a location caches again after each showing. Showing a location
// with nothing cached caches one and shows it as soon as it arrives.
class ChartboostClient {
  public:
    explicit ChartboostClient(AdBackend& backend) : backend_(backend) {}
    ~ChartboostClient();
    ChartboostClient(const ChartboostClient&) = delete;
    ChartboostClient& operator=(const ChartboostClient&) = delete;

    void setAutoCacheAds(bool autoCache) { autoCache_ = autoCache; }
    bool autoCacheAds() const { return autoCache_; }
    void cacheInterstitial(const std::string& location);
    bool hasInterstitial(const std::string& location) const;
    void showInterstitial(const std::string& location);

    std::shared_ptr<AdSlot> location(const std::string& location) const;
    int cacheCalls() const { return cacheCalls_; }
    int showCalls() const { return showCalls_; }

  private:
    struct Location {
        std::shared_ptr<AdSlot> slot;
        bool showWhenCached = false;
    };
    Location& at(const std::string& location);

    AdBackend& backend_;
    std::map<std::string, Location> locations_;
    bool autoCache_ = false;
    int cacheCalls_ = 0;
    int showCalls_ = 0;
};

}  // namespace game
