/*
 * Checks, for four made-up environments, whether the search for a session bus is skipped.
 * addressToSkipSearch gives an address only when none of the three flags is set; any single one of
 * them leaves the result empty, so the search goes ahead.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/window/SessionBusSearch.h"

namespace {

namespace bus = engine::sessionBusSearch;

struct BusCase {
    const char* name;
    bus::Environment env;
    bool skipped;
};

std::ostream& operator<<(std::ostream& os, const BusCase& c) {
    return os << c.name;
}

class SessionBusSearch : public ::testing::TestWithParam<BusCase> {};

// A bus that could be found must still be found: only the search that cannot succeed is
// skipped.
TEST_P(SessionBusSearch, IsSkippedOnlyWhereItCannotFindABus) {
    const auto address = bus::addressToSkipSearch(GetParam().env);
    EXPECT_EQ(address.has_value(), GetParam().skipped);
    // The address is read only when there is one, since dereferencing an empty optional is
    // undefined.
    if (address) {
        EXPECT_EQ(*address, "disabled:");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SessionBusSearch,
    ::testing::Values(BusCase{"NothingToFindItBy", {false, false, false}, true},
                      BusCase{"AddressGiven", {true, false, false}, false},
                      BusCase{"PerUserBusThere", {false, true, false}, false},
                      BusCase{"LauncherFound", {false, false, true}, false}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

}  // namespace
