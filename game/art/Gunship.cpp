/*
 * Puts a helicopter into a scene as a small tree of entities and later switches that tree to its
 * destroyed look. Each entity gets its mesh, and the one vertex-coloured material they share, by
 * name from the ArtLibrary of the scene's engine. The wreck is created hidden along with the
 * flying parts, so shooting the machine down only toggles visibility and finds the children by the
 * names they were given here.
 */
#include "game/art/Gunship.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Spinner.h"

namespace game::art {

namespace {
engine::Entity& meshPart(engine::Scene& scene, const std::string& name, engine::Entity* parent,
                         const std::string& mesh) {
    engine::Entity& e = scene.createEntity(name, parent);
    auto& art = ArtLibrary::of(scene.engine());
    auto& r = e.addComponent<engine::MeshRenderer>();
    r.mesh = art.mesh(mesh);
    r.material = art.material("vertexColor");
    return e;
}
}  // namespace

engine::Entity& spawnGunship(engine::Scene& scene, const std::string& name,
                             engine::Entity* parent) {
    engine::Entity& root = meshPart(scene, name, parent, "gunship_body");
    engine::Entity& rotor = meshPart(scene, "Rotor", &root, "gunship_rotor");
    rotor.transform().setLocalPosition({0, 3.0f, 0});
    rotor.addComponent<Spinner>().degreesPerSecond = 1100.0f;
    engine::Entity& tail = meshPart(scene, "TailRotor", &root, "gunship_tail_rotor");
    tail.transform().setLocalPosition({0.3f, 2.5f, 7.9f});
    auto& spin = tail.addComponent<Spinner>();
    spin.axis = {1, 0, 0};
    spin.degreesPerSecond = 1800.0f;
    engine::Entity& wreck = meshPart(scene, "Wreck", &root, "gunship_wreck");
    wreck.setActive(false);
    return root;
}

void wreckGunship(engine::Entity& gunship) {
    // Only the root's renderer is hidden: the root itself stays active, as it is the parent of the
    // wreck.
    if (auto* r = gunship.getComponent<engine::MeshRenderer>()) r->visible = false;
    for (const char* part : {"Rotor", "TailRotor"})
        if (engine::Entity* e = gunship.findChild(part)) e->setActive(false);
    if (engine::Entity* w = gunship.findChild("Wreck")) w->setActive(true);
}

}  // namespace game::art
