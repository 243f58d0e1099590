#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// Types a text handed to it into its own text widget, one character at a
// time, with a typing sound. The mission statement is typed this way.
class TextTyper : public engine::Component {
  public:
    float letterPause = 0.05f;
    engine::AudioSource* typeSound = nullptr;
    engine::ClipRef typeClip;
    std::string message;
    engine::Text* textComp = nullptr;
    std::string objective_text;
    // Wait real seconds between letters, so a text typed while the game is frozen (the
    // mission's objective panel) still types out.
    bool typeInRealtime = false;

    // Starts over with `txt`: any text still being typed stops at once.
    void SetTypeWriterText(std::string txt);

    void onCreated() override;

  private:
    engine::Routine TypeText();
};

}  // namespace game
