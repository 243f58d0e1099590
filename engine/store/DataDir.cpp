#include "engine/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::string_view envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// A service or a sandbox may start the game without HOME; the account still has a home.
std::string_view homeOfAccount() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string_view(entry->pw_dir)
                                                        : std::string_view();
}

}  // namespace

std::filesystem::path dataDirFrom(std::string_view xdgDataHome, std::string_view home) {
    // The XDG rules say a relative value is invalid and must be ignored, not resolved
    // against whatever the working directory happens to be.
    if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "ridgeline";
    }
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "ridgeline";
    return {};
}

std::filesystem::path defaultDataDir() {
    std::string_view home = envOrEmpty("HOME");
    if (home.empty()) home = homeOfAccount();
    std::filesystem::path dir = dataDirFrom(envOrEmpty("XDG_DATA_HOME"), home);
    // Last resort: beside the working directory, so the game still saves somewhere visible.
    return dir.empty() ? std::filesystem::path("ridgeline-data") : dir;
}

std::filesystem::path progressFileIn(const std::filesystem::path& dataDir) {
    return dataDir / "progress.db";
}

}  // namespace engine
