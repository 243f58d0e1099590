#pragma once

#include <string_view>

namespace game {

// The store pages the menus open. Settings, kept in one place.
struct StorePages {
    // This game's own page (rating button).
    static constexpr std::string_view kThisGame =
        "https://store.ridgeline-strike.example/app/ridgeline-strike";
    // The maker's page listing its games (more-games button).
    static constexpr std::string_view kMaker =
        "https://store.ridgeline-strike.example/developer/ridgeline-studio";
    // Another of the maker's games (the simpler menu's rating button).
    static constexpr std::string_view kOtherGame =
        "https://store.ridgeline-strike.example/app/ridgeline-outpost";
};

}  // namespace game
