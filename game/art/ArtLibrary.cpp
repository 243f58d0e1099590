/*
 * Makes art the first time a name is asked for and hands out the cached result afterwards. Makers
 * are held by name in one set of maps and what they made in another; the constructor fills the
 * makers, and fetch joins the two for meshes, textures and pictures. Materials take their own
 * path, because their maker alters a material that already exists. A hook run after scene switches
 * empties the mesh and texture caches of entries in use nowhere else.
 */
#include "game/art/ArtLibrary.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace game::art {

namespace {
template <typename Map>
std::vector<std::string> keys(const Map& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

// An unknown name gives null and leaves the cache as it was, so a maker added later under that
// name is still found.
template <typename Cache, typename Makers>
auto fetch(Cache& cache, const Makers& makers, std::string_view name) ->
    typename Cache::mapped_type {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto maker = makers.find(name);
    if (maker == makers.end()) return nullptr;
    // The maker runs before the cache is touched, so it may ask the library for other art, as the
    // gun pictures do for their mesh. It must not ask for its own name, which is not cached yet
    // and would recurse without end.
    auto made = maker->second();
    cache.emplace(std::string(name), made);
    return made;
}

// Drops the entries nothing but the cache holds.
template <typename Cache>
int dropUnheld(Cache& cache) {
    int dropped = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 is the cache's own reference. Erasing returns the next entry, so only the
        // other branch steps forward.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}
}  // namespace

ArtLibrary& ArtLibrary::of(engine::Engine& engine) {
    if (ArtLibrary* library = engine.services().find<ArtLibrary>()) return *library;
    return keepIn(engine, std::make_unique<ArtLibrary>());
}

ArtLibrary& ArtLibrary::keepIn(engine::Engine& engine, std::unique_ptr<ArtLibrary> library) {
    ArtLibrary& art = engine.services().keep(std::move(library));
    // The hook keeps references to the library and the log, so both must live as long as it can
    // run.
    engine.afterSceneSwitch([&art, &log = engine.log()] {
        const Released r = art.releaseUnused();
        if (r.meshes + r.textures > 0)
            log.info("art: let go of " + std::to_string(r.meshes) + " meshes and " +
                     std::to_string(r.textures) + " textures no scene holds");
    });
    return art;
}

ArtLibrary::Released ArtLibrary::releaseUnused() {
    return {dropUnheld(meshes_), dropUnheld(textures_)};
}

ArtLibrary::ArtLibrary() {
    registerTextureArt(*this);
    registerPictureArt(*this);
    registerTerrainArt(*this);
    registerStructureArt(*this);
    registerBaseArt(*this);
    registerPropArt(*this);
    registerGunArt(*this);
    registerCharacterArt(*this);
    registerGunshipArt(*this);
    registerEffectArt(*this);
}

engine::MeshRef ArtLibrary::mesh(std::string_view name) {
    return fetch(meshes_, meshMakers_, name);
}
engine::TextureRef ArtLibrary::texture(std::string_view name) {
    return fetch(textures_, textureMakers_, name);
}
engine::TextureRef ArtLibrary::picture(std::string_view name) {
    return fetch(pictures_, pictureMakers_, name);
}

engine::MaterialRef ArtLibrary::material(std::string_view name) {
    if (auto m = materials_.find(name)) return m;
    auto maker = materialMakers_.find(name);
    if (maker == materialMakers_.end()) return materials_.get(name, {0.7f, 0.7f, 0.7f, 1.0f});
    // The maker gets a white material and need set only what differs from that.
    auto m = materials_.get(name, glm::vec4(1.0f));
    maker->second(*m, *this);
    return m;
}

std::vector<std::string> ArtLibrary::meshNames() const {
    return keys(meshMakers_);
}
std::vector<std::string> ArtLibrary::textureNames() const {
    return keys(textureMakers_);
}
std::vector<std::string> ArtLibrary::pictureNames() const {
    return keys(pictureMakers_);
}

}  // namespace game::art
