/*
 * Checks that the notice about unsaved progress carries the store's reason and outlives the scene
 * it was shown on. A stub store is moved into the engine setup, a scene is loaded, and only then
 * is the notice asked for.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/hud/UnsavedProgressNotice.h"

namespace game {
namespace {

class StoreThatCannotSave : public engine::ProgressStore {
  public:
    explicit StoreThatCannotSave(std::string reason) : reason_(std::move(reason)) {}
    int32_t getInt(std::string_view) const override { return 0; }
    void setInt(std::string_view, int32_t) override {}
    bool hasKey(std::string_view) const override { return false; }
    // The view points into reason_, so it is valid only as long as the store lives.
    std::string_view unsavedReason() const override { return reason_; }

  private:
    std::string reason_;
};

// Looks the widget up afresh on each call, so no test keeps a pointer across a scene change. Null
// means that the entity or its text component does not exist.
engine::Text* noticeIn(engine::Engine& engine) {
    engine::Entity* e = engine.find("unsavedProgressNotice/unsavedProgressText");
    return e ? e->getComponent<engine::Text>() : nullptr;
}

TEST(UnsavedProgressNotice, StaysOnEveryScreenWhileProgressIsNotSaved) {
    engine::EngineSetup setup;
    setup.store = std::make_unique<StoreThatCannotSave>("the file is read-only");
    engine::Engine engine(std::move(setup));
    engine.scenes().add("A", 0, [](engine::Scene& s) { s.createEntity("a"); });
    engine.scenes().add("B", 1, [](engine::Scene& s) { s.createEntity("b"); });
    ASSERT_TRUE(engine.loadSceneNow("A"));
    showUnsavedProgressNotice(engine);
    ASSERT_NE(noticeIn(engine), nullptr);
    // The text adds its own full stop, so a reason is given without one.
    EXPECT_EQ(noticeIn(engine)->text, "Progress will not be saved: the file is read-only.");
    engine.scenes().load("B");
    engine.frame(1.0f / 60);
    ASSERT_NE(noticeIn(engine), nullptr) << "it outlives the scene it was shown on";
}

TEST(UnsavedProgressNotice, IsNotShownWhileProgressIsSaved) {
    engine::EngineSetup setup;
    setup.store = std::make_unique<StoreThatCannotSave>("");
    engine::Engine engine(std::move(setup));
    engine.scenes().add("A", 0, [](engine::Scene& s) { s.createEntity("a"); });
    ASSERT_TRUE(engine.loadSceneNow("A"));
    showUnsavedProgressNotice(engine);
    EXPECT_EQ(noticeIn(engine), nullptr);
}

}  // namespace
}  // namespace game
