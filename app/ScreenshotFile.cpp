/*
 * Builds a time-stamped screenshot path that is free when checked; the file itself is not created
 * here.
 */
#include "app/ScreenshotFile.h"

#include <string>
#include <system_error>

namespace app {

std::filesystem::path screenshotFile(const std::filesystem::path& dir, std::time_t when) {
    std::error_code ec;
    if (dir.empty()) return {};
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return {};
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string base = std::string("ridgeline-") + stamp;
    // The first try has no suffix, the second adds "-2", and so on until a name is unused.
    for (int n = 1;; ++n) {
        const auto file = dir / (base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
        if (!std::filesystem::exists(file, ec)) return file;
    }
}

}  // namespace app
