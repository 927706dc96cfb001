/*
 * Retypes the text already on its object: StartTypeing moves the string out as the message and
 * TypeText appends it back character by character, while typing_ remembers the routine so that a
 * new start can stop the old one.
 */
#include "level/Typeouttext.hpp"

#include <string>
#include <utility>

#include "level/Typewriter.hpp"
#include "platform/core/game.hpp"
#include "platform/ui/text.hpp"

void Typeouttext::describe(pf::TypeBuilder<Typeouttext>& t) { t.method("StartTypeing", &Typeouttext::StartTypeing); }

pf::Text* Typeouttext::text() const {
    pf::Text* t = object().get_component<pf::Text>();
    if (!t)
        missing("text to type on \"" + object().name() + "\"");
    return t;
}

void Typeouttext::StartTypeing() {
    pf::Text* t = text();
    if (!t) return;
    // A second start types the new text from the beginning instead of mixing two messages.
    if (typing()) stop_routine(typing_);
    std::string message = std::move(t->text);
    // A moved-from string has an unspecified value, so it is emptied explicitly before typing
    // appends to it.
    t->text.clear();
    typing_ = start_routine(TypeText(std::move(message)));
}

pf::Routine Typeouttext::TypeText(std::string message) {
    for (std::string_view c : typewriter::chars(message)) {
        if (pf::Text* t = object().get_component<pf::Text>()) t->text.append(c);
        co_await pf::wait(kTypingPause);
    }
}
