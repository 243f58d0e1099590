// Feeds arbitrary argument lists to the command-line parser: the input is split at NUL bytes
// into arguments. It must accept, print help, or refuse; never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"ridgeline"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    app::AppOptions options;
    const auto result = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    // An accepted count of frames must be one a run can reach, never wrapped below zero.
    if (result.status == app::ParseResult::Status::Run && options.frames && *options.frames <= 0)
        __builtin_trap();
    return 0;
}
