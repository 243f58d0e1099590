/*
 * Fills in the same targeting on each call, so two requests for one device compare equal; only the
 * second test device varies.
 */
#include "game/ads/AdRequest.h"

#include "game/ads/AdSettings.h"

namespace game {

AdRequest AdRequest::standard(const std::string& deviceId) {
    AdRequest r;
    r.testDevices.push_back(ads::kSimulatorDevice);
    r.testDevices.push_back(deviceId);
    r.keywords.push_back("game");
    r.gender = Gender::Male;
    r.birthday = Date{1985, 1, 1};
    r.tagForChildDirectedTreatment = false;
    r.extras["color_bg"] = "5K68SV";
    return r;
}

}  // namespace game
