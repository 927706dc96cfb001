#pragma once
// The pilot's ejection, a button of the crash view: throws the ejection object (the seat) from the
// object that carries this component, turned 90 degrees about x, forward at a walking pace.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class EjectNow : public pf::Component {
public:
    static constexpr float kThrowSpeed = 1.0f;  // along this object's forward axis
    static constexpr float kTurnX = 90.0f;      // degrees about x at creation

    pf::TemplateRef PlayerEject;  // the ejection object (a rigid body)

    static void describe(pf::TypeBuilder<EjectNow>& t);
    void EjectNowQuick();
};
