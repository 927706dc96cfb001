#pragma once
// An interceptor launcher: when something tagged "Scud" enters its trigger volume it turns its mount
// towards it and, half a reload after, fires a rocket from one of its first two muzzles every
// reloadtime seconds while the target stays inside. Each rocket (SAMrocket) flies straight at it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"
#include "world/PanTilt.hpp"

class SamTurret : public pf::Component {
public:
    pf::TemplateRef myProjectile;  // carries SAMrocket
    float reloadtime = 4.0f;
    float turnspeed = 2.0f;
    double nextfiretime = 0.0;     // game time of the next shot
    pf::Handle<pf::Object> myTarget;
    std::vector<pf::Handle<pf::Object>> muzzlePositions;  // at least two
    world::PanTilt mount;

    static void describe(pf::TypeBuilder<SamTurret>& t);
    void on_frame() override;
    void on_trigger_enter(pf::Collider& other) override;
    void on_trigger_exit(pf::Collider& other) override;
    void Fire();
};
