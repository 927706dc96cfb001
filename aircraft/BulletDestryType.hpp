#pragma once
// Vehicle contact of a gun round, on its root: a touched vehicle speeds up; a touched vehicle part
// comes off, falls and kills the vehicle's engine, with a tyre or hit sound. Once per round life.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

namespace pf {
struct AudioClip;
}

class BulletDestryType : public pf::Component {
public:
    float Soundlevel = 1.0f;
    std::vector<const pf::AudioClip*> playsoundtyre, playsoundRandomHit;
    bool ONCE = true;

    static void describe(pf::TypeBuilder<BulletDestryType>& t);

    void on_enable() override { ONCE = true; }
    void on_collision_enter(const pf::Collision& c) override;
};
