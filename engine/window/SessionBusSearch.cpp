#include "engine/window/SessionBusSearch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine::sessionBusSearch {

namespace {

// The bus library runs the launcher from the directory it was built for first, then as PATH
// finds it.
bool runnable(const std::string& program) {
    if (access(("/usr/bin/" + program).c_str(), X_OK) == 0) return true;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string file = (dir.empty() ? "." : dir) + "/" + program;
        if (access(file.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool perUserBusExists() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir || !*dir) return false;
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(dir) / "bus", ignored);
}

}  // namespace

Environment Environment::ofThisProcess() {
    Environment env;
    env.addressGiven = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
    // The later checks only matter when no address is given; they cost a few file lookups.
    if (!env.addressGiven) {
        env.runtimeBusExists = perUserBusExists();
        env.launcherFound = runnable("dbus-launch");
    }
    return env;
}

std::optional<std::string> addressToSkipSearch(const Environment& env) {
    if (env.addressGiven || env.runtimeBusExists || env.launcherFound) return std::nullopt;
    // The bus library's own word for "there is no bus": it fails at once, without a search.
    return std::string("disabled:");
}

void skipWhereFutile() {
    if (const auto address = addressToSkipSearch(Environment::ofThisProcess()))
        setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 0);
}

}  // namespace engine::sessionBusSearch
