#pragma once
// A window pane or a door, tagged "DoorWindow". A pane cracks once and shatters once, throwing glass
// from the level's pool (and, when shattered by a bomb, blue glass and sometimes shards); a door falls
// out of its frame on the first hit. Blasts and collapsing floors call it; each stage runs once.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
struct AudioClip;
class BoxCollider;
class MeshCollider;
class MeshRenderer;
class RigidBody;
}  // namespace pf

class WindowDoor : public pf::Component {
public:
    // ---- settings
    bool Window = false;
    bool Door = false;  // a door, not a pane
    // Material names: cracked looks of a partly destroyed pane (the last two may be empty) and the
    // shattered look.
    std::string WindowDesTex1, WindowDesTex1semi1, WindowDesTex2semi2;
    std::string WindowDesTex2;
    std::vector<pf::TemplateRef> Debre;  // glass shards thrown out by a shattered pane; may be empty
    std::vector<const pf::AudioClip*> playsound;  // glass sounds
    float Soundlevel = 1.0f;

    // ---- state
    bool AudioTF = false;        // play the glass sound; cleared before the first frame, set by a blast
    bool DestroyDone = false;    // set by the blast after a total destruction; blocks DestroySemi
    bool DestroyTotal1 = false;  // totally destroyed (a door: blown out); blocks every later stage
    pf::Handle<pf::RigidBody> rb;
    pf::Handle<pf::BoxCollider> bc;
    pf::Handle<pf::MeshCollider> mc;
    pf::Handle<pf::MeshRenderer> mr;
    pf::Handle<pf::Object> LevelControl;  // "LevelControl"

    contract::StageLog stages;

    static void describe(pf::TypeBuilder<WindowDoor>& t);
    void on_start() override;

    // Each returns whether its stage ran.
    bool DestroySemi();       // pane cracked (again on every hit) or door loosened (falls out)
    bool DestroyTotal();      // pane shattered or door blown out
    bool DestroyTotalNuke();  // the same without sound and blue glass

private:
    void cache();
    void door_falls_out();
    void pane_sound();
    void window_debris();
    bool shatter(bool nuclear);
    pf::Routine SliteDelay1();
};
