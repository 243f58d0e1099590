// Feeds arbitrary bytes to the scripted-input parser, as --input would.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script = engine::InputScript::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    // Every event of a script that parses must be able to fire.
    if (script)
        for (const auto& e : script->events())
            if (!std::isfinite(e.time) || e.time < 0) __builtin_trap();
    return 0;
}
