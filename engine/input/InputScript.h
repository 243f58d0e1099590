#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Scripted input: one event a line, times in unscaled seconds since start,
//   <t> click <entityName>
//   <t> key <keyName> down|up
//   <t> touch <finger> began|moved|stationary|ended|canceled <x> <y>
// '#' starts a comment. Touch positions are screen pixels, origin bottom left.
class InputScript {
  public:
    struct Timed {
        double time;
        InputEvent event;
    };

    // Parses a whole script; on a bad line returns nothing and sets `error`
    // to a message naming the line.
    static std::optional<InputScript> parse(std::string_view text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // Pushes into `input` every event due at or before `now`, in script order.
    void feed(Input& input, double now);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Timed>& events() const { return events_; }

  private:
    std::vector<Timed> events_;
    size_t next_ = 0;
};

}  // namespace engine
