#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "engine/gl/FontAtlas.h"
#include "engine/render/MipChain.h"

namespace engine {

// The pixel heights fonts are baked at; text picks the nearest one at or above its size.
inline constexpr std::array<int, 3> kFontBuckets = {22, 40, 72};
int fontBucket(float pixelSize);

// A baked font and its picture ready to go to the GPU: the coverage (taken from the atlas,
// which keeps only the glyphs' metrics) and its mipmap levels.
struct BakedFont {
    std::unique_ptr<FontAtlas> atlas;  // null when the font file cannot be read
    std::vector<std::uint8_t> coverage;
    std::vector<MipLevel> mips;
};
BakedFont bakeFont(bool bold, int bucket);

// Every font the widgets draw with, baked on two worker threads from the moment it is made,
// so the first frame finds them ready instead of baking them itself. The splash's sizes come
// first. Each is taken once; one that is not on the shelf is baked by whoever asks.
class FontShelf {
  public:
    // Needs the game's data folder chosen (the fonts ship in it).
    FontShelf();
    ~FontShelf();
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

    // Waits for that font's worker if it is still baking.
    BakedFont take(bool bold, int bucket);
    // Waits the same way, and shows the font while it stays on the shelf: null once it was
    // taken, or for a size the shelf does not bake.
    const BakedFont* look(bool bold, int bucket);
    // Drops the fonts no one took (waiting for any still baking) and says how many; a later
    // take of one bakes it there and then.
    int letGoOfUntaken();

  private:
    struct Slot {
        bool bold;
        int bucket;
        std::shared_future<void> done;
        BakedFont font;
        bool taken = false;
    };
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::future<void>> workers_;
};

}  // namespace engine
