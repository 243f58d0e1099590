// Draws the application icon at build time: PNGs of the given sizes and an SVG, into a
// hicolor-style tree (DIR/<n>x<n>/apps/ridgeline.png, DIR/scalable/apps/ridgeline.svg).
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/art/AppIcon.h"

namespace {

// Flips the picture into a copy and writes that as a PNG with four bytes per pixel; false means
// the write failed. `t.rgba` must hold at least width * height * 4 bytes.
bool writePng(const std::filesystem::path& file, const engine::Texture& t) {
    // Pictures are stored bottom row first; PNG wants the top row first.
    const size_t stride = static_cast<size_t>(t.width) * 4;
    std::vector<std::uint8_t> topFirst(t.rgba.size());
    // At height 16, stored row 0 lands in row 15 and stored row 15 in row 0.
    for (size_t row = 0; row < static_cast<size_t>(t.height); ++row)
        std::copy_n(t.rgba.data() + row * stride, stride,
                    topFirst.data() + (static_cast<size_t>(t.height) - 1 - row) * stride);
    return stbi_write_png(file.c_str(), t.width, t.height, 4, topFirst.data(),
                          static_cast<int>(stride)) != 0;
}

}  // namespace

// Returns 2 for bad arguments, 1 when an icon cannot be written and 0 on success. Sizes are
// handled in order, so PNGs made before a bad size stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: ridgeline-icon DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (int i = 2; i < argc; ++i) {
        // Text with no leading number becomes 0 here, so the range check rejects it too.
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::cerr << "ridgeline-icon: bad size " << argv[i] << '\n';
            return 2;
        }
        const auto dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        if (!writePng(dir / "ridgeline.png", *game::art::appIconPicture(size))) {
            std::cerr << "ridgeline-icon: cannot write " << (dir / "ridgeline.png") << '\n';
            return 1;
        }
    }
    const auto svgDir = root / "scalable" / "apps";
    std::filesystem::create_directories(svgDir);
    std::ofstream svg(svgDir / "ridgeline.svg");
    // A failed open is caught here as well, since inserting into an unopened stream fails.
    if (!(svg << game::art::appIconSvg())) {
        std::cerr << "ridgeline-icon: cannot write " << (svgDir / "ridgeline.svg") << '\n';
        return 1;
    }
    return 0;
}
