#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// Types out, when the scene starts, the text its own widget was authored with.
class ObjectiveTextTyper : public engine::Component {
  public:
    engine::Text* textComp = nullptr;
    std::string whatText;
    engine::AudioSource* source = nullptr;
    engine::ClipRef clip;
    float letterSpeed = 0.05f;

    void onSceneStarted() override;

  private:
    engine::Routine TypeText();
};

}  // namespace game
