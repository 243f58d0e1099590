#pragma once

#include <filesystem>
#include <string>

#include "app/AppOptions.h"

namespace bench {

// A data folder of one run's own under the temporary folder: emptied before and removed after,
// so that no run starts from what another stored.
class FreshDataDir {
  public:
    explicit FreshDataDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path);
    }
    ~FreshDataDir() { std::filesystem::remove_all(path); }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;

    const std::filesystem::path path;
};

// The mission exactly as `ridgeline --headless --mode M --level N --autoplay --ads sandbox`
// builds it: the app's own set-up (store, sounds, scenes, ads, bot).
inline app::AppOptions headlessMission(const char* mode, int level,
                                       const std::filesystem::path& dataDir) {
    app::AppOptions o;
    o.headless = true;
    o.mode = mode;
    o.level = level;
    o.autoplay = true;
    o.ads = "sandbox";
    o.dataDir = dataDir.string();
    return o;
}

}  // namespace bench
