#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture made in code. `version` goes up when the pixels change so
// the renderer knows to upload it again.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
