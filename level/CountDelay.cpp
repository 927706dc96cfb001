/*
 * Animates a number counting up from 0. Enabling the object parses the target from its own text,
 * resets the shown number and schedules StartNumberCount; physics steps then add 1 at a time while
 * counting is true. Starting and stopping only flip that flag, so a stopped count resumes where it
 * stood.
 */
#include "level/CountDelay.hpp"

#include <string>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/text.hpp"

void CountDelay::describe(pf::TypeBuilder<CountDelay>& t) {
    t.method("StartNumberCount", &CountDelay::StartNumberCount)
        .method("StopNumberCount", &CountDelay::StopNumberCount);
    t.field("CountUpText", pf::field(&CountDelay::CountUpText))
        .field("DelayTimer", pf::field(&CountDelay::DelayTimer));
}

void CountDelay::on_enable() {
    // Read before CountUpText gets its "0", which would wipe out the number if both are the same
    // text.
    const pf::Text* own = object().get_component<pf::Text>();
    Numbers = own ? own->text : std::string();
    const std::optional<double> number = pf::parse_number(Numbers);
    if (number) {
        CountUp = static_cast<float>(*number);
    } else {
        // The box must hold the number the statistics screen wrote: anything else is a scene error,
        // and the box then counts nothing.
        pf::log_error("CountDelay: \"" + object().name() + "\" holds \"" + Numbers +
                      "\", not a number; nothing to count");
        CountUp = 0.0f;
    }
    CountUpTextcounter = 0.0f;
    if (pf::Text* shown = CountUpText.get())
        shown->text = "0";
    else
        missing("CountUpText of \"" + object().name() + "\"");
    invoke(&CountDelay::StartNumberCount, double(DelayTimer) + kFirstStart);
    // Sets counting a second time; this matters only if StopNumberCount has cleared it in between.
    invoke(&CountDelay::StartNumberCount, double(DelayTimer) + kSecondStart);
}

void CountDelay::on_physics_step() {
    Timer += static_cast<float>(time().delta);
    if (Timer < kStepTime) return;
    // The test comes before the whole step, so a target of 12.5 ends at 13, and a target of 0 or
    // less never moves.
    if (counting && CountUpTextcounter < CountUp) {
        CountUpTextcounter += 1.0f;
        if (pf::Text* shown = CountUpText.get()) shown->text = pf::format_number(double(CountUpTextcounter));
    }
    Timer = 0.0f;
}

void CountDelay::StartNumberCount() { counting = true; }

void CountDelay::StopNumberCount() { counting = false; }
