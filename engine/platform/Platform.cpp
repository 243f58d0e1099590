#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

namespace engine {

namespace {
bool spawnOpener(const std::string& url) {
    // The child is left to run; SIGCHLD is ignored so it never lingers as a zombie.
    std::signal(SIGCHLD, SIG_IGN);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}
}  // namespace

bool Platform::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    if (urlMode_ == UrlMode::Record) return true;
    return spawnOpener(url);
}

void Platform::quit() { quitRequested_ = true; }

}  // namespace engine
