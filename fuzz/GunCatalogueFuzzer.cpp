// Feeds arbitrary bytes to the gun catalogue's parser: a catalogue or a message, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/core/GunCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded = game::GunCatalogue::parse(text, "guns.json");
    // A catalogue that loads must hold only what its ranges allow.
    if (loaded.ok())
        for (const auto& gun : loaded.catalogue->guns())
            if (gun.price < 0 || gun.kit.projectileCount < 1 || gun.kit.projectileCount > 32)
                __builtin_trap();
    return 0;
}
