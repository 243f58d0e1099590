/*
 * Checks objective kinds from three sides: the registered names match the rows of kBuilt, a kind's
 * build function leaves a working entity in a scene, and a layout that names an unregistered kind
 * is refused with a helpful message. The rows drive the parameterised test, which looks the kind
 * up by name, builds it inside a scene callback and then runs the row's own check on the result. A
 * kind added to the registry needs a row here too, or the name comparison fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/enemies/EnemyHealth.h"
#include "game/mission/LevelContentLoader.h"
#include "game/mission/LevelLayout.h"
#include "game/mission/ObjectiveRegistry.h"
#include "game/objects/Boxscript.h"
#include "game/objects/PrisnorScript.h"
#include "game/objects/SecurityBreachHadler.h"
#include "game/objects/TreasureScript.h"
#include "kit/ExplosiveObject.h"

namespace game {
namespace {

// What each kind must leave in the scene: the entity scripts and reports know it by, and the
// component that makes it work.
struct BuiltObjective {
    // Serves both as the lookup key and as the generated test's name, so it may hold only letters,
    // digits and underscores, as GoogleTest requires of parameter names.
    const char* kind;
    const char* entity;
    std::function<bool(const engine::Entity& built, const engine::Entity& player)> works;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const BuiltObjective& b, std::ostream* os) {
    *os << b.kind;
}

bool explodes(const engine::Entity& e) {
    return e.getComponent<kit::ExplosiveObject>() != nullptr;
}
// Compares addresses, so a script bound to some other entity fails even if that entity looks the
// same.
bool followsPlayer(const engine::Entity& e, const engine::Entity& player) {
    const auto* p = e.getComponent<PrisnorScript>();
    return p && p->player == &player;
}

const BuiltObjective kBuilt[] = {
    {"drum", "OilDrum",
     [](const auto& e, const auto&) {
         // The explodes test comes first so that the short circuit keeps a missing component from
         // being dereferenced.
         return explodes(e) && e.template getComponent<kit::ExplosiveObject>()->doorTween;
     }},
    {"prisoner", "Prisoner", followsPlayer},
    {"checkpost", "CheckPost",
     [](const auto& e, const auto&) {
         return explodes(e) && e.template getComponent<kit::ExplosiveObject>()->destroyCheckPost;
     }},
    {"chests", "TreasureChests",
     [](const auto& e, const auto&) { return e.template getComponent<TreasureScript>(); }},
    {"monster", "Monster",
     [](const auto& e, const auto&) { return e.template getComponentInChildren<EnemyHealth>(); }},
    {"crown", "KingCrown",
     [](const auto& e, const auto&) { return e.template getComponent<Boxscript>(); }},
    {"compass", "Compass",
     [](const auto& e, const auto&) { return e.template getComponent<Boxscript>(); }},
    {"king", "King", followsPlayer},
    {"securityRoom", "SecurityRoom",
     [](const auto& e, const auto&) { return e.template getComponent<SecurityBreachHadler>(); }},
};

// Comparing whole sets catches a gap in either direction: a registered kind without a row, and a
// row whose kind is no longer registered.
TEST(ObjectiveRegistry, EveryRegisteredKindHasARowHere) {
    std::set<std::string> rows;
    for (const BuiltObjective& b : kBuilt) rows.insert(b.kind);
    std::set<std::string> registered;
    for (const ObjectiveKind& k : objectiveKinds()) registered.insert(std::string(k.name));
    EXPECT_EQ(registered, rows);
}

class RegisteredKinds : public ::testing::TestWithParam<BuiltObjective> {};

TEST_P(RegisteredKinds, BuildTheirObjectOnASmallScene) {
    const ObjectiveKind* kind = findObjectiveKind(GetParam().kind);
    ASSERT_NE(kind, nullptr);
    engine::Engine engine;
    // The scene callback captures these by reference and fills them while loadSceneNow runs, so
    // they hold nothing useful before the load has succeeded.
    engine::Entity* built = nullptr;
    engine::Entity* parent = nullptr;
    engine::Entity* player = nullptr;
    engine.scenes().add("Objective", 0, [&](engine::Scene& s) {
        player = &s.createEntity("Player");
        parent = &s.createEntity("Enemies");
        ObjectivePlacement placement;
        placement.kind = kind;
        placement.position = {3.0f, 0.0f, 4.0f};
        built = &kind->build(s, *parent, placement, *player);
    });
    ASSERT_TRUE(engine.loadSceneNow("Objective"));
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, parent);
    EXPECT_EQ(built->name(), GetParam().entity);
    EXPECT_EQ(built->transform().parent(), &parent->transform());
    EXPECT_TRUE(GetParam().works(*built, *player));
}

INSTANTIATE_TEST_SUITE_P(Table, RegisteredKinds, ::testing::ValuesIn(kBuilt),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST(ObjectiveRegistry, AnUnknownKindIsRefusedNamingItAndTheKnownOnes) {
    EXPECT_EQ(findObjectiveKind("dragon"), nullptr);
    std::string error;
    EXPECT_FALSE(parseCampaignLayouts(R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
        "objective": {"kind": "dragon", "position": [0, 0, 0]}}]})",
                                      "Night.json", 1, error));
    // Finding the text at position 0 makes this a starts-with test, which leaves the rest of the
    // message free to list the known kinds checked below.
    EXPECT_EQ(error.rfind("Night.json: levels[0].objective.kind: unknown kind \"dragon\"", 0), 0u)
        << error;
    for (const ObjectiveKind& k : objectiveKinds())
        EXPECT_NE(error.find(std::string(k.name)), std::string::npos) << k.name << ": " << error;
}

}  // namespace
}  // namespace game
