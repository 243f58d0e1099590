#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Splits UTF-8 text into the characters a typewriter reveals one by one, so
// a curly apostrophe or an accented letter is never cut in half.
std::vector<std::string_view> typewriterCharacters(std::string_view text);

}  // namespace game
