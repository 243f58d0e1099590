/*
 * Finds a graphic's rectangle on its own entity, afresh each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return entity().getComponent<RectTransform>();
}

}  // namespace engine
