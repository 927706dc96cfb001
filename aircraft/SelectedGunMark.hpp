#pragma once
// Marks the head-up display's button of the selected gun: a frame behind the button that shows while
// that gun's model on the bomber is shown (the guns show only the selected gun's model).
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Image;
}

class SelectedGunMark : public pf::Component {
public:
    pf::Handle<pf::Object> Gun;  // the gun's model on the bomber
    pf::Handle<pf::Image> Mark;  // the frame around the gun's button

    static void describe(pf::TypeBuilder<SelectedGunMark>& t);

    void on_frame() override;
};
