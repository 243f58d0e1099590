#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace game {

// Turns the touch list into named messages, once per physics step: to its own object when a
// touch lies on the object's picture widget, to its own object for every touch, and to the
// first scene object under the touch. Receivers read `currTouch` to learn which touch it was.
class TouchLogic : public engine::Component {
  public:
    static constexpr std::int32_t kNoTouch = 64;

    static inline std::int32_t currTouch = 0;
    engine::Ray ray;
    engine::RaycastHit rayHitInfo;
    std::int32_t touch2Watch = kNoTouch;

    void fixedUpdate() override;

  private:
    void dispatch(int i);
};

// The message names, by touch phase (Began, Moved, Stationary, Ended).
namespace touchMessages {
inline constexpr const char* kOnPicture[4] = {"OnTouchBegan", "OnTouchMoved", "OnTouchStayed",
                                              "OnTouchEnded"};
inline constexpr const char* kAnywhere[4] = {"OnTouchBeganAnyWhere", "OnTouchMovedAnywhere",
                                             "OnTouchStayedAnywhere", "OnTouchEndedAnywhere"};
inline constexpr const char* kInScene[4] = {"OnTouchBegan3D", "OnTouchMoved3D", "OnTouchStayed3D",
                                            "OnTouchEnded3D"};
}  // namespace touchMessages

}  // namespace game
