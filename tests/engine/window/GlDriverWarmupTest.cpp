#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>

#include "engine/window/GlDriverWarmup.h"

namespace {

using engine::GlDriverWarmup;

struct HelpsCase {
    const char* name;
    GlDriverWarmup::Environment env;
    bool helps;
};

std::ostream& operator<<(std::ostream& os, const HelpsCase& c) {
    return os << c.name;
}

class WarmupHelps : public ::testing::TestWithParam<HelpsCase> {};

TEST_P(WarmupHelps, OnlyWhereTheWindowWillBeAnX11One) {
    EXPECT_EQ(GlDriverWarmup::helps(GetParam().env), GetParam().helps);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WarmupHelps,
    ::testing::Values(HelpsCase{"NoDisplay", {"", ""}, false},
                      HelpsCase{"DisplayAndNoDriverNamed", {":0", ""}, true},
                      HelpsCase{"X11Named", {":0", "x11"}, true},
                      HelpsCase{"X11NamedInCapitals", {":0", "X11"}, true},
                      HelpsCase{"X11FirstOfSeveral", {":0", "x11,wayland"}, true},
                      HelpsCase{"WaylandFirstOfSeveral", {":0", "wayland,x11"}, false},
                      HelpsCase{"Offscreen", {":0", "offscreen"}, false},
                      HelpsCase{"ANameThatOnlyStartsLikeX11", {":0", "x11extra"}, false},
                      HelpsCase{"X11NamedWithoutADisplay", {"", "x11"}, false}),
    [](const ::testing::TestParamInfo<HelpsCase>& info) { return std::string(info.param.name); });

// Whether or not an X server answers here, the warm-up ends: dropped unwaited by a start
// that failed early, or released before its driver came up. A hang would hold the game's exit.
TEST(GlDriverWarmup, EndsWhetherOrNotItWasWaitedForOrReleased) {
    auto lifecycles = std::async(std::launch::async, [] {
        { GlDriverWarmup dropped; }
        GlDriverWarmup released;
        released.release();
        released.release();
        released.waitUntilLoaded();
        GlDriverWarmup waited;
        waited.waitUntilLoaded();
        // Both asked the same display: a driver that came up once comes up again.
        return released.loaded() == waited.loaded();
    });
    ASSERT_EQ(lifecycles.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(lifecycles.get());
}

}  // namespace
