#pragma once
// A map-section holder (tagged "SECTIONHOLDER"): its content stays hidden until the sweep reaches it;
// then the content shows and, 2 s later, the placeholders it replaces are hidden.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class WaterCube : public pf::Component {
public:
    static constexpr double kHideDelay = 2.0;

    pf::Handle<pf::Object> Content, Content2, HideObjectHolders;

    static void describe(pf::TypeBuilder<WaterCube>& t);

    void on_create() override;

    void ShowContent();
    void HideObjects();
};
