#pragma once
// The blast of every explosion object. Set up when created; before its first frame it scans what lies
// in reach and damages it by tag and distance band (objects) and by the people bands; 0.07 s and 0.1 s
// after creation it pushes ragdolls and debris, and at 0.1 s it adds its tallies to the level state.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/physics/object_scan.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Collider;
}
class LevelPointControl;
struct BlastRows;

class DetonatorForce : public pf::Component {
public:
    // ---- settings (from the explosion template)
    bool BOMBNUKE = false;  // a bomb or nuclear blast; clear: a small blast (people only)
    bool NUKE = false;      // nuclear (always with BOMBNUKE)
    bool TOXIC = false;     // chemical: people are poisoned instead of killed
    bool lkt = false, lSkt = false, lMt = false, S0Mt = false;  // nuclear yield rings
    bool Vl = false;        // heavy bomb: stronger ragdoll push
    float radius = 0.0f;    // r: every band is a fraction of it
    float power = 0.0f;     // force base, drawn anew once per blast
    float size = 10.0f;     // scales the force, the force radius and the lift
    pf::TemplateRef Ragdoll;            // ragdoll body left by some people a nuclear blast kills
    pf::TemplateRef NukeRepExpSmall;    // small explosion replacing wiped-out vehicles and gas barrels
    pf::TemplateRef NukeRepBloodSplat;  // set: people killed in the nuclear splat ring leave a pooled splat

    // ---- state
    bool EFFECTS = false;  // "ALLEFFECTS" is "EFFECTSON", read when created
    pf::LayerMask Maskedlayers = 0;        // object scan: "Default", "TREE"
    pf::LayerMask MaskedlayersForce = 0;   // debris push: "ADDforce", "TREE"
    pf::LayerMask MaskedlayersForce2 = 0;  // ragdoll push: "ADFHum"
    pf::LayerMask MaskedlayersNPC = 0;     // people scan: "NPC"
    pf::Vec3 _explosionPosition{0.0f};     // centre of the damage pass and of every force
    pf::Handle<pf::Object> LevelControl;
    bool OnceOnly = false;  // the damage pass has not run yet
    float Ammount = 0.0f;   // casualty multiplier a, 0 or 1, drawn once per blast
    // One sound per kind per blast: first tree, first heavy-band pane, first medium/light pane, first
    // crowd, first person, first lamp.
    bool PlaySoundOnce = false, PlaySoundOnceW = false, PlaySoundOnceW1 = false, PSonce1 = false,
         PSonce2 = false, PSonce3 = false;
    // The seven tallies this blast adds to the level state.
    float EconomyCost = 0.0f;
    float WindowsDestroyed = 0.0f;
    float CasultiescounterCIV = 0.0f;
    float CasultiescounterMIL = 0.0f;
    float Casulties = 0.0f;
    float CARtruckcounter = 0.0f;
    float OildrumsDestroyed = 0.0f;

    static void describe(pf::TypeBuilder<DetonatorForce>& t);

    void on_create() override;
    void on_start() override;
    void on_disable() override;
    void on_destroy() override;

    void Explode();  // the damage pass
    pf::Routine WAS();    // pushes and tallies of bomb and nuclear blasts
    pf::Routine WASaa();  // ragdoll push of small blasts

    // ---- the steps of the routines, which may also be run one by one (each can then be timed alone)
    // When the blast was created: the routines' waits count from it.
    double created_at() const { return created_at_; }
    // Whether WAS pushes bodies: a nuclear blast without effects pushes nothing.
    bool pushes_bodies() const { return !(NUKE && !EFFECTS); }
    // Scans the push's sphere and pushes the bodies in it (WAS: ragdolls at 0.07 s, debris at 0.1 s;
    // WASaa: the small blast's push).
    enum class Push { Ragdolls, Debris, SmallBlast };
    void push(Push kind);
    // Adds the tallies to the level state, once (WAS at 0.1 s, or when the blast ends early).
    void add_tallies();
    bool tallies_added() const { return tallies_added_; }

private:
    friend struct BlastRows;
    void object_pass();
    void people_pass();
    void treat_object(pf::Object& o);
    void treat_person(pf::Object& o);
    void flush_if_ending();
    LevelPointControl* level_state() const;
    // Draws.
    bool one_in(int n);
    void cost(int lo, int hi);
    pf::Object* spawn(std::string_view name, const pf::Object& at, bool blast_rotation = true);
    pf::Object* spawn(const pf::TemplateRef& link, const pf::Object& at, bool blast_rotation = true) {
        return spawn(link.name, at, blast_rotation);
    }

    double created_at_ = 0.0;
    pf::RoutineId was_{};
    bool tallies_added_ = false;
    bool passed_ = false;  // the damage pass ran
    // Scan results, used within the pass that made them.
    std::vector<pf::Collider*> EXplosionStart, _collidersFARpanic, EXplosionMid, _collidersVeryFar;
    pf::ObjectScan scan_;  // every object of a scan treated once
};
