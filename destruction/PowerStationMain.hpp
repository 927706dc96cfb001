#pragma once
// A power station's main body (tag "PowerS", or "CARpart" for some stations), standing on a kinematic
// body; also a crane's mast. A partial hit raises dust, hides the warning light, stops the smoke after
// 5 s and charges the station's cost; a total hit topples it and charges twice the cost (the doubled
// cost stays). A crane falls already on a partial hit. Each of the two stages runs once.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class ParticleSystem;
}

class PowerStationMain : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // ---- settings
    ObjectLink BaseDustPartical;                       // dust shown when hit; may be empty
    pf::Handle<pf::ParticleSystem> SmokeStackParticals;  // smoke that stops 5 s after a hit; may be empty
    ObjectLink BlinkLight;                             // warning light, hidden when hit; may be empty
    float EcoAmmount = 0.0f;                           // the station's own economy cost
    bool Crane = false;  // a crane: falls already on a partial hit and keeps its drag

    // ---- state
    ObjectLink SmokeStackMAIN;  // its own object, set before the first frame
    bool Once = true;           // not yet totally destroyed
    bool Once2 = true;          // not yet partly destroyed
    ObjectLink Levelcontrol;    // "LevelControl"

    contract::StageLog stages;

    static constexpr double kSmokeStops = 5.0;
    static constexpr float kToppleDrag = 1.0f;
    static constexpr double kSettleAfter = 0.5;
    static constexpr float kSettledDrag = 8.0f;

    static void describe(pf::TypeBuilder<PowerStationMain>& t);
    void on_start() override;

    // Each returns whether its stage ran.
    bool SemiDestroy();
    bool TotalDestroy();

private:
    void charge(float cost);
    pf::Routine SmokeStop();
    pf::Routine Settle();
};
