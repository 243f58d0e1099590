/*
 * Keeps a ring of copies for each template. Registering only stores the recipe; spawn builds
 * copies one by one until the ring is full, then reuses them in turn.
 */
#include "kit/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "kit/PooledObject.h"

namespace kit {

ObjectPool* ObjectPool::find(engine::Engine& engine) {
    return engine.findObjectOfType<ObjectPool>();
}

int ObjectPool::registerObject(std::string name, Template build, int copies) {
    // At least one copy, so the ring is never empty when spawn takes the remainder by its size.
    entries_.push_back({std::move(name), std::move(build), std::max(copies, 1), {}, 0});
    return static_cast<int>(entries_.size()) - 1;
}

int ObjectPool::copies(int index) const {
    if (index < 0 || index >= templateCount()) return 0;
    const auto& objs = entries_[static_cast<size_t>(index)].objects;
    return static_cast<int>(
        std::count_if(objs.begin(), objs.end(), [](const auto& e) { return e.get() != nullptr; }));
}

engine::Entity& ObjectPool::make(Entry& entry) {
    // Worked out from the entry's place in entries_, so the argument must be an element of that
    // vector.
    const int registration = static_cast<int>(&entry - entries_.data());
    return scene().spawn(entry.name, [&](engine::Entity& e) {
        if (entry.build) entry.build(e);
        auto& tag = e.addComponent<PooledObject>();
        tag.pool = this;
        tag.registration = registration;
        // Stays off until spawn has placed it.
        e.setActive(false);
    });
}

engine::Entity* ObjectPool::spawn(int index, glm::vec3 position, glm::quat rotation) {
    if (index < 0 || index >= templateCount()) return nullptr;
    Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.objects.size() < static_cast<size_t>(entry.copies)) {
        entry.objects.push_back(&make(entry));
        entry.next = entry.objects.size() - 1;
    } else {
        // With three copies, slots 0, 1 and 2 are filled first; then (2 + 1) % 3 returns to 0, the
        // oldest.
        entry.next = (entry.next + 1) % entry.objects.size();
        if (!entry.objects[entry.next].get()) entry.objects[entry.next] = &make(entry);
    }
    engine::Entity& e = *entry.objects[entry.next].get();
    // Switched off before the move and on after it, so a copy still showing starts afresh at its
    // new pose, free of its old parent and scale.
    e.setActive(false);
    e.transform().setParent(nullptr, false);
    e.transform().setLocalScale(glm::vec3(1.0f));
    e.transform().setPosition(position);
    e.transform().setRotation(rotation);
    e.setActive(true);
    return &e;
}

}  // namespace kit
