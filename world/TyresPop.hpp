#pragma once
// A tyre (tag "CARpart") on a kinematic body. One in six can burst: its first collision of any kind
// spends it, and when that was a round, it bursts (a sound and one more blown tyre for the level) or,
// on a police car, shoots out the light bar instead. A blast puffs tyre smoke from it on every call.
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class AudioClip;
}  // namespace pf

class TyresPop : public pf::Component {
public:
    bool once = true;                     // this tyre can still burst (1 in 6 from the first frame)
    bool Coplight = false;                // a police car's tyre: a round shoots out the light bar
    pf::Handle<pf::Object> CoplightControl;  // carries the light bar's LightsControl
    std::vector<const pf::AudioClip*> playsound;  // burst clips
    float Soundlevel = 1.0f;
    static constexpr int kChance = 6;     // one tyre in kChance can burst

    contract::StageLog stages;

    static void describe(pf::TypeBuilder<TyresPop>& t);
    void on_start() override;
    void on_collision_enter(const pf::Collision& c) override;
    // A blast: tyre smoke at the tyre, parented to it (every call adds one).
    bool RunExtraOptions();
};
