/*
 * Ties the mark to an ad by its placement id, even without a label.
 */
#include "game/ads/AdChoices.h"

#include "engine/ui/Text.h"
#include "game/ads/AudienceNetworkClient.h"

namespace game {

void AdChoices::setAd(const audience::NativeAd& ad) {
    placementId_ = ad.placementId();
    if (label) label->text = "AdChoices";
}

}  // namespace game
