#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/Frustum.h"
#include "engine/gl/PointLightSet.h"

namespace engine {
namespace {

// A camera at the origin looking down -Z, 60 degrees wide, seeing 200 m.
Frustum view() {
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 200.0f);
    const glm::mat4 look = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    return Frustum(proj * look);
}

PointLight lamp(glm::vec3 at, float range = 10.0f, float strength = 1.0f) {
    return {at, range, glm::vec3(strength)};
}

TEST(PointLightSet, KeepsTheLightsInViewNearestTheEyeFirst) {
    PointLightSet set;
    set.gather({lamp({0, 3, -60}), lamp({0, 3, -15}), lamp({0, 3, 80}),  // behind the eye
                lamp({0, 3, -400}),                                      // past the far plane
                lamp({4, 3, 6}, 10.0f)},  // behind, but its reach comes into view
               view(), glm::vec3(0.0f));
    ASSERT_EQ(set.lights().size(), 3u);
    EXPECT_EQ(set.lights()[0].position, glm::vec3(4, 3, 6));
    EXPECT_EQ(set.lights()[1].position, glm::vec3(0, 3, -15));
    EXPECT_EQ(set.lights()[2].position, glm::vec3(0, 3, -60));
}

TEST(PointLightSet, ADrawGetsOnlyTheLightsThatReachItsBox) {
    PointLightSet set;
    set.gather({lamp({0, 3, -20}), lamp({30, 3, -20}), lamp({0, 3, -50})}, view(), glm::vec3(0.0f));
    // A crate under the first lamp: only that lamp reaches it.
    const PointLightSet::Reach crate = set.reaching({-1, 0, -21}, {1, 1, -19});
    ASSERT_EQ(crate.count, 1);
    EXPECT_EQ(set.lights()[crate.index[0]].position, glm::vec3(0, 3, -20));
    // A wall between the two near lamps is reached by both; nothing reaches a far rock.
    EXPECT_EQ(set.reaching({5, 0, -21}, {25, 3, -19}).count, 2);
    EXPECT_EQ(set.reaching({100, 0, -100}, {102, 2, -98}).count, 0);
}

TEST(PointLightSet, ABaseOfDozensOfLampsLightsEachBoxWithItsStrongest) {
    std::vector<PointLight> lamps;
    for (int i = 0; i < 40; ++i)
        lamps.push_back(lamp({static_cast<float>(i) * 3.0f - 60.0f, 3, -40}));
    lamps.push_back(lamp({0, 3, -40}, 10.0f, 5.0f));  // a searchlight among them
    PointLightSet set;
    set.gather(lamps, view(), glm::vec3(0.0f));
    EXPECT_EQ(set.lights().size(), lamps.size()) << "dozens of lamps, not a handful";
    // The ground under the whole base is reached by every lamp: it gets the per-draw maximum,
    // and the same eight whichever order they came in.
    const PointLightSet::Reach ground = set.reaching({-100, 0, -100}, {100, 0, 0});
    EXPECT_EQ(ground.count, PointLightSet::kPerDraw);
    // A small box by the searchlight has it first among the few that reach it.
    const PointLightSet::Reach box = set.reaching({-0.5f, 0, -40.5f}, {0.5f, 1, -39.5f});
    ASSERT_GT(box.count, 0);
    bool searchlight = false;
    for (int i = 0; i < box.count; ++i)
        searchlight = searchlight || set.lights()[box.index[static_cast<size_t>(i)]].color.r > 4.0f;
    EXPECT_TRUE(searchlight);
    EXPECT_EQ(box, set.reaching({-0.5f, 0, -40.5f}, {0.5f, 1, -39.5f}))
        << "the same box is given the same lights, so copies keep drawing together";
}

TEST(PointLightSet, NoMoreLightsAreKeptThanADrawCanIndex) {
    std::vector<PointLight> lamps(400, lamp({0, 3, -30}));
    PointLightSet set;
    set.gather(lamps, view(), glm::vec3(0.0f));
    EXPECT_EQ(set.lights().size(), PointLightSet::kMaxInView);
}

}  // namespace
}  // namespace engine
