/*
 * Tests each frame whether a watched entity can be seen from the camera on this entity, and logs
 * the reason when it cannot. The tests run in order: in front of the camera, inside the screen,
 * then a clear line to the centre of its mesh. The update discards the answer, so there the log is
 * the only result.
 */
#include "game/enemies/CameraVisibleObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {
glm::vec3 boundsCentre(const engine::MeshRenderer& r) {
    // Midpoint of the mesh's local box: corners at y 0 and 2 give y 1. Without a mesh the
    // renderer's own origin is used.
    const glm::vec3 local = r.mesh ? (r.mesh->boundsMin + r.mesh->boundsMax) * 0.5f : glm::vec3(0);
    return r.transform().transformPoint(local);
}
}  // namespace

void CameraVisibleObjects::onSceneStarted() {
    cam = entity().getComponent<engine::Camera>();
}

void CameraVisibleObjects::update() {
    if (engine::Entity* target = check) IsInView(entity(), *target);
}

bool CameraVisibleObjects::IsInView(engine::Entity& origin, engine::Entity& toCheck) {
    (void)origin;
    if (!cam) return false;
    auto* renderer = toCheck.getComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer) return false;
    const glm::vec3 c = boundsCentre(*renderer);
    const glm::vec3 s = cam->worldToScreenPoint(c);
    // Depth is tested first, since a point behind the camera can still project to coordinates
    // within the screen.
    if (s.z < 0.0f) {
        log().info("Behind: " + toCheck.name());
        return false;
    }
    const engine::Screen& sc = screen();
    if (s.x < 0.0f || s.y < 0.0f || s.x > static_cast<float>(sc.width) ||
        s.y > static_cast<float>(sc.height)) {
        log().info("OutOfBounds: " + toCheck.name());
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::of(engine()).linecast(cam->transform().position(), c, &hit)) return true;
    engine::Entity* blocker = hit.entity();
    // The line ends at the target's centre, so it may hit the target's own collider; a matching
    // name counts as seen.
    if (!blocker || blocker->name() == toCheck.name()) return true;
    log().info(toCheck.name() +
               (blocker->compareTag("Flesh") ? " occluded by "
                                             : " occluded hurdel between cam n enemy  ") +
               blocker->name());
    return false;
}

}  // namespace game
