#include "engine/platform/UserDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

std::string_view envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string_view home() {
    std::string_view h = envOrEmpty("HOME");
    if (!h.empty()) return h;
    // A service or a sandbox may start the game without HOME; the account still has a home.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string_view(entry->pw_dir)
                                                        : std::string_view();
}

// The XDG rules say a relative value is invalid and must be ignored.
bool usable(std::string_view dir) {
    return !dir.empty() && std::filesystem::path(dir).is_absolute();
}

}  // namespace

std::filesystem::path stateDirFrom(std::string_view xdgStateHome, std::string_view homeDir) {
    if (usable(xdgStateHome)) return std::filesystem::path(xdgStateHome) / "ridgeline";
    if (!homeDir.empty()) return std::filesystem::path(homeDir) / ".local" / "state" / "ridgeline";
    return {};
}

std::filesystem::path defaultStateDir() {
    return stateDirFrom(envOrEmpty("XDG_STATE_HOME"), home());
}

std::filesystem::path picturesDirFrom(std::string_view xdgPicturesDir, std::string_view homeDir) {
    if (usable(xdgPicturesDir)) return std::filesystem::path(xdgPicturesDir);
    if (!homeDir.empty()) return std::filesystem::path(homeDir) / "Pictures" / "ridgeline";
    return {};
}

std::filesystem::path defaultPicturesDir() {
    return picturesDirFrom(envOrEmpty("XDG_PICTURES_DIR"), home());
}

}  // namespace engine
