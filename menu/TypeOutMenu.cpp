/*
 * Reveals a text letter by letter in a coroutine. Both start methods go through begin, which stops
 * a running typing and empties the text, and then launch a routine that appends the letters of the
 * saved copy with a pause after each.
 */
#include "menu/TypeOutMenu.hpp"

#include "menu/MenuLinks.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

void TypeOutMenu::describe(pf::TypeBuilder<TypeOutMenu>& t) {
    using T = TypeOutMenu;
    t.method("StartTypeing", &T::StartTypeing).method("StartTypeing2", &T::StartTypeing2);
    t.field("InfoCopy", pf::field(&T::InfoCopy))
        .field("OnEnablePlay", pf::field(&T::OnEnablePlay))
        .field("playsound", pf::field(&T::playsound))
        .field("playsoundend", pf::field(&T::playsoundend))
        .field("Soundlevel", pf::field(&T::Soundlevel));
}

void TypeOutMenu::on_create() {
    // Must come before StartTypeing2, whose begin() clears the text this copy is taken from.
    if (pf::Text* t = InfoCopy.get()) OrigCopy = t->text;
    if (OnEnablePlay) StartTypeing2();
}

void TypeOutMenu::on_enable() {
    if (OnEnablePlay) StartTypeing2();
}

void TypeOutMenu::begin() {
    // Two typings on one text would garble it.
    if (typing()) stop_routine(typing_);
    PlayOn = kFirstCount;
    if (pf::Text* t = InfoCopy.get()) t->text.clear();
}

void TypeOutMenu::StartTypeing() {
    begin();
    typing_ = start_routine(Showtext(OrigCopy, kLetterPause));
}

void TypeOutMenu::StartTypeing2() {
    begin();
    // Drawn once per start, so the pace is even within one typing.
    const double pause = random().range(kSilentPauseMin, kSilentPauseMax);
    typing_ = start_routine(ShowtextNoSound(OrigCopy, pause));
}

// text is taken by value because the coroutine keeps its own copy across the waits; a reference
// could dangle.
pf::Routine TypeOutMenu::Showtext(std::string text, double pause) {
    for (const std::string& letter : menu::letters(text)) {
        if (pf::Text* t = InfoCopy.get()) t->text += letter;
        co_await pf::wait(pause);
        // From 19, the first letter makes 20, plays a clip and resets to 0; the next twenty
        // letters count up to 20 again.
        PlayOn += 1.0f;
        if (PlayOn >= kSoundEvery) {
            menu::play_one(game(), playsound, object().position(), Soundlevel);
            PlayOn = 0.0f;
        }
    }
    // Reached only when the loop runs out: a stopped typing has no end clip, an empty text gets it
    // at once.
    menu::play_one(game(), playsoundend, object().position(), Soundlevel);
}

pf::Routine TypeOutMenu::ShowtextNoSound(std::string text, double pause) {
    for (const std::string& letter : menu::letters(text)) {
        if (pf::Text* t = InfoCopy.get()) t->text += letter;
        co_await pf::wait(pause);
        PlayOn += 1.0f;
        if (PlayOn >= kSoundEvery) PlayOn = 0.0f;
    }
}
