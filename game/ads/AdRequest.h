#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What an AdMob load asks for: test devices and targeting.
struct AdRequest {
    enum class Gender { Unknown, Male, Female };
    struct Date {
        int year, month, day;
        bool operator==(const Date&) const = default;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> tagForChildDirectedTreatment;
    std::map<std::string, std::string> extras;

    // The game's banner and interstitial request, with `deviceId` as the second test device.
    static AdRequest standard(const std::string& deviceId);
    bool operator==(const AdRequest&) const = default;
};

}  // namespace game
