/*
 * Each physics step counts down to the next aim, moves the bird forward, then turns it a little
 * towards its target plus offset. Aiming rebuilds the candidate list, the target and the offset
 * together, so the offset holds until the next aim.
 */
#include "world/BirdFly.hpp"

#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/fields/fields.hpp"

void BirdFly::describe(pf::TypeBuilder<BirdFly>& t) {
    t.field("mySpeed", pf::field(&BirdFly::mySpeed)).field("CrashZone", pf::field(&BirdFly::CrashZone));
}

void BirdFly::on_start() { aim(); }

void BirdFly::aim() {
    std::vector<pf::Object*> found;
    find_all_with_tag(CrashZone, found);
    Target.assign(found.begin(), found.end());
    myTarget.reset();
    const pf::Vec3 at = object().position();
    float best = 0.0f;
    for (pf::Object* p : found) {
        const float d = pf::distance(at, p->position());
        if (!myTarget || d < best) {  // the first found wins a tie
            myTarget = p;
            best = d;
        }
    }
    // Upper bounds are excluded: a is -155 to 154, b is -55 to 54.
    const float a = float(random().range(-155, 155)), b = float(random().range(-55, 55));
    LOOKoffset = {-a, 0.0f, -b};
}

void BirdFly::on_physics_step() {
    const float dt = float(time().delta);
    timeUpdate -= dt;
    if (timeUpdate < 0.0f) {
        aim();
        timeUpdate = float(random().range(1, 10));
    }
    pf::Object& self = object();
    self.translate(pf::kForward * (mySpeed * dt));
    // A target already marked for removal is not followed; the bird keeps its heading until the
    // next aim.
    if (pf::Object* t = myTarget.get(); t && !t->destroy_requested()) {
        const pf::Quat want = pf::look_rotation(t->position() + LOOKoffset - self.position());
        // A small share per step gives a wide curve: 0.004 of the way at a 0.02 s step.
        self.set_rotation(pf::slerp(self.rotation(), want, dt * 0.2f));
    }
}
