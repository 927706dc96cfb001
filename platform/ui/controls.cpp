// Buttons, input fields and scrollbars.
#include <cmath>

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/scrollbar.hpp"

namespace pf {

// True only when a Canvas was found for the element. EventSystem::hit_test() relies on this when
// it dereferences that canvas without a check of its own.
bool Selectable::accepts_touches() const {
    if (!interactable || !active_and_enabled()) return false;
    const Canvas* c = object().get_component_in_parent<Canvas>();
    return c && c->enabled();
}

// ---------------------------------------------------------------- Button

void Button::click() {
    if (!accepts_touches()) return;
    // Counted before the event, so a bound method that reads click_count() finds this click
    // included.
    ++clicks_;
    on_click.invoke();
}

void Button::touch_ended(const Vec2&, bool inside) {
    if (inside) click();
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", field(&Button::interactable));
    t.field("on_click", field(&Button::on_click));
}

// ---------------------------------------------------------------- UTF-8

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8_seq(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    unsigned cp;
    if (c < 0x80) return 1;
    // The lead byte gives the sequence length and the top bits of the code point; each following
    // byte adds six more. For C3 A9, n is 2 and cp starts at 3, then becomes (3 << 6) | 0x29 =
    // 0xE9.
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
    else return 0;
    // A sequence cut short by the end of the text is invalid, and this test also keeps the loop
    // below from reading past the end.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}
}  // namespace

std::string utf8_valid(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8_seq(s, i);
        if (n == 0) {
            // Only one byte is dropped, so a good character right after a broken lead byte
            // survives: C3 41 becomes "A".
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t utf8_length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8_seq(s, i);
        // An invalid byte counts as one character. utf8_prefix() steps the same way, so a length
        // from here can be used as a count there on any input.
        i += n ? n : 1;
        ++count;
    }
    return count;
}

std::string utf8_prefix(std::string_view s, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < chars && i < s.size(); ++k) {
        std::size_t n = utf8_seq(s, i);
        i += n ? n : 1;
    }
    return std::string(s.substr(0, i));
}

// ---------------------------------------------------------------- InputField

void InputField::set_text(std::string_view text, bool notify) {
    std::string t = utf8_valid(text);
    // The limit is checked after invalid bytes are gone, so they use up none of it. Testing for
    // above 0 first keeps the cast to an unsigned type in range.
    if (character_limit > 0 && utf8_length(t) > static_cast<std::size_t>(character_limit))
        t = utf8_prefix(t, static_cast<std::size_t>(character_limit));
    // Compared after filtering and cutting, so typing into a full field is no change and raises no
    // event. The display is still refreshed, since describe() stores a starting text without
    // showing it.
    if (t == text_) {
        refresh_display();
        return;
    }
    text_ = std::move(t);
    refresh_display();
    // A bound method that sets the text again does not call itself back.
    if (notify && !notifying_) {
        // A nested set_text() from a bound method still stores and shows its text; only its event
        // is held back.
        notifying_ = true;
        on_value_changed.invoke();
        notifying_ = false;
    }
}

void InputField::focus() {
    if (!accepts_touches()) return;
    // Moving the focus ends the previous field's edit, so that field's on_end_edit runs before
    // this one counts as focused.
    if (auto* es = game().find_system<EventSystem>()) es->set_focus(this);
    focused_ = true;
}

void InputField::type_text(std::string_view utf8) {
    if (!focused_) return;
    // set_text() does the filtering and cutting for the joined text. Pass whole characters: the
    // first half of a split sequence is dropped as invalid before the second half arrives.
    set_text(text_ + std::string(utf8));
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    // The text is not empty here, so the length is at least 1 and the subtraction cannot wrap. A
    // character goes as a whole, however many bytes it has: "aé" is three bytes and becomes "a".
    set_text(utf8_prefix(text_, utf8_length(text_) - 1));
}

void InputField::end_edit() {
    if (!focused_) return;
    // Cleared before set_focus(nullptr), which calls end_edit() on a field that still says it is
    // focused. With the flag already down that call is not made, and on_end_edit runs once. The
    // comparison with focused_input() leaves the focus alone when it has already moved to another
    // field.
    focused_ = false;
    if (auto* es = game().find_system<EventSystem>(); es && es->focused_input() == this) es->set_focus(nullptr);
    on_end_edit.invoke();
}

