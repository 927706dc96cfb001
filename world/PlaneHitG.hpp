#pragma once
// A piece of an aircraft that makes an explosion at every contact with the ground, a building,
// water or a roof.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class PlaneHitG : public pf::Component {
public:
    std::vector<pf::TemplateRef> PlaneExp;  // a random one is created at each contact
    bool Once = true;                       // explosions only while set (nothing clears it)

    void on_trigger_enter(pf::Collider& other) override;

    static void describe(pf::TypeBuilder<PlaneHitG>& t);
};
