#pragma once
// A text entry field. A tap focuses it; the viewer then feeds typed text to the focused field.
// Changing the text (by typing or set_text) calls on_value_changed; ending the edit (Enter, or a
// touch elsewhere) calls on_end_edit. The shown text and the placeholder are linked Text elements.
#include <string>
#include <string_view>

#include "platform/ui/method_event.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace pf {

class InputField : public Selectable {
public:
    Handle<Text> text_component;  // shows the text
    Handle<Text> placeholder;     // shown while the text is empty
    int character_limit = 0;      // in characters (code points); 0: no limit
    MethodEvent on_value_changed;
    MethodEvent on_end_edit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit); calls on_value_changed when it changed and notify is set.
    void set_text(std::string_view text, bool notify = true);

    bool focused() const { return focused_; }
    void focus();
    // Text entry: appends UTF-8 text up to the limit (invalid bytes are dropped).
    void type_text(std::string_view utf8);
    void backspace();  // removes the last character
    // Ends editing: unfocuses and calls on_end_edit (nothing when not focused).
    void end_edit();

    void on_enable() override;
    void on_disable() override;
    void touch_began(const Vec2& pos, const Rect& r) override;
    static void describe(TypeBuilder<InputField>& t);

private:
    void refresh_display();
    std::string text_;
    bool focused_ = false;
    bool notifying_ = false;
};

// UTF-8 helpers shared by text entry and typewriter effects.
std::size_t utf8_length(std::string_view s);             // code points
std::string utf8_prefix(std::string_view s, std::size_t n);  // the first n code points
std::string utf8_valid(std::string_view s);              // drops bytes that are not valid UTF-8

}  // namespace pf
