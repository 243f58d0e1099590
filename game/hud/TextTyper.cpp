/*
 * Types whatever text it is given into the widget on its own entity. onCreated finds the widget
 * and makes sure there is an audio source; SetTypeWriterText then restarts the typing routine.
 */
#include "game/hud/TextTyper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "game/hud/TypewriterText.h"

namespace game {

void TextTyper::onCreated() {
    textComp = entity().getComponent<engine::Text>();
    if (!entity().getComponent<engine::AudioSource>()) entity().addComponent<engine::AudioSource>();
    typeSound = entity().getComponent<engine::AudioSource>();
}

void TextTyper::SetTypeWriterText(std::string txt) {
    // Without this an earlier routine would go on appending its letters to the same widget.
    stopAllRoutines();
    if (textComp) textComp->text = "";
    message = std::move(txt);
    startRoutine(TypeText());
}

engine::Routine TextTyper::TypeText() {
    if (textComp) textComp->text = "";
    // Copy: SetTypeWriterText may replace the message while we type it.
    const std::string typing = message;
    for (std::string_view ch : typewriterCharacters(typing)) {
        if (typeSound && !typeSound->isPlaying()) typeSound->playOneShot(typeClip);
        if (textComp) textComp->text.edit([&](std::string& t) { t.append(ch); });
        // Scaled time stands still at time scale 0, which would leave the routine waiting on its
        // first letter.
        if (typeInRealtime)
            co_await engine::waitRealtime(letterPause);
        else
            co_await engine::wait(letterPause);
    }
}

}  // namespace game
