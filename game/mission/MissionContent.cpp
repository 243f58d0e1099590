/*
 * Reads the level tables and the four campaign files into one shared object and keeps the result
 * with the engine. `of` answers from what the engine holds and loads only when nothing is there,
 * so content handed to `serve` beforehand takes the place of the standard folder.
 */
#include "game/mission/MissionContent.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/AssetDir.h"
#include "game/mission/LevelContentLoader.h"

namespace game {

MissionContent::Loaded MissionContent::load(const std::filesystem::path& dir) {
    Loaded out;
    auto content = std::make_shared<MissionContent>();
    auto table = loadLevelTable(dir / "levelTable.json", out.error);
    if (!table) return out;
    content->table = std::move(*table);
    struct Campaign {
        const char* file;
        int levels;
        CampaignLayouts* into;
    };
    // The counts must agree with the files, as the loader refuses any other number of levels.
    const Campaign campaigns[] = {{"Day.json", 15, &content->day},
                                  {"ChiefRescue.json", 15, &content->chiefRescue},
                                  {"Airstrike.json", 20, &content->airstrike},
                                  {"Night.json", 40, &content->night}};
    for (const Campaign& c : campaigns) {
        auto layouts = loadCampaignLayouts(dir / c.file, c.levels, out.error);
        if (!layouts) return out;
        *c.into = std::move(*layouts);
    }
    // Set only once every file has passed, so a failure leaves the content null and `error`
    // describing the first fault.
    out.content = std::move(content);
    return out;
}

std::filesystem::path MissionContent::standardDir() {
    return engine::AssetDir::current() / "levels";
}

const MissionContent::Loaded& MissionContent::of(engine::Engine& engine) {
    if (const Loaded* loaded = engine.services().find<Loaded>()) return *loaded;
    // A failed load is kept as well, so later calls return the same error without reading the
    // files again.
    return serve(engine, load(standardDir()));
}

const MissionContent::Loaded& MissionContent::serve(engine::Engine& engine, Loaded loaded) {
    return engine.services().keep(std::make_unique<Loaded>(std::move(loaded)));
}

}  // namespace game
