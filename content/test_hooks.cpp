/*
 * Acts on a running level by looking up the bomber or the start system, and leaves the bomber
 * alone where the object or its component is absent.
 */
#include "content/test_hooks.hpp"

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/StartLocation.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/rigidbody.hpp"

namespace content {

void skip_slow_start(pf::Game& game) {
    if (pf::Object* bomber = game.find(obj::BOMBERPLANE))
        if (auto* flight = bomber->get_component<AnroidMoveArrowcontrol>()) flight->stop_all_routines();
    // Set even without a bomber: the scale belongs to the game, and a ramp stopped halfway would
    // leave it slowed.
    game.set_time_scale(1.0);
}

void hold_bomber(pf::Game& game) {
    pf::Object* bomber = game.find(obj::BOMBERPLANE);
    if (auto* rb = bomber ? bomber->get_component<pf::RigidBody>() : nullptr) {
        rb->set_velocity(pf::Vec3(0.0f));
        rb->set_kinematic(true);  // follows its transform; the flight's forces no longer move it
    }
}

void fix_start_shift(pf::Game& game, int shift) { game.system<StartLocation::FixedShift>().shift = shift; }

}  // namespace content
