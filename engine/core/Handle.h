#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Owned by every entity and component: alive exactly as long as its owner. Handles watch it
// to learn that their object is gone.
class Lifetime {
  public:
    Lifetime() = default;
    // A copied object is a different object: it gets its own token.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<const void> watch() const { return token_; }

  private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

// A reference to an entity, a transform or a component that another object may destroy
// while it is held (a gunship shot down, an enemy killed, a prop blown up). It never keeps
// its object alive and reads as null from the moment the object is freed, so holding it
// across frames is safe where a raw pointer would dangle.
template <typename T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
    Handle(T* object)          // NOLINT(google-explicit-constructor)
        : object_(object) {
        if (object) token_ = object->lifetime().watch();
    }
    Handle(T& object) : Handle(&object) {}  // NOLINT(google-explicit-constructor)

    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)

    void reset() { *this = Handle(); }
    bool refersTo(const T* object) const { return object && get() == object; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
