#pragma once

#include <optional>
#include <string>

namespace engine {

// SDL asks the desktop's session bus about input methods and the screensaver as its video
// starts. When no bus is named, the bus library looks for one by running `dbus-launch`; where
// that program is missing the search is a fork and a walk of PATH that ends in nothing, and it
// holds up the window by 10-20 ms. These say so up front where the search cannot succeed, and
// touch nothing where it might.
namespace sessionBusSearch {

struct Environment {
    bool addressGiven = false;      // DBUS_SESSION_BUS_ADDRESS is set
    bool runtimeBusExists = false;  // $XDG_RUNTIME_DIR/bus, the per-user bus, is there
    bool launcherFound = false;     // dbus-launch can be run, from the bus's own or PATH's
    static Environment ofThisProcess();
};

// The address to give the bus library so it does not search, or none when a search could
// find a bus.
std::optional<std::string> addressToSkipSearch(const Environment& env);

// Sets that address for this process (and what it starts: they would search in vain too).
void skipWhereFutile();

}  // namespace sessionBusSearch
}  // namespace engine
