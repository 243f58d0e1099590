/*
 * Reads each lead byte to learn how many bytes its character spans, and returns views into the
 * caller's text, which must outlive them.
 */
#include "game/hud/TypewriterText.h"

namespace game {

std::vector<std::string_view> typewriterCharacters(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // A sequence cut short at the end yields the bytes left.
        if (i + len > text.size()) len = text.size() - i;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace game
