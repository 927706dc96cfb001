#pragma once
// A button: a touch that begins on it and ends inside it clicks it; a click calls the bound methods.
#include "platform/ui/method_event.hpp"
#include "platform/ui/selectable.hpp"

namespace pf {

class Button : public Selectable {
public:
    MethodEvent on_click;

    // Clicks as a tap would (nothing when it cannot take touches).
    void click();
    std::size_t click_count() const { return clicks_; }

    void touch_ended(const Vec2& pos, bool inside) override;
    static void describe(TypeBuilder<Button>& t);

private:
    std::size_t clicks_ = 0;
};

}  // namespace pf
