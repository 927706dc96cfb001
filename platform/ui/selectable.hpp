#pragma once
// UI elements that take touches: buttons, input fields, scrollbars. The event system gives a touch
// that begins on one of them (topmost first) to it and marks the touch as taken by the UI.
#include "platform/core/component.hpp"
#include "platform/ui/rect_transform.hpp"

namespace pf {

class Selectable : public Component {
public:
    bool interactable = true;

    // Enabled, on an active object, interactable, under an enabled canvas: it can take a touch.
    bool accepts_touches() const;
    RectTransform* rect() const { return object().get_component<RectTransform>(); }

    // Called by the event system.
    virtual void touch_began(const Vec2& /*pos*/, const Rect& /*screen_rect*/) {}
    virtual void touch_moved(const Vec2& /*pos*/, const Rect& /*screen_rect*/) {}
    // `inside`: the touch ended over the element.
    virtual void touch_ended(const Vec2& /*pos*/, bool /*inside*/) {}
};

}  // namespace pf
