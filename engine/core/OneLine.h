#pragma once

#include <string>
#include <string_view>

namespace engine {

// A text made safe for a one-line message: every control character (a line break, a tab, an
// escape sequence that would recolour or clear a terminal) is written as \xNN, so text that
// came from a file or the command line can neither split a log line nor act on the screen.
std::string oneLine(std::string_view text);

}  // namespace engine
