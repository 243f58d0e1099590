#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/SunMapPatches.h"

namespace engine {
namespace {

// The sun straight overhead looking down on a 100 m square: world x runs along the map's
// columns, world -z along its rows, 10 texels a metre on a map of 1000.
glm::mat4 sunOverhead() {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, -1));
    return glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, 1.0f, 200.0f) * view;
}

TEST(SunMapPatches, AllOfTheStillMapGoesBackUntilMoversAreKnownAndAfterItChanges) {
    SunMapPatches patches(1000);
    const TexelRect all{0, 0, 1000, 1000};
    EXPECT_EQ(patches.toPutBack(), std::vector<TexelRect>{all}) << "a map never filled";
    const TexelRect a{10, 10, 20, 30}, b{500, 600, 510, 640};
    patches.moversDrawn({a, b});
    EXPECT_EQ(patches.toPutBack(), (std::vector<TexelRect>{a, b}));
    patches.moversDrawn({b});
    EXPECT_EQ(patches.toPutBack(), std::vector<TexelRect>{b}) << "only last frame's movers";
    patches.moversDrawn({a, std::nullopt});
    EXPECT_EQ(patches.toPutBack(), std::vector<TexelRect>{all}) << "one mover without bounds";
    patches.moversDrawn({a});
    patches.stillMapChanged();
    EXPECT_EQ(patches.toPutBack(), std::vector<TexelRect>{all}) << "the still map drawn again";
}

TEST(SunMapPatches, AFootprintCoversTheBoxAndAMarginClippedToTheMap) {
    struct Case {
        const char* what;
        glm::vec3 lo, hi;
        std::optional<TexelRect> expected;
    };
    const Case cases[] = {
        // Texel edges half-way between texels: 494.5 to 505.5 across, 496.5 to 503.5 down.
        {"a soldier in the middle",
         {-0.55f, 0, -0.35f},
         {0.55f, 1.8f, 0.35f},
         TexelRect{492, 494, 508, 506}},
        {"a crate at the west edge, half off the map",
         {-51.05f, 0, 0.05f},
         {-49.05f, 2, 2.05f},
         TexelRect{0, 477, 12, 502}},
        {"a gunship off the map", {60, 10, 60}, {70, 15, 70}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SunMapPatches::footprint(sunOverhead(), c.lo, c.hi, 1000, 2), c.expected)
            << c.what;
}

}  // namespace
}  // namespace engine
