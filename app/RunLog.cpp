/*
 * Keeps a bounded set of log files by shifting numbered names before a run opens its own. Failures
 * are reported through return values, and the run goes on.
 */
#include "app/RunLog.h"

#include <system_error>

#include "engine/core/Log.h"

namespace app {

namespace {
std::filesystem::path numbered(const std::filesystem::path& dir, int n) {
    return dir / (n == 0 ? std::string("ridgeline.log") : "ridgeline.log." + std::to_string(n));
}
}  // namespace

std::filesystem::path RunLog::rotate(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return {};
    std::filesystem::remove(numbered(dir, kKeptRuns - 1), ec);
    // Goes from the highest number down so that each target name is already free: with five kept,
    // .3 becomes .4 before .2 becomes .3.
    for (int n = kKeptRuns - 2; n >= 0; --n)
        if (std::filesystem::exists(numbered(dir, n), ec))
            std::filesystem::rename(numbered(dir, n), numbered(dir, n + 1), ec);
    return numbered(dir, 0);
}

bool RunLog::start(engine::Log& log, const std::filesystem::path& dir,
                   const std::string& firstLine) {
    // An empty directory skips the rotation and ends in the same warning below.
    const std::filesystem::path file = dir.empty() ? dir : rotate(dir);
    if (file.empty() || !log.openRunFile(file.string(), firstLine)) {
        log.warning("log: cannot keep this run's log in " + dir.string());
        return false;
    }
    log.info("log: this run's log is " + file.string());
    return true;
}

}  // namespace app
