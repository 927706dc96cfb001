#pragma once
// The three markers beside a scroll bar: left up to 0.25, centre from 0.26 to 0.7, right from 0.71;
// values between the bands leave the markers as they are. Its buttons jump to 0, 0.5 and 1.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Scrollbar;
}  // namespace pf

class ScrollPos : public pf::Component {
public:
    pf::Handle<pf::Scrollbar> InfoScroll;
    pf::Handle<pf::Object> Selml, Selmc, Selmr;

    static void describe(pf::TypeBuilder<ScrollPos>& t);
    void on_physics_step() override;
    void Left();
    void Center();
    void Right();

private:
    void mark(int which);  // 0 left, 1 centre, 2 right
};
