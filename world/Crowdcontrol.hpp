#pragma once
// A crowd group: one object whose single mesh shows a whole group of people. Some crowds leave the map
// when the level is created (more with the reduced population), the rest take one of eight looks, and a
// crowd dies as a whole, by a round (AAkill) or by a blast (DeathKill). Each damage operation returns
// whether its stage ran.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class AudioClip;
class MeshRenderer;
}  // namespace pf

class Crowdcontrol : public pf::Component {
public:
    std::vector<const pf::AudioClip*> DeathSound;  // one is drawn per death; empty: silent
    float Soundlevel = 1.0f;                       // their volume
    std::vector<std::string> CrowdMeshes;          // the looks' meshes CrowdMesh1..CrowdMesh8, by mesh name
    std::string PeopleTexture2;                    // shared material replacing the first one for looks 4..8
    bool Civl = false, Mill = false;               // which look the crowd shows (set before the first frame)
    bool Once = true;        // alive
    bool PlaySound = false;  // set first: the blast's death is audible
    float ps = 0.0f;         // the drawn look, 1..8
    pf::Handle<pf::MeshRenderer> MR;  // the crowd's renderer (holds its mesh), taken when created

    void on_create() override;
    void on_start() override;

    bool AAkill();     // cut down by a round: burst, a cry (always), gone
    bool DeathKill();  // killed by a blast: a cry with PlaySound, a fire 1 in 4, gone

    static void describe(pf::TypeBuilder<Crowdcontrol>& t);
    contract::StageLog stages;

private:
    void play_cry();
    float MAXSpawnNo = 0.0f;  // the last thinning draw
};
