#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdClients.h"
#include "game/ads/AdSettings.h"

namespace engine {
class Button;
class Entity;
class Text;
}  // namespace engine

namespace game {

class AdChoices;

// Fills the levels list's native ad panel: loads an ad whenever the panel is
// switched on and reports each step on its status line and in the log.
class NativeAdTest : public engine::Component {
  public:
    std::unique_ptr<audience::NativeAd> nativeAd;
    std::string nativeId = ads::kAudienceNativePlacement;
    engine::Text* advertiserName = nullptr;
    engine::Text* socialContext = nullptr;
    engine::Text* body = nullptr;
    engine::Text* sponsored = nullptr;
    engine::Text* status = nullptr;
    engine::Entity* mediaView = nullptr;
    engine::Entity* iconImage = nullptr;
    engine::Button* callToActionButton = nullptr;
    AdChoices* adChoices = nullptr;

    void LoadAd();
    // Lets the ad go; the levels list calls it before it leaves for a level.
    void CleanUp();
    void NextScene();

    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;

  private:
    void setStatus(const std::string& line);
    void loaded();
    AdClients* clients();

    std::shared_ptr<AdClients> clients_;
};

}  // namespace game
