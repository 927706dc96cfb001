/*
 * Two tap counts tie these handlers together: Taps, which starts at zero with the component, and a
 * running total stored under kTapsKey. Tapped raises both, and EndDemo reads them back with the
 * typed name for the closing screen. The text and field handles are tested before use, so a scene
 * can leave them unset.
 */
#include "content/DemoControl.hpp"

#include "platform/core/game.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/core/saturate.hpp"
#include "platform/host/level_end.hpp"
#include "platform/fields/fields.hpp"

namespace content {
namespace {
// The demo's own store key: taps over every run.
constexpr std::string_view kTapsKey = "DemoTaps";
}  // namespace

void DemoControl::on_start() {
    if (pf::Text* t = Title.get()) {
        t->set_alpha(0.0f);
        t->cross_fade_alpha(1.0f, FadeSeconds, false);
    }
    // At the default of 0 nothing is scheduled here.
    if (EndSeconds > 0.0f) invoke(&DemoControl::EndDemo, EndSeconds);
}

void DemoControl::EndDemo() {
    const pf::InputField* f = NameField.get();
    // A missing field and an empty one both give "-".
    const std::string name = f && !f->text().empty() ? f->text() : "-";
    game().system<pf::LevelEndReport>().publish({"<size=40>DEMO COMPLETED</size>",
                                                 "Taps: " + pf::format_number(static_cast<std::int64_t>(Taps)),
                                                 "Taps in all runs: " + pf::format_number(static_cast<std::int64_t>(prefs().get_int(kTapsKey))),
                                                 "Name: " + name});
}

void DemoControl::Tapped() {
    // Both counts stop at the integer limit instead of wrapping. With 7 stored from earlier runs,
    // the first tap gives Taps 1 and a stored total of 8.
    Taps = pf::saturating_add(Taps, 1);
    prefs().set_int(kTapsKey, pf::saturating_add(prefs().get_int(kTapsKey), 1));
    if (pf::Text* c = Counter.get()) c->text = "Taps: <b>" + pf::format_number(static_cast<std::int64_t>(Taps)) + "</b>";
}

void DemoControl::NameChanged() {
    pf::InputField* f = NameField.get();
    // Clearing the field brings the default title back.
    if (pf::Text* t = Title.get(); t && f) t->text = f->text().empty() ? "Payload demo" : "Hello, " + f->text();
}

void DemoControl::describe(pf::TypeBuilder<DemoControl>& t) {
    t.method("Tapped", &DemoControl::Tapped);
    t.method("NameChanged", &DemoControl::NameChanged);
    t.method("EndDemo", &DemoControl::EndDemo);
    t.field("Title", pf::field(&DemoControl::Title));
    t.field("Counter", pf::field(&DemoControl::Counter));
    t.field("NameField", pf::field(&DemoControl::NameField));
    t.field("FadeSeconds", pf::field(&DemoControl::FadeSeconds));
    t.field("EndSeconds", pf::field(&DemoControl::EndSeconds));
}

// Scaling by the frame's delta keeps the speed independent of frame rate: at 45 degrees per
// second, a 0.02 s frame turns 0.9 degrees.
void DemoSpin::on_frame() { object().rotate(pf::kUp, DegreesPerSecond * static_cast<float>(time().delta), pf::Space::World); }

void DemoSpin::describe(pf::TypeBuilder<DemoSpin>& t) { t.field("DegreesPerSecond", pf::field(&DemoSpin::DegreesPerSecond)); }

}  // namespace content
