#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game's read-only data (levels, catalogue, font) lives. Nothing of the build
// machine is compiled in: the directory is found from the executable, so a build tree, an
// installed prefix and an unpacked package all work wherever they are put.
class AssetDir {
  public:
    // Overrides the search when set, like --assets.
    static constexpr const char* kEnvironmentVariable = "RIDGELINE_ASSETS";
    // A file every data directory holds; a directory without it is not ours.
    static constexpr const char* kMarkerFile = "guns.json";

    struct Found {
        std::filesystem::path dir;  // empty when nothing fits
        std::string error;          // why, naming the places looked at
    };

    // The search on given values, so it can be checked without touching the process: the
    // option, then the environment value, then `assets/` beside the executable (a build
    // tree), then `../share/ridgeline/` from it (an installed bin/).
    static Found locate(std::string_view option, std::string_view environment,
                        const std::filesystem::path& executable);
    // The same for this process (its executable and environment).
    static Found locateForThisProcess(std::string_view option);

    // The directory the game reads from. Until `use` is called it is looked up once for this
    // process without an option, so tools and tests find the data the same way.
    static const std::filesystem::path& current();
    static void use(std::filesystem::path dir);

    // The running executable's own path (empty if the system does not say).
    static std::filesystem::path executablePath();
};

}  // namespace engine
