#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/StillCasters.h"

namespace engine {
namespace {

// Frames of three casters: a wall that never moves, a soldier that walks then stops, and a
// crate that is swapped for its broken mesh. Returns, for the last frame, which were still.
struct Frames {
    StillCasters casters;
    std::vector<bool> still;
    int wall = 0, soldier = 0, crate = 0;
    int intact = 0, broken = 0;

    void run(int n, const glm::vec3& soldierAt, const void* crateShape) {
        for (int i = 0; i < n; ++i)
            casters.update({{&wall, &wall, glm::mat4(1.0f)},
                            {&soldier, &soldier, glm::translate(glm::mat4(1.0f), soldierAt)},
                            {&crate, crateShape, glm::mat4(2.0f)}},
                           still);
    }
};

TEST(StillCasters, ACasterIsStillOnceItHasNotMovedForItsSettlingFrames) {
    Frames f;
    f.run(StillCasters::kFramesToSettle, {0, 0, 0}, &f.intact);
    EXPECT_EQ(f.still, (std::vector<bool>{false, false, false})) << "the first sighting counts 0";
    f.run(1, {0, 0, 0}, &f.intact);
    EXPECT_EQ(f.still, (std::vector<bool>{true, true, true}));

    // The soldier takes a step: moving again at once, still only after settling anew.
    f.run(1, {0.1f, 0, 0}, &f.intact);
    EXPECT_EQ(f.still, (std::vector<bool>{true, false, true}));
    f.run(StillCasters::kFramesToSettle, {0.1f, 0, 0}, &f.intact);
    EXPECT_EQ(f.still, (std::vector<bool>{true, true, true}));

    // The crate breaks where it stands: its new mesh must be drawn anew.
    f.run(1, {0.1f, 0, 0}, &f.broken);
    EXPECT_EQ(f.still, (std::vector<bool>{true, true, false}));
}

TEST(StillCasters, ACasterThatLeavesAndComesBackStartsAfresh) {
    StillCasters casters;
    std::vector<bool> still;
    int wall = 0, door = 0;
    const StillCasters::Caster wallAt{&wall, &wall, glm::mat4(1.0f)};
    const StillCasters::Caster doorAt{&door, &door, glm::mat4(1.0f)};
    for (int i = 0; i <= StillCasters::kFramesToSettle; ++i)
        casters.update({wallAt, doorAt}, still);
    ASSERT_EQ(still, (std::vector<bool>{true, true}));
    casters.update({wallAt}, still);  // hidden for a frame
    casters.update({wallAt, doorAt}, still);
    EXPECT_EQ(still, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
