#pragma once
// The ending of the largest nuclear weapon, on its explosion object: it stops the bomber, takes over
// the cameras, slows time, shows the near and then the far view of the blast, clears the world, plays
// the aftermath and, 29.01 s of game time after its creation, ends the level with the reason
// "Automated message: Everyone is dead".
#include <string_view>
#include <vector>

#include "contract/LevelEndReasons.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

class HugeNukeAnimation : public pf::Component {
public:
    pf::Handle<pf::Object> CameraNuke;     // near camera, active at first
    pf::Handle<pf::Object> CameraNukeFar;  // far camera, hidden at first
    pf::Handle<pf::Object> CloseNuke;      // near visuals, active at first
    pf::Handle<pf::Object> FarNuke;        // far visuals, hidden at first
    pf::Handle<pf::Object> DustStorm;      // hidden at first
    pf::Handle<pf::Object> BomberCams;     // "Bombdrop", found when created
    std::vector<const pf::AudioClip*> playsound;  // aftermath sounds, one drawn each time

    static constexpr std::string_view kReason = level_end_text(LevelEnd::EveryoneDead);

    static void describe(pf::TypeBuilder<HugeNukeAnimation>& t);

    void on_create() override;

    pf::Routine WeaponTimeSlow();

private:
    void aftermath(float volume);
};
