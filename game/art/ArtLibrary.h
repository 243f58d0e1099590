#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class Engine;
}

namespace game::art {

// Every mesh, texture, widget picture and material the game is drawn with,
// made in code on first request and shared by name afterwards. Scene builders
// ask for art here; materials are shared so that changing one (a gun's skin)
// shows on every object that uses it.
class ArtLibrary {
  public:
    using MeshMaker = std::function<engine::MeshRef()>;
    using TextureMaker = std::function<engine::TextureRef()>;
    using MaterialMaker = std::function<void(engine::Material&, ArtLibrary&)>;

    // The library a world draws with: the one its app or test handed the engine, or else one
    // with all of the game's art, made the first time the world asks. Art is still made on
    // first request of each name.
    static ArtLibrary& of(engine::Engine& engine);
    // Hands `library` to the world, which has it let go of unheld art at every scene switch,
    // so a scene's meshes and textures live as long as some scene uses them.
    static ArtLibrary& keepIn(engine::Engine& engine, std::unique_ptr<ArtLibrary> library);
    // A library with all of the game's art registered.
    ArtLibrary();

    // Null when nothing of that name is known.
    engine::MeshRef mesh(std::string_view name);
    engine::TextureRef texture(std::string_view name);
    engine::TextureRef picture(std::string_view name);
    // Known materials come with their look; any other name gets a plain grey one.
    engine::MaterialRef material(std::string_view name);
    engine::MaterialLibrary& materials() { return materials_; }

    void addMesh(const std::string& name, MeshMaker maker) { meshMakers_[name] = std::move(maker); }
    void addTexture(const std::string& name, TextureMaker maker) {
        textureMakers_[name] = std::move(maker);
    }
    void addPicture(const std::string& name, TextureMaker maker) {
        pictureMakers_[name] = std::move(maker);
    }
    void addMaterial(const std::string& name, MaterialMaker maker) {
        materialMakers_[name] = std::move(maker);
    }

    // Drops the meshes and textures that only the library still holds; asked for again, they
    // are made again. Pictures stay: the widgets ask for them by name every frame, and they
    // are small.
    struct Released {
        int meshes = 0, textures = 0;
    };
    Released releaseUnused();

    std::vector<std::string> meshNames() const;
    std::vector<std::string> textureNames() const;
    std::vector<std::string> pictureNames() const;

  private:
    std::map<std::string, MeshMaker, std::less<>> meshMakers_;
    std::map<std::string, TextureMaker, std::less<>> textureMakers_;
    std::map<std::string, TextureMaker, std::less<>> pictureMakers_;
    std::map<std::string, MaterialMaker, std::less<>> materialMakers_;
    std::map<std::string, engine::MeshRef, std::less<>> meshes_;
    std::map<std::string, engine::TextureRef, std::less<>> textures_;
    std::map<std::string, engine::TextureRef, std::less<>> pictures_;
    engine::MaterialLibrary materials_;
};

// The registrations, one per kind of art (each in its own file).
void registerTerrainArt(ArtLibrary& art);
void registerStructureArt(ArtLibrary& art);
void registerBaseArt(ArtLibrary& art);
void registerPropArt(ArtLibrary& art);
void registerGunArt(ArtLibrary& art);
void registerCharacterArt(ArtLibrary& art);
void registerGunshipArt(ArtLibrary& art);
void registerEffectArt(ArtLibrary& art);
void registerTextureArt(ArtLibrary& art);
void registerPictureArt(ArtLibrary& art);

}  // namespace game::art
