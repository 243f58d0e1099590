/*
 * Builds a soldier as a tree of entities, one for each part that moves, and gives its root a
 * SoldierPose to animate them. That component finds its bones by paths such as
 * "Body/Hips/Torso/ArmL", so the names and nesting here must change together with it.
 */
#include "game/art/Soldier.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/SoldierPose.h"

namespace game::art {

namespace {
// Positions are relative to the parent. With an empty mesh name the entity is a bare joint: it
// gets no renderer and the material is ignored.
engine::Entity& part(engine::Scene& scene, const std::string& name, engine::Entity& parent,
                     const glm::vec3& at, const std::string& mesh, const std::string& material) {
    engine::Entity& e = scene.createEntity(name, &parent);
    e.transform().setLocalPosition(at);
    if (!mesh.empty()) {
        auto& art = ArtLibrary::of(scene.engine());
        auto& r = e.addComponent<engine::MeshRenderer>();
        r.mesh = art.mesh(mesh);
        r.material = art.material(material);
    }
    return e;
}
}  // namespace

engine::Entity& spawnSoldier(engine::Scene& scene, const std::string& name, const std::string& look,
                             const std::string& gun, engine::Entity* parent) {
    engine::Entity& root = scene.createEntity(name, parent);
    engine::Entity& body = part(scene, "Body", root, {0, 0, 0}, "", "");
    engine::Entity& hips = part(scene, "Hips", body, {0, 0.98f, 0}, "", "");
    engine::Entity& torso =
        part(scene, "Torso", hips, {0, 0.02f, 0}, look + "_torso", "vertexColor");
    part(scene, "Head", torso, {0, 0.56f, 0}, look + "_head", "vertexColor");
    part(scene, "ArmL", torso, {-0.28f, 0.5f, 0}, look + "_arm", "vertexColor");
    engine::Entity& armR =
        part(scene, "ArmR", torso, {0.28f, 0.5f, 0}, look + "_arm", "vertexColor");
    part(scene, "LegL", hips, {-0.11f, 0.0f, 0}, look + "_leg", "vertexColor");
    part(scene, "LegR", hips, {0.11f, 0.0f, 0}, look + "_leg", "vertexColor");
    engine::Entity& hand = part(scene, "Hand", armR, {0, -0.62f, 0}, "", "");
    if (!gun.empty()) {
        // The gun's forward (-z) runs along the arm, its top away from the palm.
        engine::Entity& g = part(scene, "Gun", hand, {-0.06f, 0.0f, 0.0f}, gun, "gun_" + gun);
        // Pitching by -90 degrees takes -z to -y, the direction in which the hand hangs 0.62 below
        // the shoulder.
        g.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    }
    if (look == "king") part(scene, "Crown", torso, {0, 0.92f, 0}, "crown", "vertexColor");
    // Comes after all the parts, since SoldierPose looks its bones up once, in onCreated, and
    // skips any it did not find.
    root.addComponent<SoldierPose>();
    return root;
}

}  // namespace game::art
