#pragma once
// A train unit of two carriages (its collider tagged "TrainCab"). A blast damages it, again on every
// later blast (the unit drops, smoke, wreck meshes, the damage's cost each time), or destroys it once
// (the carriages fall free as wrecks, an explosion, twice the cost, the unit inactive). Each
// operation returns whether it ran, and `stages` keeps the last one.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class TrainControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    ObjectLink TrainP1, TrainP2;                  // the carriages, children of the unit
    std::string MeshTotaliDes1, MeshTotaliDes2;   // the two wreck meshes
    bool Manualmesh = false;  // carriage 1 always MeshTotaliDes1, carriage 2 MeshTotaliDes2
    ObjectLink Dust, SmokeFire, SmokeFireSmall;   // effects, inactive until damage (each optional)
    pf::TemplateRef Explode;                      // the explosion of the destruction (optional)
    float CostAmmount = 0.0f;                     // economy cost of one damage stage
    bool Unperant = false;                        // detach ObjectsUnparant at the destruction
    std::vector<ObjectLink> ObjectsUnparant;

    bool destroyed = false;  // one-way: TrainTotalDestroy ran
    contract::StageLog stages;

    static void describe(pf::TypeBuilder<TrainControl>& t);
    void on_start() override;
    bool TrainSemiDestroy();
    bool TrainTotalDestroy();

    const std::string& wreck_mesh(int carriage) const { return carriage == 1 ? Selecttedmesh : Selecttedmesh2; }

private:
    void charge(float cost);
    std::string Selecttedmesh, Selecttedmesh2;  // the wreck meshes drawn for carriage 1 and 2
};
