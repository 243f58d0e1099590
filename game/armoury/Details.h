#pragma once

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
class Entity;
}

namespace game {

struct GunRecord;

// One gun of the armoury as the screen holds it: the catalogue's figures plus the objects
// the stage shows it with. Its index in Garage::details is the gun's identity.
struct Details {
    std::string name;
    std::string title;
    bool unlocked = false;
    int price = 0;
    int priceInDiamond = 0;
    engine::Entity* garageObject = nullptr;
    int scope = 0, range = 0, stability = 0, magzine = 0, damage = 0;
    float scopePropertyBarValue = 0, rangePropertyBarValue = 0, stabilityPropertyBarValue = 0,
          magzinePropertyBarValue = 0, damagePropertyBarValue = 0;
    float objectPropertyBarValue = 0;
    std::vector<int> scopePrice, rangePrice, StabilityPrice, magzinePrice, damagePrice;
    int silencerPrice = 0;
    std::vector<engine::MaterialRef> GunMaterial;
    std::vector<engine::TextureRef> GunTexture;
    std::vector<int> texturePrice;

    // The figures of a catalogue record; the objects, materials and textures are the
    // scene's to fill in.
    static Details fromRecord(const GunRecord& record);
};

}  // namespace game
