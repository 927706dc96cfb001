#pragma once
// A scrollbar: value 0..1 and handle size 0..1; dragging a touch along it sets the value.
#include "platform/ui/method_event.hpp"
#include "platform/ui/selectable.hpp"

namespace pf {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    MethodEvent on_value_changed;

    float value() const { return value_; }
    void set_value(float v, bool notify = true);  // clamped to 0..1; NaN is ignored
    float size() const { return size_; }
    void set_size(float s);                       // clamped to 0..1

    void touch_began(const Vec2& pos, const Rect& r) override;
    void touch_moved(const Vec2& pos, const Rect& r) override;
    static void describe(TypeBuilder<Scrollbar>& t);

private:
    void drag_to(const Vec2& pos, const Rect& r);
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace pf
