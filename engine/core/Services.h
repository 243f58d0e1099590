#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Objects the game hands to its own components through the engine, at most one per type.
// The engine knows nothing of what they are. A provided object stays its provider's, who
// withdraws it before it goes away; a kept one belongs to the engine and lives as long as it
// (content loaded for this one world).
class Services {
  public:
    template <typename T>
    void provide(T& service) {
        put(typeid(T), &service, nullptr);
    }
    template <typename T>
    T& keep(std::unique_ptr<T> service) {
        T& object = *service;
        put(typeid(T), &object, std::shared_ptr<void>(std::move(service)));
        return object;
    }
    // Withdraws `service` if it is the one provided for T (a newer provider stays).
    template <typename T>
    void withdraw(const T& service) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].type == typeid(T) &&
                entries_[i].object == static_cast<const void*>(&service)) {
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
    }
    template <typename T>
    T* find() const {
        for (const Entry& e : entries_)
            if (e.type == typeid(T)) return static_cast<T*>(e.object);
        return nullptr;
    }

  private:
    struct Entry {
        std::type_index type;
        void* object;
        std::shared_ptr<void> owned;  // null when the provider keeps it
    };
    void put(std::type_index type, void* object, std::shared_ptr<void> owned) {
        for (Entry& e : entries_)
            if (e.type == type) {
                e.object = object;
                e.owned = std::move(owned);
                return;
            }
        entries_.push_back({type, object, std::move(owned)});
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
