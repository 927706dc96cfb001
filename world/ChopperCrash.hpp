#pragma once
// A helicopter's wreck (its `PlanHolder`), enabled by the crash start. From its first frame on, the
// first contact with the ground, a window, a building, metal or water bursts it once: the rotors' blades
// fly off, the three pieces come free and fall with the wreck's velocity plus the helicopter's, an explosion and
// debris appear, and the casualties, the helicopter and its cost are counted.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
struct AudioClip;
}  // namespace pf

class ChopperCrash : public pf::Component {
public:
    using Link = pf::Handle<pf::Object>;
    bool OnlyOnce = false;  // not yet burst; false until the component first runs
    float Soundlevel = 1.0f;
    std::vector<const pf::AudioClip*> playsound;  // burst clips
    Link ParticalHolder;                          // effects detached at the burst
    Link ChopperCockpit, ChopperBody, ChopperTail;  // hidden pieces with rigid bodies (required)
    Link ChopperBlade1, ChopperBlade2, ChopperBlade3, ChopperBlade4;  // rotors with chopperBlades, optional
    float VELx = 0.0f, VELy = 0.0f, VELz = 0.0f;  // the helicopter's velocity, handed over 0.4 s into the crash
    std::vector<pf::TemplateRef> CrashDebry1, PlaneExplode, PlaneExplodeWATER;

    void on_start() override;
    void on_trigger_enter(pf::Collider& other) override;

    static void describe(pf::TypeBuilder<ChopperCrash>& t);

private:
    void burst(bool water);
    pf::Routine Debris(bool water);
};
