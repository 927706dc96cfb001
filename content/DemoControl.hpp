#pragma once
// The demo scene's controller: counts taps on its button into a text, echoes a typed name, and fades
// its title in when the scene starts.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace content {

class DemoControl : public pf::Component {
public:
    pf::Handle<pf::Text> Title;
    pf::Handle<pf::Text> Counter;
    pf::Handle<pf::InputField> NameField;
    float FadeSeconds = 1.0f;
    int Taps = 0;

    void on_start() override;
    void Tapped();      // the button's click
    void NameChanged(); // the name field's edits

    static void describe(pf::TypeBuilder<DemoControl>& t);
};

// Turns its object about the vertical axis, so the demo shows something moving.
class DemoSpin : public pf::Component {
public:
    float DegreesPerSecond = 45.0f;
    void on_frame() override;
    static void describe(pf::TypeBuilder<DemoSpin>& t);
};

}  // namespace content
