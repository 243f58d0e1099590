/*
 * Joins version and commit into one line, leaving out an empty commit.
 */
#include "app/Version.h"

#include <string>

namespace app {

std::string versionLine() {
    std::string line = std::string("ridgeline ") + kVersion;
    if (*kCommit != '\0') line += std::string(" (commit ") + kCommit + ")";
    return line;
}

}  // namespace app
