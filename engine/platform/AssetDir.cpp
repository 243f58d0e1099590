/*
 * Finds the game data directory by testing candidates for the marker file, and keeps the answer
 * for the whole process. The option outranks the environment value, which outranks the places
 * around the executable. The first call to current() runs the search unless use() has already
 * stored a directory, so use() belongs at start-up, before anything reads data.
 */
#include "engine/platform/AssetDir.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {

namespace {

bool holdsData(const std::filesystem::path& dir) {
    std::error_code ec;
    // With the error code, a missing or unreadable directory counts as holding no data instead of
    // throwing.
    return std::filesystem::is_regular_file(dir / AssetDir::kMarkerFile, ec);
}

std::filesystem::path absoluteOrSame(const std::filesystem::path& p) {
    std::error_code ec;
    auto out = std::filesystem::absolute(p, ec);
    // Normalising folds parts such as ".." by text alone, without following links.
    return ec ? p : out.lexically_normal();
}

// Set once at start-up (from the command line) or on first use; read-only afterwards.
std::optional<std::filesystem::path>& chosen() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

}  // namespace

AssetDir::Found AssetDir::locate(std::string_view option, std::string_view environment,
                                 const std::filesystem::path& executable) {
    // An explicit choice is taken as given or refused: falling back to another copy would
    // hide a mistyped path behind data the player did not ask for.
    auto explicitDir = [](std::string_view value, const char* what) -> Found {
        const std::filesystem::path dir = absoluteOrSame(std::string(value));
        if (holdsData(dir)) return {dir, {}};
        return {{}, std::string(what) + " " + dir.string() + " holds no " + kMarkerFile};
    };
    if (!option.empty()) return explicitDir(option, "--assets");
    if (!environment.empty())
        return explicitDir(environment, (std::string(kEnvironmentVariable) + "=").c_str());

    // An executable at /opt/game/bin/run gives /opt/game/bin/assets, then
    // /opt/game/share/ridgeline.
    const std::filesystem::path bin = absoluteOrSame(executable).parent_path();
    const std::filesystem::path candidates[] = {bin / "assets",
                                                (bin / ".." / "share" / "ridgeline")};
    std::string looked;
    for (const auto& c : candidates) {
        const auto dir = c.lexically_normal();
        if (holdsData(dir)) return {dir, {}};
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    return {{},
            "no game data found (looked in " + looked + "); use --assets DIR or " +
                kEnvironmentVariable};
}

std::filesystem::path AssetDir::executablePath() {
    std::error_code ec;
    // On Linux this link names the running binary, whatever the working directory or argv[0].
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

AssetDir::Found AssetDir::locateForThisProcess(std::string_view option) {
    const char* env = std::getenv(kEnvironmentVariable);
    // An unset variable becomes an empty view, which locate skips just like a variable set to
    // nothing.
    return locate(option, env != nullptr ? std::string_view(env) : std::string_view(),
                  executablePath());
}

const std::filesystem::path& AssetDir::current() {
    auto& dir = chosen();
    // A failed search stores an empty path, which also counts as set, so later calls do not search
    // again.
    if (!dir) dir = locateForThisProcess({}).dir;
    return *dir;
}

void AssetDir::use(std::filesystem::path dir) {
    chosen() = std::move(dir);
}

}  // namespace engine
