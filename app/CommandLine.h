#pragma once

#include <string>

#include "app/AppOptions.h"

namespace app {

struct ParseResult {
    enum class Status { Run, ExitOk, Error };
    Status status = Status::Run;
    std::string message;  // help text or a one-line error
};

ParseResult parseCommandLine(int argc, const char* const* argv, AppOptions& options);

}  // namespace app
