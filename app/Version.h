#pragma once

#include <string>

namespace app {

// Written by the build: the project's version and, when built from a checkout, its commit
// (with "-modified" when the tree had uncommitted changes); empty otherwise.
extern const char* const kVersion;
extern const char* const kCommit;

// "ridgeline 0.1.0 (commit abc123)" or "ridgeline 0.1.0".
std::string versionLine();

}  // namespace app
