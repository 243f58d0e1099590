/*
 * Checks the culling arithmetic: whether a box touches the camera's view volume, and how a box's
 * bounds change under a matrix. The box cases share one camera and pass each box as its lowest and
 * highest corner; the bounds tests compare with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>

#include "engine/gl/Frustum.h"

namespace {

// A camera at the origin looking down -z, 90 degrees wide, seeing 1..100 m.
glm::mat4 lookingDownMinusZ() {
    // At 90 degrees and aspect 1 the view reaches as far sideways as it is deep: 10 m to each side
    // at 10 m.
    return glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
           glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
}

struct BoxCase {
    const char* name;
    glm::vec3 centre;
    float half;
    bool visible;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class FrustumCases : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrustumCases, KeepsWhatTheCameraCanSee) {
    const BoxCase c = GetParam();
    const engine::Frustum f(lookingDownMinusZ());
    EXPECT_EQ(f.intersects(c.centre - glm::vec3(c.half), c.centre + glm::vec3(c.half)), c.visible)
        << c.name;
}

// The straddling box spans x from -11.5 to -9.5 around depth 10, so the edge at -10 cuts it and it
// counts as visible. The box around the camera is kept because part of it lies beyond the near
// plane at 1 m.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumCases,
    ::testing::Values(BoxCase{"StraightAhead", {0, 0, -10}, 1, true},
                      BoxCase{"BehindTheCamera", {0, 0, 10}, 1, false},
                      BoxCase{"BeyondTheFarPlane", {0, 0, -150}, 1, false},
                      BoxCase{"FarOffToTheRight", {50, 0, -10}, 1, false},
                      BoxCase{"StraddlingTheLeftEdge", {-10.5f, 0, -10}, 1, true},
                      BoxCase{"NearerThanTheNearPlane", {0, 0, -0.2f}, 0.1f, false},
                      BoxCase{"AroundTheCamera", {0, 0, 0}, 5, true},
                      BoxCase{"BelowOutOfThePicture", {0, -40, -10}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformBounds, TurnedBoxStillHoldsItsCorners) {
    // The rightmost matrix applies first: the box turns about its own centre and is then moved 5
    // along x. Its corners swing out to the square root of 2 in x and z, while y keeps its 1.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), {5, 0, 0}) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    glm::vec3 lo, hi;
    engine::transformBounds(m, {-1, -1, -1}, {1, 1, 1}, lo, hi);
    const float r = std::sqrt(2.0f);
    EXPECT_NEAR(lo.x, 5 - r, 1e-4f);
    EXPECT_NEAR(hi.x, 5 + r, 1e-4f);
    EXPECT_NEAR(lo.z, -r, 1e-4f);
    EXPECT_NEAR(hi.y, 1, 1e-4f);
}

TEST(TransformBounds, ScaleStretchesTheBox) {
    const glm::mat4 m = glm::scale(glm::mat4(1.0f), {7.5f, 1.0f, 1.0f});
    glm::vec3 lo, hi;
    // One corner sits at the origin, which scaling leaves in place, so only the high side moves,
    // from 1 to 7.5.
    engine::transformBounds(m, {0, 0, 0}, {1, 1, 1}, lo, hi);
    EXPECT_NEAR(hi.x, 7.5f, 1e-4f);
    EXPECT_NEAR(lo.x, 0.0f, 1e-4f);
}

}  // namespace
