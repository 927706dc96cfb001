#pragma once
// A wheel set under a train (tag "TrainWheel"): a blast makes it fall apart into its six parts, loose
// physics bodies. One-way; it costs and counts nothing. The operation returns whether it ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class TrainWheelControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    // The six parts, children of the wheel set: trigger box colliders on kinematic bodies while attached.
    ObjectLink Wheel1, Wheel2, SupportFrame1, SupportFrame2, SupportFrame3, Spring;

    bool damaged = false;  // one-way: fallen apart
    contract::StageLog stages;

    static void describe(pf::TypeBuilder<TrainWheelControl>& t);
    bool SemiDamage();
    void TotalDamage() {}  // nothing calls it for any effect
};
