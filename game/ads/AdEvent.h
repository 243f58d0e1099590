#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// An SDK event the game subscribes handlers to. Every subscriber runs, in the
// order they subscribed; a subscriber removed while the event is raised is
// skipped from then on.
template <typename... Args>
class AdEvent {
  public:
    using Token = std::uint64_t;

    Token subscribe(std::function<void(Args...)> handler) {
        const Token t = ++last_;
        handlers_.push_back({t, std::move(handler)});
        return t;
    }
    void unsubscribe(Token token) {
        for (auto& h : handlers_)
            if (h.token == token) h.fn = nullptr;
    }
    size_t subscriberCount() const {
        size_t n = 0;
        for (const auto& h : handlers_) n += h.fn ? 1 : 0;
        return n;
    }
    void raise(Args... args) {
        // Handlers may subscribe more while this runs; only those present now are called.
        const size_t n = handlers_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            auto fn = handlers_[i].fn;
            if (fn) fn(args...);
        }
        if (--depth_ == 0) std::erase_if(handlers_, [](const Handler& h) { return !h.fn; });
    }

  private:
    struct Handler {
        Token token;
        std::function<void(Args...)> fn;
    };
    std::vector<Handler> handlers_;
    Token last_ = 0;
    int depth_ = 0;
};

}  // namespace game
