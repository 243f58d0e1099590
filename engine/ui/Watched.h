#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

// A field of a widget that shows on screen. Writing a different value tells the engine the
// picture is out of date, so a screen where nothing changes need not be drawn again; writing
// the value it already holds (a label set to the same text every frame) changes nothing.
// Reads see the value as it is; changes in place go through `edit`.
template <typename T>
class Watched {
  public:
    Watched(const Component* owner, T value = T{}) : owner_(owner), value_(std::move(value)) {}
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched& other) { return *this = other.value_; }

    Watched& operator=(T value) {
        if (value_ == value) return *this;
        value_ = std::move(value);
        owner_->noteShownChange();
        return *this;
    }
    // Changes the value in place (a text growing letter by letter).
    template <typename Change>
    void edit(Change&& change) {
        std::forward<Change>(change)(value_);
        owner_->noteShownChange();
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    Watched& operator+=(const T& d) requires std::is_arithmetic_v<T> {
        return *this = static_cast<T>(value_ + d);
    }
    Watched& operator-=(const T& d) requires std::is_arithmetic_v<T> {
        return *this = static_cast<T>(value_ - d);
    }

    template <typename U>
        friend bool operator==(const Watched& a,
                               const U& b) requires(!std::is_same_v<U, Watched>) &&
        requires {
        std::declval<const T&>() == b;
    }
    { return a.value_ == b; }
    friend bool operator==(const Watched& a, const Watched& b) { return a.value_ == b.value_; }
    // Arithmetic on the value reads it (colours tinted, positions offset).
    template <typename U>
    friend auto operator*(const Watched& a, const U& b) -> decltype(std::declval<const T&>() * b) {
        return a.value_ * b;
    }
    template <typename U>
    friend auto operator*(const U& a, const Watched& b)
        -> decltype(a * std::declval<const T&>()) requires(!std::is_same_v<U, Watched>) {
        return a * b.value_;
    }
    template <typename U>
    friend auto operator+(const Watched& a, const U& b) -> decltype(std::declval<const T&>() + b) {
        return a.value_ + b;
    }
    template <typename U>
    friend auto operator+(const U& a, const Watched& b)
        -> decltype(a + std::declval<const T&>()) requires(!std::is_same_v<U, Watched>) {
        return a + b.value_;
    }
    template <typename U>
    friend auto operator-(const Watched& a, const U& b) -> decltype(std::declval<const T&>() - b) {
        return a.value_ - b;
    }
    template <typename U>
    friend auto operator-(const U& a, const Watched& b)
        -> decltype(a - std::declval<const T&>()) requires(!std::is_same_v<U, Watched>) {
        return a - b.value_;
    }

    template <typename Stream>
    friend Stream& operator<<(Stream& os, const Watched& w) requires requires {
        os << std::declval<const T&>();
    }
    {
        os << w.value_;
        return os;
    }

  private:
    const Component* owner_;
    T value_;
};

}  // namespace engine
