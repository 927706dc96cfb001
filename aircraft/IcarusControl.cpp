/*
 * Each physics step turns a held pointer into a ray from the satellite camera and pushes the
 * steered body according to the tag of the zone it hits. Nothing is remembered between steps, so
 * the push ends when the finger lifts.
 */
#include "aircraft/IcarusControl.hpp"

#include <limits>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

void IcarusControl::describe(pf::TypeBuilder<IcarusControl>& t) {
    t.field("B2Bomber", pf::field(&IcarusControl::B2Bomber));
    t.field("IcarusCam", pf::field(&IcarusControl::IcarusCam));
    t.field("Maskedlayers", pf::field(&IcarusControl::Maskedlayers));
    t.field("Right", pf::field(&IcarusControl::Right));
    t.field("speed", pf::field(&IcarusControl::speed));
    t.field("power", pf::field(&IcarusControl::power));
}

void IcarusControl::on_physics_step() {
    const pf::Input& input = game().system<pf::Input>();
    // A touch that began on a button belongs to the UI.
    if (!input.mouse_held() || input.pointer_over_ui()) return;
    pf::Object* bomber = B2Bomber.get();
    auto* body = bomber ? bomber->get_component<pf::RigidBody>() : nullptr;
    // Both links are checked here because touch_zone uses the camera without a test of its own.
    // The rigid body message also covers an empty B2Bomber link.
    if (!body || !IcarusCam) {
        missing(IcarusCam ? "rigid body on B2Bomber" : "IcarusCam");
        return;
    }
    const float dt = static_cast<float>(time().delta);
    if (touch_zone(tag::LEFT)) push(*body, -1.0f, dt);
    // The right zone's test casts again, in the same step.
    if (touch_zone(tag::RIGHT)) push(*body, 1.0f, dt);
}

bool IcarusControl::touch_zone(std::string_view zone_tag) const {
    const pf::Input& input = game().system<pf::Input>();
    const pf::Ray ray =
        IcarusCam->view_point_to_ray(AnroidMoveArrowcontrol::steer_point(input.mouse_position(), input.screen_size()));
    pf::RaycastHit hit;
    // The hit is read only after the cast succeeds, since a miss leaves no collider to ask for its
    // tag.
    return game().system<pf::Physics>().raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                                Maskedlayers, hit) &&
           hit.collider->object().compare_tag(zone_tag);
}

// With Right 2, speed 3, power 10 and a step of 0.02 s, the left side gives -0.12 sideways and 3 +
// 0.6 = 3.6 forward.
void IcarusControl::push(pf::RigidBody& body, float side, float dt) const {
    body.add_force({side * Right * speed * dt, 0.0f, kForwardPerSide * speed * dt});
    body.add_force({0.0f, 0.0f, power * speed * dt});
}
