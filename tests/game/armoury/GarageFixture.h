#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "game/armoury/Garage.h"
#include "game/core/SceneNames.h"
#include "game/frontend/ScreenFixture.h"

namespace game::testing {

// The armoury opened for a chosen level, with the balances the test sets. Gun 5 (Longshot,
// owned from the start) is what the first levels recommend; gun 2 (Marauder) costs 2500
// cash and 2 diamonds; the diamond costs 500.
class GarageFixture : public ScreenFixture {
  protected:
    static constexpr int kLongshot = 5;
    static constexpr int kMarauder = 2;
    static constexpr int kWarden = 0;

    // Opens the armoury as a returning player (the first-visit diamond already given).
    void openArmoury(int levelNo, int cash = 0, int diamonds = 0) {
        store("SetRewardOnce", 1);
        store("CurrentCash", cash);
        store("Diamond", diamonds);
        openFresh(levelNo);
    }
    void openFresh(int levelNo) {
        state.LevelNo = levelNo;
        open(scenes::kArmoury);
    }
    Garage& garage() { return *engine.findObjectOfType<Garage>(); }
    void showGun(int index) { click("OnClickGunButton" + std::to_string(index)); }
    // The dialog's visible buttons, in a fixed order.
    std::string dialogButtons() {
        std::string out;
        for (const char* b : {"buyYesButton", "buyYesButtonDiamond", "buyYesButtonGunTexture",
                              "buyNoButton", "isOkButton"})
            if (shown(b)) out += std::string(out.empty() ? "" : " ") + b;
        return out;
    }
    std::string status() { return text("rewardedVideoText"); }
};

}  // namespace game::testing
