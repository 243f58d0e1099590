#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace engine {

namespace {
// The address goes to the opener as one argument; no shell ever sees it.
bool spawnOpener(const std::string& url, int& pid) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    pid = child;
    return true;
}
}  // namespace

Platform::~Platform() {
    reapOpeners();
}

void Platform::reapOpeners() {
    // The opener hands the page to the browser and exits; collect it so it
    // does not linger, without ever waiting on it.
    std::erase_if(openers_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool Platform::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    if (urlMode_ == UrlMode::Record) return true;
    reapOpeners();
    int pid = 0;
    if (!spawnOpener(url, pid)) return false;
    openers_.push_back(pid);
    return true;
}

void Platform::quit() {
    quitRequested_ = true;
}

}  // namespace engine
