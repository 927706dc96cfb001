#pragma once
// The flare launcher on "Bombdrop": 20 charges a level. A charge throws six waves of two flares, one
// to the right and one to the left of "Bombdrop", DeployIntervel apart; the launcher is locked from
// the first wave until the fourth has gone, so two charges may overlap. Enemy missiles home on the
// flares (tag "Flares"). Flares come from a pool of their own: each ends itself (its object goes
// inactive) when it has burnt out, and is thrown again by a later wave.
#include <array>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class FlareDefence : public pf::Component {
public:
    static constexpr float kCharges = 20.0f;
    static constexpr int kSpeedMin = 33, kSpeedEnd = 41;  // a flare's speed: 33..40 units/s

    // One wave of a charge: the rotations the two flares are created with (degrees, about x, y, z)
    // and what it does to the lock.
    struct Wave {
        pf::Vec3 right_turn, left_turn;
        bool lock_before, unlock_after;
    };
    static constexpr std::array<Wave, 6> kWaves{{
        {{0.0f, 33.0f, 0.0f}, {33.0f, 0.0f, 0.0f}, true, false},
        {{0.0f, 0.0f, 33.0f}, {}, false, false},
        {{}, {}, false, false},
        {{}, {}, false, true},
        {{}, {}, false, false},
        {{}, {}, false, false},
    }};

    float NoFlares = kCharges;        // charges left; not saved, not shown
    bool Armed = true;                // a charge may be fired
    float DeployIntervel = 0.25f;     // seconds of game time between two waves
    std::vector<pf::TemplateRef> FlareDeploy;  // the flare templates (a rigid body, tag "Flares")

    static void describe(pf::TypeBuilder<FlareDefence>& t);
    void on_start() override;

    // The flare button: fires one charge if armed and one is left; otherwise nothing happens.
    void FireFlares();

    // Flares thrown so far this level (tests and benchmarks).
    int flares_thrown() const { return thrown_; }

private:
    struct Pooled {
        pf::Handle<pf::Object> flare;
        std::size_t kind;  // index into FlareDeploy
    };
    pf::Routine Sequence();
    void throw_flare(const pf::Vec3& along, const pf::Vec3& turn);
    pf::Object* take(std::size_t kind, const pf::Vec3& at, const pf::Quat& rotation);

    std::vector<Pooled> pool_;
    int thrown_ = 0;
};
