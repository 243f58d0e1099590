// Feeds arbitrary bytes to the level-file parsers, as a damaged or hand-edited install would:
// they must answer with a layout or a message, never crash, hang or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/mission/LevelContentLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // The first byte picks the campaign's size, so every expected length gets exercised.
    const int levels = size > 0 ? 1 + data[0] % 40 : 15;
    (void)game::parseLevelTable(text, "levelTable.json", error);
    (void)game::parseCampaignLayouts(text, "Day.json", levels, error);
    return 0;
}
