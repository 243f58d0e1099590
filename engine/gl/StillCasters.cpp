#include "engine/gl/StillCasters.h"

namespace engine {

void StillCasters::update(const std::vector<Caster>& casters, std::vector<bool>& still) {
    ++frame_;
    still.assign(casters.size(), false);
    for (size_t i = 0; i < casters.size(); ++i) {
        const Caster& c = casters[i];
        auto [it, added] = seen_.try_emplace(c.id);
        Seen& s = it->second;
        const bool same = !added && s.model == c.model && s.shape == c.shape;
        s.stillFrames = same ? s.stillFrames + 1 : 0;
        s.model = c.model;
        s.shape = c.shape;
        s.frame = frame_;
        still[i] = s.stillFrames >= kFramesToSettle;
    }
    // Forget what is gone, so a new object made where an old one was freed starts afresh.
    std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

}  // namespace engine
