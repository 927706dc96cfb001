#pragma once
// The demo scene's controller: counts taps on its button into a text (and the store's "DemoTaps"),
// echoes a typed name, fades its title in when the scene starts, and, when EndSeconds is set, ends the
// demo after that long with a short statistics screen for the host to show.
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
    float EndSeconds = 0.0f;  // 0: the demo runs until it is left
    int Taps = 0;

    void on_start() override;
    void Tapped();      // the button's click
    void NameChanged(); // the name field's edits
    void EndDemo();     // publishes the end-of-demo texts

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
