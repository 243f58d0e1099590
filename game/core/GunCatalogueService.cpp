// How a world reaches its catalogue. Kept apart from the parser so that tools which only
// read catalogue files need no engine.
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "game/core/GunCatalogue.h"

namespace game {

const GunCatalogue::Loaded& GunCatalogue::of(engine::Engine& engine) {
    if (const Loaded* loaded = engine.services().find<Loaded>()) return *loaded;
    return serve(engine, loadFile(standardPath()));
}

const GunCatalogue::Loaded& GunCatalogue::serve(engine::Engine& engine, Loaded loaded) {
    return engine.services().keep(std::make_unique<Loaded>(std::move(loaded)));
}

}  // namespace game
