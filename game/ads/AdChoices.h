#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

namespace audience {
class NativeAd;
}

// The small "AdChoices" mark a native ad must carry, tied to the ad on show.
class AdChoices : public engine::Component {
  public:
    engine::Text* label = nullptr;

    void setAd(const audience::NativeAd& ad);
    const std::string& placementId() const { return placementId_; }

  private:
    std::string placementId_;
};

}  // namespace game
