#pragma once
// A dropped weapon's detonation: on its first contact with ground, metal, a vehicle part or a person
// (small bombs also a roof), on water (a water explosion instead), or when its own timer runs out, it
// creates its explosion object and removes itself. Nuclear weapons sound an alarm when released near
// warning objects and may flash the screen white. The satellite laser's shot freezes where it hits
// and lingers for 2 s with a fading lens flare.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class IMPACTcontrol : public pf::Component {
public:
    bool SmallBomb = false;              // also explodes on "ROOF" contact
    pf::TemplateRef BombTNTground;       // the explosion on land
    pf::TemplateRef BombTNTgroundWATER;  // the explosion on water
    bool DetonateAuto = false;           // detonates by timer
    float DetonateTimer = 0.0f;          // nominal delay of the timed detonation
    bool ONCE = true;                    // not detonated yet
    bool nuke = false;                   // the release alarm runs
    bool nukeAlarmAlways = false;        // alarm regardless of distance; white flash at detonation
    bool SpaceLazer = false;             // the satellite laser variant
    std::vector<const pf::AudioClip*> playsound;  // alarm clips, one drawn each time
    float Soundlevel = 1.0f;
    pf::Quat rot = pf::kIdentity;        // rotation of the created explosion object
    bool RecordNews = false;             // a timed detonation writes the bomb news keys
    std::string TypeOfWeaponNews;        // "TNT", "MOAB", "NUKESMALL", "NUKEBIG"
    pf::Handle<pf::Object> ParentOBJ;    // removed with the weapon at a timed detonation

    // Squared distance to the nearest "NukeWarn" object below which the release alarm plays.
    static constexpr float kAlarmReachSquared = 4800.0f;
    static constexpr double kLaserLinger = 2.0;

    static void describe(pf::TypeBuilder<IMPACTcontrol>& t);

    void on_start() override;
    void on_collision_enter(const pf::Collision& c) override;

    void Detonate();  // the timed detonation
    pf::Routine FlareBrightness();

private:
    void release_alarm();
    void play_alarm(const pf::Object& listener);
    void white_flash();
    void land(const pf::TemplateRef& explosion);
    void explode(const pf::TemplateRef& explosion);
};
