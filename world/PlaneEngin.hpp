#pragma once
// An engine of a non-hostile aircraft: hidden smoke and fire that a crash lights, a burning-out look
// after the break-up, and a break-off when a gun round hits it (whatever the aircraft's hit points)
// or when it touches the ground.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class PlaneEngin : public pf::Component {
public:
    pf::Handle<pf::Object> Smoke, Fire;  // effect objects with particle systems; Fire may carry a lens flare
    bool OnceOff = true;   // not yet broken off
    bool CancleV = false;  // no push when breaking off

    void on_start() override;
    void on_trigger_enter(pf::Collider& other) override;

    void CatchFireSmoke();  // smoke and fire on
    void StopFireSmoke();   // the burning-out look
    void StartSmoke();      // smoke on (bound by name)
    void StopSmoke();       // smoke emission 0 (bound by name)

    static void describe(pf::TypeBuilder<PlaneEngin>& t);

private:
    pf::Routine FireSmokePuff();
};
