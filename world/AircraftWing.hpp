#pragma once
// A wing of a non-hostile aircraft: it fells a tree it touches, and on the ground it comes free,
// smokes, is retagged "CAR" and freezes in place 3 s later.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class AircraftWing : public pf::Component {
public:
    pf::Handle<pf::Object> MainAircraft;  // the aircraft root
    bool ImpactAlready = false;           // the aircraft has broken up (no push on the ground then)
    pf::Handle<pf::Object> WingSmoke;     // hidden until the wing lies on the ground
    std::string physicMaterial = "PhysicMaterials/Crash";  // given to the fallen wing's collider

    void on_create() override;
    void on_trigger_enter(pf::Collider& other) override;

    static void describe(pf::TypeBuilder<AircraftWing>& t);

private:
    pf::Routine FreezInPlace();
};
