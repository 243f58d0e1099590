#pragma once

#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Objects the game hands to its own components through the engine, at most one per type.
// The engine keeps the pointers and knows nothing of what they are; whoever provides one
// withdraws it before it goes away.
class Services {
  public:
    template <typename T>
    void provide(T& service) {
        for (auto& [type, object] : entries_)
            if (type == typeid(T)) {
                object = &service;
                return;
            }
        entries_.emplace_back(typeid(T), &service);
    }
    // Withdraws `service` if it is the one provided for T (a newer provider stays).
    template <typename T>
    void withdraw(const T& service) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == typeid(T) &&
                entries_[i].second == static_cast<const void*>(&service)) {
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
    }
    template <typename T>
    T* find() const {
        for (const auto& [type, object] : entries_)
            if (type == typeid(T)) return static_cast<T*>(object);
        return nullptr;
    }

  private:
    std::vector<std::pair<std::type_index, void*>> entries_;
};

}  // namespace engine
