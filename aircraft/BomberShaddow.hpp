#pragma once
// The bomber's shadow: every few physics steps it moves to a fixed offset beside and below the
// bomber; once the bomber is gone the shadow removes itself.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

class BomberShaddow : public pf::Component {
public:
    static constexpr double kInterval = 0.02;  // moves once tu exceeds this
    static constexpr pf::Vec3 kOffset{10.0f, 0.0f, 7.0f};
    static constexpr float kHeight = 14.0f;

    pf::Handle<pf::Object> myTarget;  // the bomber
    double tu = 0.0;

    static void describe(pf::TypeBuilder<BomberShaddow>& t);

    void on_physics_step() override;
};
