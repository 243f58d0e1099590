/*
 * Captures the text its widget holds at scene start, clears the widget and types the text back one
 * character per wait. The order matters: whatText must be read before TypeText empties the widget.
 */
#include "game/hud/ObjectiveTextTyper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "game/hud/TypewriterText.h"

namespace game {

void ObjectiveTextTyper::onSceneStarted() {
    textComp = entity().getComponent<engine::Text>();
    if (!entity().getComponent<engine::AudioSource>()) entity().addComponent<engine::AudioSource>();
    source = entity().getComponent<engine::AudioSource>();
    whatText = textComp ? textComp->text : std::string();
    startRoutine(TypeText());
}

engine::Routine ObjectiveTextTyper::TypeText() {
    if (textComp) textComp->text = "";
    // The characters are views into this local copy, which lives as long as the routine, so a
    // change to whatText cannot invalidate them.
    const std::string typing = whatText;
    for (std::string_view ch : typewriterCharacters(typing)) {
        if (source && !source->isPlaying()) {
            source->playOneShot(clip);
            source->volume = 2.0f;
            source->priority = 256;
        }
        if (textComp) textComp->text.edit([&](std::string& t) { t.append(ch); });
        co_await engine::wait(letterSpeed);
    }
}

}  // namespace game
