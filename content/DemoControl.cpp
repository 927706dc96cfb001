#include "content/DemoControl.hpp"

#include "platform/core/game.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/scene/fields.hpp"

namespace content {

void DemoControl::on_start() {
    if (pf::Text* t = Title.get()) {
        t->set_alpha(0.0f);
        t->cross_fade_alpha(1.0f, FadeSeconds, false);
    }
}

void DemoControl::Tapped() {
    ++Taps;
    if (pf::Text* c = Counter.get()) c->text = "Taps: <b>" + pf::format_number(static_cast<std::int64_t>(Taps)) + "</b>";
}

void DemoControl::NameChanged() {
    pf::InputField* f = NameField.get();
    if (pf::Text* t = Title.get(); t && f) t->text = f->text().empty() ? "Payload demo" : "Hello, " + f->text();
}

void DemoControl::describe(pf::TypeBuilder<DemoControl>& t) {
    t.method("Tapped", &DemoControl::Tapped);
    t.method("NameChanged", &DemoControl::NameChanged);
    t.field("Title", pf::field(&DemoControl::Title));
    t.field("Counter", pf::field(&DemoControl::Counter));
    t.field("NameField", pf::field(&DemoControl::NameField));
    t.field("FadeSeconds", pf::field(&DemoControl::FadeSeconds));
}

void DemoSpin::on_frame() { object().rotate(pf::kUp, DegreesPerSecond * static_cast<float>(time().delta), pf::Space::World); }

void DemoSpin::describe(pf::TypeBuilder<DemoSpin>& t) { t.field("DegreesPerSecond", pf::field(&DemoSpin::DegreesPerSecond)); }

}  // namespace content
