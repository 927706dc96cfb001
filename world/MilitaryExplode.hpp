#pragma once
// A two-part vehicle's wreck stages without any cost, bound by name (animation events, editor
// links): damaged (it drops, dust and small smoke, wreck meshes) and destroyed (it drops, dust and
// smoke, its own box collider off, both parts falling free as wrecks). Nothing is detached or counted.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class MilitaryExplode : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    ObjectLink VehicleP1, VehicleP2;
    std::string MeshTotaliDes1, MeshTotaliDes2;
    ObjectLink Dust, SmokeFire, SmokeFireSmall;

    static void describe(pf::TypeBuilder<MilitaryExplode>& t);
    void on_start() override;
    void TrainSemiDestroy();
    void TrainTotalDestroy();

private:
    std::string Selecttedmesh, Selecttedmesh2;
};