void InputField::refresh_display() {
    if (Text* t = text_component.get()) t->text = text_;
    if (Text* p = placeholder.get()) p->set_enabled(text_.empty());
}

void InputField::on_enable() { refresh_display(); }

void InputField::on_disable() {
    // A disabled field must not keep the focus, or typed text would still go to it.
    if (focused_) end_edit();
}

void InputField::touch_began(const Vec2&, const Rect&) { focus(); }

void InputField::describe(TypeBuilder<InputField>& t) {
    t.field("interactable", field(&InputField::interactable));
    t.field("text", [](InputField& f, const FieldValue& v, std::string& err) {
        std::string s;
        if (!read_value(v, s, err)) return false;
        f.text_ = utf8_valid(s);  // the starting text: no event, no display yet
        return true;
    });
    t.field("text_component", field(&InputField::text_component));
    t.field("placeholder", field(&InputField::placeholder));
    t.field("character_limit", [](InputField& f, const FieldValue& v, std::string& err) {
        int n = 0;
        if (!read_value(v, n, err)) return false;
        if (n < 0) {
            err = "a character limit cannot be below 0";
            return false;
        }
        f.character_limit = n;
        return true;
    });
    t.field("on_value_changed", field(&InputField::on_value_changed));
    t.field("on_end_edit", field(&InputField::on_end_edit));
}

// ---------------------------------------------------------------- Scrollbar

void Scrollbar::set_value(float v, bool notify) {
    if (!std::isfinite(v)) return;
    v = clamp01(v);
    // Compared after clamping, so dragging on beyond the end of the track raises no further
    // events.
    if (v == value_) return;
    value_ = v;
    if (notify) on_value_changed.invoke();
}

void Scrollbar::set_size(float s) {
    if (std::isfinite(s)) size_ = clamp01(s);
}

void Scrollbar::drag_to(const Vec2& pos, const Rect& r) {
    // The handle's centre follows the touch within the track.
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // A track 200 wide with size 0.25 has a handle of 50 and a travel of 150. A touch 100 from the
    // left gives (100 - 25) / 150 = 0.5; one 25 or less from the left gives 0.
    const float length = horizontal ? r.w : r.h;
    const float handle = length * size_;
    const float travel = length - handle;
    // A handle that fills the track has nowhere to go, and neither has one on an empty track. The
    // value stays as it is, and the division below never sees a zero.
    if (!(travel > 0.0f)) return;
    const float p = horizontal ? pos.x - r.x : pos.y - r.y;
    float k = clamp01((p - handle * 0.5f) / travel);
    // Positions grow rightwards and upwards, so the two directions that start at the right or the
    // top count from the far end.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) k = 1.0f - k;
    set_value(k);
}

void Scrollbar::touch_began(const Vec2& pos, const Rect& r) { drag_to(pos, r); }
void Scrollbar::touch_moved(const Vec2& pos, const Rect& r) { drag_to(pos, r); }

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    t.field("interactable", field(&Scrollbar::interactable));
    t.field("value", [](Scrollbar& s, const FieldValue& v, std::string& err) {
        float x = 0.0f;
        if (!read_value(v, x, err)) return false;
        // Stored directly and not through set_value(), so loading a scrollbar does not call
        // on_value_changed.
        s.value_ = clamp01(x);
        return true;
    });
    t.field("size", [](Scrollbar& s, const FieldValue& v, std::string& err) {
        float x = 0.0f;
        if (!read_value(v, x, err)) return false;
        s.size_ = clamp01(x);
        return true;
    });
    t.field("direction", enum_field(&Scrollbar::direction, {{"LeftToRight", Direction::LeftToRight},
                                                            {"RightToLeft", Direction::RightToLeft},
                                                            {"BottomToTop", Direction::BottomToTop},
                                                            {"TopToBottom", Direction::TopToBottom}}));
    t.field("on_value_changed", field(&Scrollbar::on_value_changed));
}

}  // namespace pf
